#include "platform/Paths.h"

#include <sys/stat.h>
#include <unistd.h>
#include <vector>

std::string ProgramFile()
{
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return {};
        if (static_cast<size_t>(n) < buffer.size()) {
            std::string path(buffer.data(), static_cast<size_t>(n));
            // A program file replaced while it runs is reported with this mark.
            const std::string deleted = " (deleted)";
            struct stat st {};
            if (path.size() > deleted.size() && path.ends_with(deleted) && stat(path.c_str(), &st) != 0)
                path.resize(path.size() - deleted.size());
            return path;
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string ProgramFolder()
{
    const std::string file = ProgramFile();
    const size_t slash = file.rfind('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? "/" : file.substr(0, slash);
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    size_t folderEnd = folder.size();
    while (folderEnd > 1 && folder[folderEnd - 1] == '/')
        --folderEnd;
    size_t nameStart = 0;
    while (nameStart < name.size() && name[nameStart] == '/')
        ++nameStart;
    const std::string head = folder.substr(0, folderEnd);
    return head + (head == "/" ? "" : "/") + name.substr(nameStart);
}
