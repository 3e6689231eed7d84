// Cross-origin rules for pages served from elsewhere (the game's browser build): a request whose
// Origin is on the allowed list gets the Access-Control-Allow-* headers, and its preflight
// (OPTIONS) is answered with the methods and headers the game's clients send. Without any
// allowed origin (the default) no such header is ever sent, so browsers keep other sites' pages
// out as before.
#pragma once

#include <string>
#include <vector>

namespace httplib {
class Server;
}

namespace klondike_server {

class CorsRules {
public:
    // Each origin exactly as a browser sends it ("https://play.example.org", scheme, host and any
    // port, no path); "*" allows every origin.
    explicit CorsRules(std::vector<std::string> allowedOrigins);

    bool Allows(const std::string& origin) const;
    // Adds the headers to every answer and the preflight route; nothing without allowed origins.
    void Register(httplib::Server& http) const;

private:
    std::vector<std::string> origins_;
};

}  // namespace klondike_server
