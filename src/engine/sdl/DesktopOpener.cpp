// xdg-open through a double fork: the intermediate child exits as soon as the opener has been
// exec'd (and is reaped here), so the opener never becomes a zombie and the game never waits
// for the browser.
#include "engine/sdl/DesktopOpener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace engine::sdl {

bool DesktopOpener::Open(const std::string& url, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    // argv is built before forking: the children only call async-signal-safe functions.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    const pid_t child = fork();
    if (child < 0) return fail("fork failed");
    if (child == 0) {
        // A close-on-exec pipe tells the intermediate child whether exec succeeded: it closes
        // unread on success, and carries the errno on failure.
        int fds[2];
        if (pipe(fds) != 0) _exit(1);
        fcntl(fds[1], F_SETFD, FD_CLOEXEC);
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            close(fds[0]);
            execvp(argv[0], argv);
            const int code = errno;
            ssize_t ignored = write(fds[1], &code, sizeof code);
            (void)ignored;
            _exit(127);
        }
        close(fds[1]);
        if (grandchild < 0) _exit(1);
        int code = 0;
        ssize_t got;
        while ((got = read(fds[0], &code, sizeof code)) < 0 && errno == EINTR) {
        }
        _exit(got == 0 ? 0 : 2);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return fail("the opener's starter was lost");
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    return fail("xdg-open could not be started");
}

}  // namespace engine::sdl
