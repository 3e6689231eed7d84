// fork and exec of the server binary, with a pipe for its first output line.
#include "ServerProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace klondike_server::testing {

namespace {

// Starts the server binary as a child whose standard output is a pipe the parent reads. Both the
// long-lived ServerProcess and the run-to-the-end helper get their child from Spawn and collect it
// through Status. Status reaps the child, so it works once per pid, and Stop forgets the pid
// afterwards.
pid_t Spawn(const std::vector<std::string>& args, int& out) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> argv;
        static std::string program = KLONDIKE_SERVER_BIN;
        argv.push_back(program.data());
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails; _exit leaves the buffers and exit handlers copied from
        // the parent alone.
        _exit(127);
    }
    // While the parent held a write end, its reads would not see end of file after the child
    // exits.
    close(fds[1]);
    out = fds[0];
    return pid;
}

int Status(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // A child killed by signal 9 gives 128 + 9 = 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

ServerProcess::ServerProcess(const std::vector<std::string>& args, int port) {
    std::vector<std::string> all = args;
    all.insert(all.end(), {"--port", std::to_string(port)});
    int out = -1;
    pid_ = Spawn(all, out);
    if (pid_ < 0) return;
    std::string line;
    char c = 0;
    while (read(out, &c, 1) == 1 && c != '\n') line += c;
    close(out);
    // An empty or non-numeric line gives 0, the value for a failed start.
    port_ = std::atoi(line.c_str());
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) Stop(SIGKILL);
}

int ServerProcess::Stop(int signal) {
    if (pid_ <= 0) return -1;
    kill(pid_, signal);
    const int status = Status(pid_);
    pid_ = -1;
    return status;
}

std::pair<std::string, int> RunServerProgram(const std::vector<std::string>& args) {
    int out = -1;
    const pid_t pid = Spawn(args, out);
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(out, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
    close(out);
    return {text, Status(pid)};
}

}  // namespace klondike_server::testing
