#pragma once
#include <string>

// Starts the graph viewer after a run and waits until it is closed. Tests put a fake here.
class TViewerStarter {
public:
    virtual ~TViewerStarter() = default;
    // False, with a reason, when the viewer could not be started.
    virtual bool StartAndWait(std::string& error) = 0;
};

// The program file "kurvex" beside the running program, started without a shell and with no
// argument but its own path; it inherits the current directory, where it finds "graf.grp".
class TProcessViewerStarter : public TViewerStarter {
public:
    TProcessViewerStarter();
    explicit TProcessViewerStarter(std::string programPath) : ProgramPath(std::move(programPath)) {}

    bool StartAndWait(std::string& error) override;

    const std::string& Path() const { return ProgramPath; }

private:
    std::string ProgramPath;
};

inline constexpr const char* ViewerProgramName = "kurvex";
