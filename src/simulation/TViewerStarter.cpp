#include "simulation/TViewerStarter.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/Paths.h"

extern char** environ;

TProcessViewerStarter::TProcessViewerStarter() : ProgramPath(JoinPath(ProgramFolder(), ViewerProgramName)) {}

bool TProcessViewerStarter::StartAndWait(std::string& error)
{
    std::string argument0 = ProgramPath;
    char* argv[] = {argument0.data(), nullptr};
    pid_t pid = 0;
    const int code = ::posix_spawn(&pid, ProgramPath.c_str(), nullptr, nullptr, argv, environ);
    if (code != 0) {
        error = std::strerror(code);
        return false;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            error = std::strerror(errno);
            return false;
        }
    }
    return true;
}
