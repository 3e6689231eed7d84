// klondike-server: opens the store the command line names and serves the API until SIGINT or
// SIGTERM. The first line on standard output is the port, for scripts that pass --port 0.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

#include "server/ConfigService.h"
#include "server/CorsRules.h"
#include "server/DealLibrary.h"
#include "server/EventService.h"
#include "server/LeaderboardService.h"
#include "server/ServerOptions.h"
#include "server/StoreFactory.h"

using namespace klondike_server;

namespace {

// The deal library that submitted wins are replayed on: the installed one beside the program
// (../share/klondike, where the game's resources go) when there is one, else this source tree's.
std::string DefaultDeals() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "klondike";
        if (std::filesystem::is_directory(installed / "JsonData", error)) return installed.string();
    }
    return KLONDIKE_DEALS_DIR;
}

}  // namespace

int main(int argc, char** argv) {
    ServerOptions options;
    options.deals = DefaultDeals();
    if (auto error = ParseServerOptions(argc, argv, options)) {
        std::cerr << "klondike-server: " << *error << "\n";
        return 2;
    }
    if (options.help) {
        std::cout << ServerUsage();
        return 0;
    }
    // Signals are taken by one waiting thread; every other thread, made after this, blocks them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<Store> store;
    try {
        store = OpenStore(options.store);
    } catch (const StoreError& e) {
        std::cerr << "klondike-server: " << e.what() << "\n";
        return 1;
    }
    DealLibrary deals(options.deals);
    LeaderboardService service(*store, deals, options.limits);
    ConfigService config(options.config);
    if (!options.config.empty()) config.Register(service.Http());
    // The game's event upload, and the operator's read of it when a token file is given.
    if (!options.adminTokenFile.empty()) {
        std::ifstream tokenFile(options.adminTokenFile);
        std::getline(tokenFile, options.events.adminToken);
        if (options.events.adminToken.size() < 16) {
            std::cerr << "klondike-server: " << options.adminTokenFile
                      << " holds no token of 16 characters or more\n";
            return 2;
        }
    }
    EventService events(*store, service.AddressLimiter(), options.events);
    events.Register(service.Http());
    CorsRules(options.corsOrigins).Register(service.Http());
    const int port = service.Bind(options.host, options.port);
    if (port < 0) {
        std::cerr << "klondike-server: cannot listen on " << options.host << ":" << options.port << "\n";
        return 1;
    }
    std::cout << port << std::endl;
    std::cerr << "klondike-server: " << store->Kind() << " store, listening on " << options.host << ":"
              << port << std::endl;
    std::thread stopper([&] {
        int received = 0;
        sigwait(&stopSignals, &received);
        service.Stop();
    });
    stopper.detach();
    service.Listen();
    return 0;
}
