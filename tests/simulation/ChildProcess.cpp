/*
 * Runs a test body in a forked child and returns the text it produced, so the child's limits, lost
 * privileges or crash cannot affect the test program. The child may first drop root to a fixed
 * unprivileged group and user. It turns a thrown std::exception into text, writes the text to a
 * pipe, and leaves with _exit. The parent reads to end of file before reaping the child, and
 * prefixes the text when the child did not end with status 0.
 */
#include "ChildProcess.h"

#include <exception>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // On a write error the rest of the text is dropped, so the parent sees only a prefix of
        // it.
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

std::string RunBody(const std::function<std::string()>& body, bool asOrdinaryUser)
{
    // The order is required: supplementary groups and the group id are changed while still root,
    // because after setuid the process can no longer change them. A non-root run keeps its own
    // user.
    if (asOrdinaryUser && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
        return "could not run as an ordinary user";
    try {
        return body();
    } catch (const std::exception& e) {
        return std::string("exception: ") + e.what();
    }
}

} // namespace

std::string InChildProcess(const std::function<std::string()>& body, bool asOrdinaryUser)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child < 0)
        return "no child process";
    if (child == 0) {
        ::close(fds[0]);
        // _exit skips atexit handlers and static destructors, so the forked copy cannot flush or
        // tear down the parent's state a second time.
        WriteAll(fds[1], RunBody(body, asOrdinaryUser));
        ::_exit(0);
    }
    ::close(fds[1]);
    // End of file arrives only once the child has closed its write end, which the parent has
    // already closed on its side. Reading before waitpid keeps a long text from blocking the child
    // on a full pipe.
    const std::string text = ReadAll(fds[0]);
    ::close(fds[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return "child lost";
    if (WIFSIGNALED(status))
        return "child killed by signal " + std::to_string(WTERMSIG(status)) + " " + text;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child failed " + text;
    return text;
}
