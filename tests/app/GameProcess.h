// The game binary run as a child process in --headless mode on a data folder: driver lines are
// sent one at a time and each answer read back, then the process is killed with SIGKILL (as a
// crash or the system would end it), so a test can check what survives.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace gameprocess {

// The answers to `lines` in order; the game is killed once the last is answered.
inline std::vector<nlohmann::json> RunAndKill(const std::vector<std::string>& args,
                                              const std::vector<nlohmann::json>& lines) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        close(in[1]);
        close(out[0]);
        static std::string binary = std::string(KLONDIKE_BINARY_DIR) + "/klondike";
        std::vector<char*> argv = {binary.data()};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    FILE* answers = fdopen(out[0], "r");
    std::vector<nlohmann::json> got;
    char buffer[1 << 16];
    for (const nlohmann::json& line : lines) {
        const std::string text = line.dump() + "\n";
        if (write(in[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) break;
        std::string answer;
        // An answer is one line; long ones come in several reads.
        while (fgets(buffer, sizeof buffer, answers)) {
            answer += buffer;
            if (!answer.empty() && answer.back() == '\n') break;
        }
        got.push_back(nlohmann::json::parse(answer, nullptr, false));
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(in[1]);
    fclose(answers);
    return got;
}

}  // namespace gameprocess
