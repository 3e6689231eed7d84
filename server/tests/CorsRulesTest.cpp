// Cross-origin rules over a real listening server: only the allowed origins get the headers and
// a preflight answer, and without any allowed origin nothing changes for anyone.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "server/CorsRules.h"

namespace {

// Sends real HTTP requests over the loopback address to see who gets cross-origin headers. A
// server object holds one GET route with the rules registered beside it and answers from a
// background thread until it is destroyed. The table test starts a new server for each case, so
// one case's allowed list can't reach the next.
class CorsServer {
public:
    explicit CorsServer(std::vector<std::string> origins) {
        http_.Get("/v1/ping", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("pong", "text/plain");
        });
        klondike_server::CorsRules(std::move(origins)).Register(http_);
        // Bound before the thread starts, so the port the system picked is already known to Send.
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        while (!http_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~CorsServer() {
        // stop() makes listen_after_bind return so that join can finish; destroying a thread that
        // is still joinable would end the program.
        http_.stop();
        thread_.join();
    }
    httplib::Result Send(const std::string& method, const std::string& origin) {
        httplib::Client client("127.0.0.1", port_);
        httplib::Headers headers;
        if (!origin.empty()) headers.emplace("Origin", origin);
        if (method == "OPTIONS") {
            // PUT is asked for although the route answers GET, because the 204 case looks for PUT
            // among the allowed methods.
            headers.emplace("Access-Control-Request-Method", "PUT");
            return client.Options("/v1/ping", headers);
        }
        return client.Get("/v1/ping", headers);
    }

private:
    httplib::Server http_;
    int port_ = 0;
    std::thread thread_;
};

TEST(CorsRulesTest, OnlyAllowedOriginsAreAnswered) {
    struct Case {
        std::vector<std::string> allowed;
        std::string method, origin;
        int status;
        std::string allowOrigin;  // the Access-Control-Allow-Origin answered; empty: none
    };
    const std::string page = "http://127.0.0.1:8080";
    // A GET from a foreign origin still gets 200, just without the header; the preflight is what
    // turns into 403. With "*" the expected header is the caller's own origin, not the star.
    const std::vector<Case> cases = {
        {{page}, "GET", page, 200, page},
        {{page}, "GET", "http://elsewhere.example", 200, ""},
        {{page}, "GET", "", 200, ""},
        {{"*"}, "GET", "http://elsewhere.example", 200, "http://elsewhere.example"},
        {{page}, "OPTIONS", page, 204, page},
        {{page}, "OPTIONS", "http://elsewhere.example", 403, ""},
        {{}, "GET", page, 200, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method + " from '" + c.origin + "' with " + std::to_string(c.allowed.size()) +
                     " allowed origin(s)");
        CorsServer server(c.allowed);
        const httplib::Result res = server.Send(c.method, c.origin);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
        EXPECT_EQ(res->get_header_value("Access-Control-Allow-Origin"), c.allowOrigin);
        if (c.status == 204)
            EXPECT_NE(res->get_header_value("Access-Control-Allow-Methods").find("PUT"), std::string::npos);
    }
}

TEST(CorsRulesTest, WithoutAllowedOriginsAPreflightFindsNoRoute) {
    CorsServer server({});
    const httplib::Result res = server.Send("OPTIONS", "http://127.0.0.1:8080");
    ASSERT_TRUE(res);
    // Rules out the preflight's 204 without fixing which error status the HTTP library gives an
    // unmatched request.
    EXPECT_NE(res->status, 204);
    EXPECT_FALSE(res->has_header("Access-Control-Allow-Methods"));
}

}  // namespace
