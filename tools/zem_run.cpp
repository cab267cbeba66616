// zem_run SCHEME: loads the scheme file without a window, runs it without starting the
// viewer and leaves "graf.dat", "graf.grp" and "debug.txt" in the current folder. Every
// message goes to standard output. Exit status: 0 after a run, 1 on wrong use, 2 when the
// file is no scheme or cannot be read, 3 when the run was refused or failed.
#include <cstdio>
#include <exception>
#include <string>

#include "editor/TPalette.h"
#include "editor/TSchemeFile.h"
#include "framework/TElementKinds.h"
#include "framework/TScheme.h"
#include "platform/Messages.h"
#include "platform/TStringList.h"
#include "simulation/TSimulator.h"
#include "simulation/TViewerStarter.h"

namespace {

class TPrintedMessages : public TMessageService {
public:
    int MessageBox(const std::string& text, const std::string& caption, int flags) override
    {
        std::printf("message [%s]: %s\n", caption.c_str(), text.c_str());
        return DefaultMessageAnswer(flags);
    }
    void ShowMessage(const std::string& text) override { std::printf("message: %s\n", text.c_str()); }
};

class TNoViewer : public TViewerStarter {
public:
    bool StartAndWait(std::string&) override { return true; }
};

int Run(const std::string& fileName)
{
    TElementKinds kinds;
    RegisterPaletteKinds(kinds);
    TStringList lines;
    if (!lines.LoadFromFile(fileName)) {
        std::printf("cannot read %s\n", fileName.c_str());
        return 2;
    }
    if (!IsSchemeFile(lines)) {
        ShowMessage(std::string(NotASchemeText));
        return 2;
    }
    TScheme scheme(kinds);
    LoadSchemeFromStrings(scheme, lines, kinds);
    TSimulator& sim = scheme.Simulator();
    std::string refused = scheme.CheckBeforeRun();
    if (refused.empty())
        refused = sim.ValidateParams();
    if (!refused.empty()) {
        std::printf("refused: %s\n", refused.c_str());
        return 3;
    }
    TNoViewer viewer;
    sim.Viewer = &viewer;
    sim.PrepareSimulation();
    sim.BuildEquations();
    if (!sim.Simulate()) {
        std::printf("failed: %s\n", sim.LastFailure.c_str());
        return 3;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zem_run SCHEME\n");
        return 1;
    }
    SetApplicationTitle("ZEMRIKA");
    TPrintedMessages messages;
    SetMessageService(&messages);
    try {
        return Run(argv[1]);
    } catch (const std::exception& e) {
        std::printf("failed: %s\n", e.what());
        return 3;
    }
}
