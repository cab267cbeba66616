#pragma once
#include <string>

class TSimOutput;
class TPointStore;

// The two result files of a run in the current directory. At the start "graf.dat" is emptied
// and "graf.grp" holds only its header; at the end both are written whole (or, on failure,
// left as they were). Failures are printed and the run goes on.
class TResultFiles {
public:
    explicit TResultFiles(TSimOutput& output) : Output(output) {}

    void Begin(int nc, double T, double GS);
    void End(const TPointStore& points);

private:
    TSimOutput& Output;
    bool TableOpen = false;
    bool GraphOpen = false;
};

inline constexpr const char* TableFileName = "graf.dat";
inline constexpr const char* GraphFileName = "graf.grp";
