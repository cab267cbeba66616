#include "platform/FileIO.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/PlatformTexts.h"

namespace {

void SetError(std::string* error, const std::string& what, int code)
{
    if (error)
        *error = what + ": " + FileErrorText(code);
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
// Returns -1 with errno set when no temporary file can be made in the target's folder.
int CreateTemporary(const std::string& target, std::string& tempPath)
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
        if (errno != EEXIST)
            return -1;
    }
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

std::string CannotWrite(const std::string& path) { return CannotWriteFileText + path + "\""; }

// A complete temporary copy of one file, waiting to be renamed over its target. It removes
// itself unless committed.
class TStagedFile {
public:
    TStagedFile() = default;
    TStagedFile(const TStagedFile&) = delete;
    TStagedFile& operator=(const TStagedFile&) = delete;
    ~TStagedFile()
    {
        if (!TempPath.empty())
            unlink(TempPath.c_str());
    }

    bool Stage(const std::string& path, const std::string& bytes, std::string* error)
    {
        Path = path;
        if (path.empty() || path.back() == '/') {
            SetError(error, CannotWrite(path), EISDIR);
            return false;
        }
        Target = ResolveTarget(path);
        struct stat st {};
        if (stat(Target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            SetError(error, CannotWrite(path), EISDIR);
            return false;
        }
        // A protected file stays protected, although replacing it by rename would be allowed.
        if (access(Target.c_str(), F_OK) == 0 && access(Target.c_str(), W_OK) != 0) {
            SetError(error, CannotWrite(path), errno);
            return false;
        }
        const int fd = CreateTemporary(Target, TempPath);
        if (fd < 0) {
            TempPath.clear();
            SetError(error, CannotWrite(path), errno);
            return false;
        }
        if (!WriteAll(fd, bytes) || fsync(fd) != 0) {
            const int code = errno;
            close(fd);
            SetError(error, CannotWrite(path), code);
            return false;
        }
        if (close(fd) != 0) {
            SetError(error, CannotWrite(path), errno);
            return false;
        }
        return true;
    }

    bool Commit(std::string* error)
    {
        if (rename(TempPath.c_str(), Target.c_str()) != 0) {
            SetError(error, CannotWrite(Path), errno);
            return false;
        }
        TempPath.clear();
        SyncFolder(FolderOf(Target));
        return true;
    }

private:
    std::string Path;
    std::string Target;
    std::string TempPath;
};

} // namespace

bool WriteFilesAtomic(const std::vector<TFileContent>& files, std::string* error)
{
    std::vector<TStagedFile> staged(files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!staged[i].Stage(files[i].Path, *files[i].Bytes, error))
            return false;
    for (TStagedFile& file : staged)
        if (!file.Commit(error))
            return false;
    return true;
}

bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string* error)
{
    return WriteFilesAtomic({{path, &bytes}}, error);
}

std::string FileErrorText(int code)
{
    if (const char* text = FindCodeText(FileErrorTexts, code))
        return text;
    return FileErrorCodeText + std::to_string(code);
}

void IgnoreFileSizeSignal() { signal(SIGXFSZ, SIG_IGN); }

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
