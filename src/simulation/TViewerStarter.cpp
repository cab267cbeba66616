#include "simulation/TViewerStarter.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Paths.h"
#include "simulation/SimulationTexts.h"

extern char** environ;

namespace {

std::string StartErrorText(int code)
{
    if (const char* text = FindCodeText(StartErrorTexts, code))
        return text;
    return StartFailedCodeText + std::to_string(code) + ")";
}

} // namespace

TProcessViewerStarter::TProcessViewerStarter() : ProgramPath(JoinPath(ProgramFolder(), ViewerProgramName)) {}

bool TProcessViewerStarter::StartAndWait(std::string& error)
{
    std::string argument0 = ProgramPath;
    char* argv[] = {argument0.data(), nullptr};
    pid_t pid = 0;
    const int code = ::posix_spawn(&pid, ProgramPath.c_str(), nullptr, nullptr, argv, environ);
    if (code != 0) {
        error = StartErrorText(code);
        return false;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            error = StartErrorText(errno);
            return false;
        }
    }
    // Some C libraries report a program they could not start as a child that exited with
    // 127, as a shell does; a viewer that runs and exits with 127 is not refused for it.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127 && ::access(ProgramPath.c_str(), X_OK) != 0) {
        error = StartErrorText(errno);
        return false;
    }
    return true;
}
