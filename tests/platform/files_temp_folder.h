#pragma once
// Helpers for the file tests: a scratch folder and a way to act as an ordinary user.
#include "TTempFolder.h"

#include <functional>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs the action as an unprivileged user, so that file permissions apply even when the
// tests run as root: in a child process that drops to "nobody". Returns the action's result,
// or -1 when the child could not run it.
inline int RunAsOrdinaryUser(const std::function<int()>& action)
{
    if (geteuid() != 0)
        return action();
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
            _exit(100);
        _exit(action());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    const int code = WEXITSTATUS(status);
    return code == 100 ? -1 : code;
}
