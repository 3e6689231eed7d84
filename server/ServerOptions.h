// The command line of klondike-server.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/EventService.h"
#include "server/LeaderboardService.h"

namespace klondike_server {

struct ServerOptions {
    std::string store = "sqlite:klondike-server.db";
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string deals;
    // The remote configuration's file; empty: none is served.
    std::string config;
    ServiceLimits limits;
    // The event upload's limits; its operator token is read from this file (not the command
    // line, which other users of the machine can see).
    EventLimits events;
    std::string adminTokenFile;
    // --cors-origin, repeatable: origins whose pages may call the server (default none).
    std::vector<std::string> corsOrigins;
    bool help = false;
};

// The options, or the reason the command line is refused.
std::optional<std::string> ParseServerOptions(int argc, const char* const* argv, ServerOptions& options);

std::string ServerUsage();

}  // namespace klondike_server
