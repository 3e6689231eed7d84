// Chooses where the online services are served from at start-up: the server given on the
// command line, else the one in the setting "ServerUrl", else the in-process store. With a
// server the internet counts as reachable while its health check answers.
#pragma once

#include <string>

class OnlineServices {
public:
    static constexpr int kHealthIntervalMs = 2000;
    static constexpr long kHealthTimeoutMs = 1500;

    // `commandLineUrl` empty: the setting decides. Returns the server used ("" for in-process).
    static std::string Configure(const std::string& commandLineUrl);
    // http:// or https:// and a host, no spaces or control characters.
    static bool IsServerUrl(const std::string& url);
};
