// The server's answers: a JSON body with its status, and a refusal {"error": "what is wrong"}.
#pragma once

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>

namespace klondike_server {

inline void Answer(httplib::Response& res, int status, const nlohmann::ordered_json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

inline void Refuse(httplib::Response& res, int status, const std::string& message) {
    Answer(res, status, nlohmann::ordered_json{{"error", message}});
}

}  // namespace klondike_server
