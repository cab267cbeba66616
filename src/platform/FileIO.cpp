#include "platform/FileIO.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void SetError(std::string* error, const std::string& what, int code)
{
    if (error)
        *error = what + ": " + std::strerror(code);
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A link is written through, so the file it names is replaced and the link stays.
std::string ResolveTarget(const std::string& path)
{
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

std::string TemporaryName(const std::string& target)
{
    static std::atomic<unsigned> counter{0};
    static thread_local std::mt19937 random{std::random_device{}()};
    const std::string folder = FolderOf(target);
    const std::string name = target.substr(target.rfind('/') + 1);
    return (folder == "/" ? "" : folder) + "/." + name + "." + std::to_string(getpid()) + "-" +
           std::to_string(counter++) + "-" + std::to_string(random() % 1000000) + ".tmp";
}

// The new file is created 0666 less the umask; a file being replaced keeps its own mode.
int CreateTemporary(const std::string& target, std::string& tempPath, std::string* error)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = TemporaryName(target);
        const int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            struct stat st {};
            if (stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
                (void)fchmod(fd, st.st_mode & 0777);
            return fd;
        }
        if (errno != EEXIST) {
            SetError(error, "нельзя создать временный файл в папке \"" + FolderOf(target) + "\"", errno);
            return -1;
        }
    }
    SetError(error, "нельзя создать временный файл в папке \"" + FolderOf(target) + "\"", EEXIST);
    return -1;
}

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

void SyncFolder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)fsync(fd);
        close(fd);
    }
}

bool Fail(const std::string& tempPath, std::string* error, const std::string& what, int code)
{
    unlink(tempPath.c_str());
    SetError(error, what, code);
    return false;
}

} // namespace

bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string* error)
{
    if (path.empty() || path.back() == '/') {
        SetError(error, "нельзя записать файл \"" + path + "\"", EISDIR);
        return false;
    }
    const std::string target = ResolveTarget(path);
    // A protected file stays protected, although replacing it by rename would be allowed.
    if (access(target.c_str(), F_OK) == 0 && access(target.c_str(), W_OK) != 0) {
        SetError(error, "нельзя записать файл \"" + path + "\"", errno);
        return false;
    }
    std::string tempPath;
    const int fd = CreateTemporary(target, tempPath, error);
    if (fd < 0)
        return false;
    const std::string what = "нельзя записать файл \"" + path + "\"";
    if (!WriteAll(fd, bytes) || fsync(fd) != 0) {
        const int code = errno;
        close(fd);
        return Fail(tempPath, error, what, code);
    }
    if (close(fd) != 0)
        return Fail(tempPath, error, what, errno);
    if (rename(tempPath.c_str(), target.c_str()) != 0)
        return Fail(tempPath, error, what, errno);
    SyncFolder(FolderOf(target));
    return true;
}

bool ReadFileBytes(const std::string& path, std::string& bytes)
{
    bytes.clear();
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int code = errno;
            close(fd);
            bytes.clear();
            errno = code;
            return false;
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return true;
}
