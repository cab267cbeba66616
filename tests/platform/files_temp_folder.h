#pragma once
// Helpers for the file tests: a scratch folder and a way to act as an ordinary user.
#include "TTempFolder.h"
#include "platform/FileIO.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

// The file's bytes, read by the platform layer; a failure to read fails the test.
inline std::string Contents(const std::string& path)
{
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(path, bytes)) << path;
    return bytes;
}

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

// How a write tried as an ordinary user ended: 0 refused with a reason, 1 written, 2 refused
// without a reason; -1 when it could not be tried.
inline int WriteAsOrdinaryUser(const std::function<bool(std::string& error)>& write)
{
    return RunAsOrdinaryUser([&] {
        std::string error;
        return write(error) ? 1 : (error.empty() ? 2 : 0);
    });
}
