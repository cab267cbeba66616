#include "simulation/ResultFiles.h"

#include <vector>

#include "platform/FileIO.h"
#include "simulation/SimulationTexts.h"
#include "simulation/TPointStore.h"

bool WriteResultFiles(const TPointStore& points, std::string& failure)
{
    const std::string table = points.TableText();
    const std::string graph = points.GraphBytes();
    std::string error;
    if (WriteFilesAtomic({{TableFileName, &table}, {GraphFileName, &graph}}, &error))
        return true;
    failure = ResultsNotWrittenText + error + ".";
    return false;
}
