#pragma once
#include <string>

#include "platform/FileIO.h"

inline constexpr const char* TableFileName = "graf.dat";
inline constexpr const char* GraphFileName = "graf.grp";

// The two result files of a run, "graf.dat" and "graf.grp" in the current directory, written
// while the run records its points, so that a run of any length needs no more memory than a
// short one. Both go to temporaries first and replace their targets together when the run
// commits them: until then the previous results stay whole, and after any failure they are
// still the pair of the last run that was written.
class TResultFiles {
public:
    // Room for this much of each file before it is written out.
    static constexpr std::size_t FlushBytes = 256 * 1024;

    // Makes both temporaries, dropping those of an unfinished run, and starts the graph
    // file with its header.
    void Open(const std::string& graphHeader);
    // What the next points append to each file; written out as they fill.
    std::string& Table() { return FTable; }
    std::string& Graph() { return FGraph; }
    // Called after every point.
    void PointDone()
    {
        if (FTable.size() >= FlushBytes || FGraph.size() >= FlushBytes)
            Flush();
    }
    // After a failure nothing more is written and Commit fails with its reason: the run had
    // better end, as its results cannot be kept.
    bool Failed() const { return !FFailure.empty(); }
    // Writes the rest, then replaces both targets. False with the text for the user (naming
    // the file and the reason).
    bool Commit(std::string& failure);
    // Drops the temporaries; the previous results stay.
    void Discard();

private:
    void Flush();
    bool Latch(bool written);

    TStagedFile FTableFile;
    TStagedFile FGraphFile;
    std::string FTable;
    std::string FGraph;
    std::string FFailure;
    std::string FError;
};
