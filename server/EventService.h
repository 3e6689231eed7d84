// The game's event upload: POST /v1/events takes one batch of lines from an install's analytics,
// attribution or crash file and stores it once (a batch number already stored is acknowledged
// and ignored, so a client that lost an answer sends again safely). GET /v1/events answers the
// stored counts (and one stream's lines) to the holder of the operator's token; without one
// configured it does not exist.
#pragma once

#include <httplib.h>

#include <string>
#include <variant>

#include "server/RateLimiter.h"
#include "server/Store.h"

namespace klondike_server {

struct EventLimits {
    // Batches a second per install, in bursts of `burstSeconds` times that; 0 turns it off.
    double perInstall = 10;
    double burstSeconds = 5;
    int maxLines = 100;
    size_t maxLineBytes = 16 * 1024;
    // The most lines one read answers.
    int maxRead = 100000;
    // The operator's token for the read; empty: no read.
    std::string adminToken;
};

class EventService {
public:
    // `byAddress` is the per-address limit every request of the server shares.
    EventService(Store& store, RateLimiter& byAddress, EventLimits limits,
                 RateLimiter::Clock clock = RateLimiter::SteadyClock());

    void Register(httplib::Server& http);

    // The batch a body holds, or why it is refused.
    static std::variant<EventBatch, std::string> ReadBatch(const std::string& body,
                                                           const EventLimits& limits);
    static bool IsInstallId(const std::string& id);
    static bool IsStream(const std::string& stream);

private:
    void Post(const httplib::Request& req, httplib::Response& res);
    void Get(const httplib::Request& req, httplib::Response& res);

    Store& store_;
    RateLimiter& byAddress_;
    EventLimits limits_;
    RateLimiter byInstall_;
};

}  // namespace klondike_server
