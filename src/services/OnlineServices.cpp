// The online services' configuration.
#include "services/OnlineServices.h"

#include <memory>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Reachability.h"
#include "engine/ServerHealthReachability.h"
#include "services/HostedLeaderBoard.h"
#include "services/HttpClient.h"

// Chooses between a hosted leaderboard server and the local boards at start-up. Configure takes
// the address, has IsServerUrl check its form, and passes the result to the leaderboard and the
// reachability check alike, so both work from the same address. An empty result means local play.
bool OnlineServices::IsServerUrl(const std::string& url) {
    const bool scheme = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!scheme) return false;
    const size_t host = url.find("//") + 2;
    if (host >= url.size() || url[host] == '/') return false;
    // Read as unsigned, so bytes above 0x7f pass; as signed characters they would be negative and
    // count as controls.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

std::string OnlineServices::Configure(const std::string& commandLineUrl) {
    // The command line wins over the saved setting, and a malformed one does not fall back to it.
    std::string url = commandLineUrl.empty() ? engine::Prefs::GetString(HostedLeaderBoard::kServerSetting, "")
                                             : commandLineUrl;
    if (!url.empty() && !IsServerUrl(url)) {
        engine::Log::Warning("[Online] '" + url + "' is not a server address; playing on the local boards");
        url.clear();
    }
    while (!url.empty() && url.back() == '/') url.pop_back();
    HostedLeaderBoard::Configure(url);
    if (url.empty()) {
        engine::Reachability::Install(nullptr);
        return url;
    }
    // The check keeps its own copy of url, since it runs after this returns. Any status but 200,
    // including 0 for no answer, counts as unreachable.
    engine::Reachability::Install(std::make_unique<engine::ServerHealthReachability>(
        [url] { return HttpClient::Perform(url + "/health", "GET", "", {}, kHealthTimeoutMs).status == 200; },
        std::chrono::milliseconds(kHealthIntervalMs)));
    return url;
}
