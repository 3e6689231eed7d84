// The game's remote configuration, served at GET /v1/config as
//   {"version": tag, "values": {key: text, ...}}
// from a JSON file of that form that the operator edits. The file is watched: each request
// looks at its modification time and size and reads it again when they changed. A file that
// cannot be read or is not such a record is logged and the last good copy goes on being served;
// with no good copy yet the answer is 503. A file without a version gets one from its content.
#pragma once

#include <httplib.h>

#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace klondike_server {

class ConfigService {
public:
    explicit ConfigService(std::filesystem::path file);

    // Adds the route to the server.
    void Register(httplib::Server& http);
    // The configuration now in force (after looking at the file), or none.
    std::optional<nlohmann::json> Current();

    // The served form of a file's text, or none when it is not a record with a "values" record
    // whose members are texts.
    static std::optional<nlohmann::json> Parse(const std::string& text);

private:
    std::filesystem::path file_;
    std::mutex mutex_;
    std::filesystem::file_time_type seenTime_{};
    std::uintmax_t seenSize_ = static_cast<std::uintmax_t>(-1);
    std::optional<nlohmann::json> good_;
};

}  // namespace klondike_server
