// The allowed origins' headers and preflight answers.
#include "server/CorsRules.h"

#include <httplib.h>

#include <algorithm>

namespace klondike_server {

CorsRules::CorsRules(std::vector<std::string> allowedOrigins) : origins_(std::move(allowedOrigins)) {}

bool CorsRules::Allows(const std::string& origin) const {
    if (origin.empty()) return false;
    return std::any_of(origins_.begin(), origins_.end(),
                       [&](const std::string& allowed) { return allowed == "*" || allowed == origin; });
}

void CorsRules::Register(httplib::Server& http) const {
    if (origins_.empty()) return;
    // The rules are copied into the handlers: the server may outlive this object.
    const CorsRules rules = *this;
    http.set_post_routing_handler([rules](const httplib::Request& req, httplib::Response& res) {
        const std::string origin = req.get_header_value("Origin");
        if (!rules.Allows(origin)) return;
        res.set_header("Access-Control-Allow-Origin", origin);
        // The answer depends on the Origin header: caches must keep one copy per origin.
        res.set_header("Vary", "Origin");
    });
    http.Options(R"(/.*)", [rules](const httplib::Request& req, httplib::Response& res) {
        if (!rules.Allows(req.get_header_value("Origin"))) {
            res.status = 403;
            return;
        }
        res.status = 204;
        res.set_header("Access-Control-Allow-Methods", "GET, POST, PUT, OPTIONS");
        res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
        res.set_header("Access-Control-Max-Age", "600");
    });
}

}  // namespace klondike_server
