#pragma once
// Helpers for the file tests: a scratch folder and a way to act as an ordinary user.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

class TTempFolder {
public:
    TTempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zem-p1-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()))
            Path = buffer.data();
        // Another user must be able to look in, for the tests that drop privileges.
        chmod(Path.c_str(), 0755);
    }
    ~TTempFolder()
    {
        std::error_code ignored;
        for (auto& entry : std::filesystem::recursive_directory_iterator(Path, ignored))
            if (entry.is_directory(ignored))
                chmod(entry.path().c_str(), 0755);
        std::filesystem::remove_all(Path, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    std::string File(const std::string& name) const { return Path + "/" + name; }

    // Every entry's name, sorted, so a stray temporary file shows.
    std::vector<std::string> Entries(const std::string& sub = "") const
    {
        std::vector<std::string> names;
        std::error_code ignored;
        for (auto& entry : std::filesystem::directory_iterator(sub.empty() ? Path : File(sub), ignored))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string Path;
};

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
