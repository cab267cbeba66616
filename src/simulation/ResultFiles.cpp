#include "simulation/ResultFiles.h"

#include "simulation/SimulationTexts.h"

void TResultFiles::Open(const std::string& graphHeader)
{
    Discard();
    FFailure.clear();
    FTable.clear();
    FGraph.clear();
    // Reserved once, so that recording a point does not allocate.
    FTable.reserve(2 * FlushBytes);
    FGraph.reserve(2 * FlushBytes);
    FGraph = graphHeader;
    Latch(FTableFile.Open(TableFileName, &FError) && FGraphFile.Open(GraphFileName, &FError));
}

bool TResultFiles::Latch(bool written)
{
    if (!written && !Failed()) {
        FFailure = ResultsNotWrittenText + FError + ".";
        Discard();
    }
    return written;
}

void TResultFiles::Flush()
{
    if (!Failed())
        Latch(FTableFile.Append(FTable, &FError) && FGraphFile.Append(FGraph, &FError));
    FTable.clear();
    FGraph.clear();
}

bool TResultFiles::Commit(std::string& failure)
{
    Flush();
    if (!Failed())
        Latch(FTableFile.Close(&FError) && FGraphFile.Close(&FError) && FTableFile.Commit(&FError) &&
              FGraphFile.Commit(&FError));
    failure = FFailure;
    Discard();
    return failure.empty();
}

void TResultFiles::Discard()
{
    FTableFile.Discard();
    FGraphFile.Discard();
}
