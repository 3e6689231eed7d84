// The HTTP face of the server: anonymous sign-in, the boards' reads and writes on the game's
// database paths, and a health answer. Stateless between requests (the bearer token says who
// writes), so any number of processes can serve one store behind a load balancer.
#pragma once

#include <httplib.h>

#include <string>

#include "server/DealLibrary.h"
#include "server/RateLimiter.h"
#include "server/Store.h"

namespace klondike_server {

struct ServiceLimits {
    // Requests a second per client address (all requests), writes a second per token, sign-ins a
    // second per address; each may come in a burst of `burst` times its rate. 0 turns one off.
    double perAddress = 50;
    double perToken = 2;
    double signInsPerAddress = 0.2;
    double burstSeconds = 5;
    size_t maxBody = 256 * 1024;
    int maxLimit = 100;  // the most records one ranking read returns
    int threads = 96;    // a keep-alive connection holds a thread while it is open
};

class LeaderboardService {
public:
    LeaderboardService(Store& store, DealLibrary& deals, ServiceLimits limits,
                       RateLimiter::Clock clock = RateLimiter::SteadyClock());

    // Binds the address; port 0 picks a free one. Returns the port, or -1 when binding fails.
    int Bind(const std::string& host, int port);
    // Serves until Stop(); returns at once when Bind failed.
    void Listen();
    void Stop();
    // The HTTP server, for services that add their own routes before Listen.
    httplib::Server& Http() { return http_; }
    // The per-address limit, for services whose routes share it.
    RateLimiter& AddressLimiter() { return byAddress_; }

private:
    void Routes();
    void SignIn(const httplib::Request& req, httplib::Response& res);
    void Database(const httplib::Request& req, httplib::Response& res);
    void Read(const httplib::Request& req, httplib::Response& res, Ranking ranking, const std::string& board);
    void Write(const httplib::Request& req, httplib::Response& res, Ranking ranking, const std::string& board,
               const std::string& uid);

    Store& store_;
    DealLibrary& deals_;
    ServiceLimits limits_;
    RateLimiter byAddress_;
    RateLimiter byToken_;
    RateLimiter signIns_;
    httplib::Server http_;
};

}  // namespace klondike_server
