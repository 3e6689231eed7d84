// The klondike executable: hands the command line, the platform's host factory and the standard
// streams to the game's start-up.
#include <iostream>
#include <string>
#include <vector>

#include "app/GameMain.h"

namespace {

std::unique_ptr<engine::IPlatformHost> MakeHost(bool headless, int width, int height, std::string* error) {
    (void)headless;
    (void)error;
    return std::make_unique<engine::NullHost>(width, height);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return app::GameMain::Run(args, MakeHost, std::cin, std::cout, std::cerr);
}
