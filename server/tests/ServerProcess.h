// The klondike-server program run as a child process for the tests: started with --port 0, its
// port read from the first line of its output, then stopped or killed.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace klondike_server::testing {

class ServerProcess {
public:
    // Starts the program with these arguments (and --port, 0 for a free one); Port() is 0 when it
    // did not start. A restart on the port of an earlier run keeps a client's address valid.
    explicit ServerProcess(const std::vector<std::string>& args, int port = 0);
    ~ServerProcess();

    int Port() const { return port_; }
    // Sends the signal and waits for the end; the exit status, or 128 + the signal that ended it.
    int Stop(int signal);

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

// Runs the program to its end; its standard output and exit status.
std::pair<std::string, int> RunServerProgram(const std::vector<std::string>& args);

}  // namespace klondike_server::testing
