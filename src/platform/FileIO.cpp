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

// Tries fresh temporary names beside the target until make succeeds, or fails for another
// reason than the name being taken; errno then tells why.
template <class F>
bool WithFreshName(const std::string& target, std::string& name, F make)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = TemporaryName(target);
        if (make(name))
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// The new file is created 0666 less the umask. Returns -1 with errno set when no temporary
// file can be made in the target's folder.
int CreateTemporary(const std::string& target, std::string& tempPath)
{
    int fd = -1;
    WithFreshName(target, tempPath, [&](const std::string& name) {
        fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        return fd >= 0;
    });
    return fd;
}

// A file without a name in the target's folder, or -1 where the file system makes none or
// it could not be named later (that goes through /proc).
int CreateUnnamed(const std::string& target)
{
    if (access("/proc/self/fd", X_OK) != 0)
        return -1;
    return open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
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

} // namespace

bool TStagedFile::Fail(std::string* error, int code)
{
    SetError(error, CannotWrite(Path), code);
    Discard();
    Failed = true;
    return false;
}

bool TStagedFile::Open(const std::string& path, std::string* error)
{
    Discard();
    Failed = false;
    Path = path;
    if (path.empty() || path.back() == '/')
        return Fail(error, EISDIR);
    Target = ResolveTarget(path);
    struct stat st {};
    const bool exists = stat(Target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode))
        return Fail(error, EISDIR);
    // A protected file stays protected, although replacing it by rename would be allowed.
    if (access(Target.c_str(), F_OK) == 0 && access(Target.c_str(), W_OK) != 0)
        return Fail(error, errno);
    Fd = CreateUnnamed(Target);
    Unnamed = Fd >= 0;
    if (!Unnamed && (Fd = CreateTemporary(Target, TempPath)) < 0) {
        TempPath.clear();
        return Fail(error, errno);
    }
    // A file being replaced keeps its own mode.
    if (exists && S_ISREG(st.st_mode))
        (void)fchmod(Fd, st.st_mode & 0777);
    return true;
}

bool TStagedFile::Append(std::string_view bytes, std::string* error)
{
    if (Fd < 0)
        return Failed ? false : Fail(error, EBADF);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(Fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Fail(error, n == 0 ? EIO : errno);
        done += static_cast<size_t>(n);
    }
    return true;
}

bool TStagedFile::LinkUnnamed()
{
    const std::string self = "/proc/self/fd/" + std::to_string(Fd);
    return WithFreshName(Target, TempPath, [&](const std::string& name) {
        return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    });
}

bool TStagedFile::Close(std::string* error)
{
    if (Fd < 0)
        return Failed ? false : Fail(error, EBADF);
    if (fsync(Fd) != 0)
        return Fail(error, errno);
    if (Unnamed && !LinkUnnamed()) {
        const int code = errno;
        TempPath.clear();
        return Fail(error, code);
    }
    const int fd = Fd;
    Fd = -1;
    if (close(fd) != 0)
        return Fail(error, errno);
    return true;
}

bool TStagedFile::Commit(std::string* error)
{
    if (Fd >= 0 || TempPath.empty())
        return Failed ? false : Fail(error, EBADF);
    if (rename(TempPath.c_str(), Target.c_str()) != 0)
        return Fail(error, errno);
    TempPath.clear();
    SyncFolder(FolderOf(Target));
    return true;
}

void TStagedFile::Discard()
{
    if (Fd >= 0)
        close(Fd);
    Fd = -1;
    if (!TempPath.empty())
        unlink(TempPath.c_str());
    TempPath.clear();
}

bool WriteFilesAtomic(const std::vector<TFileContent>& files, std::string* error)
{
    std::vector<TStagedFile> staged(files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!staged[i].Open(files[i].Path, error) || !staged[i].Append(*files[i].Bytes, error) ||
            !staged[i].Close(error))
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
