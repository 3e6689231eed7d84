// The watched configuration file and its route.
#include "server/ConfigService.h"

#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

namespace klondike_server {

// Serves a JSON file over HTTP and notices edits without a watcher thread. Each request goes
// through Current, which compares the file's time and size with those last seen and calls Parse
// only when they differ. The last good copy and the seen stamps are shared by the request threads
// under one mutex.
ConfigService::ConfigService(std::filesystem::path file) : file_(std::move(file)) {}

std::optional<nlohmann::json> ConfigService::Parse(const std::string& text) {
    // With exceptions turned off, bad JSON comes back as a discarded value.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("values") || !json["values"].is_object())
        return std::nullopt;
    for (const auto& [key, value] : json["values"].items())
        if (!value.is_string()) return std::nullopt;
    if (!json.contains("version")) {
        std::ostringstream tag;
        // The values are dumped with sorted keys, so reordering them in the file keeps the same
        // tag.
        tag << std::hex << std::hash<std::string>{}(json["values"].dump());
        json["version"] = tag.str();
    } else if (!json["version"].is_string()) {
        // A version that is not a text is served as its JSON text, so 7 becomes "7" and the ETag
        // can always read a string.
        json["version"] = json["version"].dump();
    }
    return nlohmann::json{{"version", json["version"]}, {"values", json["values"]}};
}

std::optional<nlohmann::json> ConfigService::Current() {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::error_code error;
    const auto time = std::filesystem::last_write_time(file_, error);
    const auto size = error ? 0 : std::filesystem::file_size(file_, error);
    if (error) {
        if (seenSize_ != 0) std::cerr << "klondike-server: cannot read the configuration " << file_ << "\n";
        // Size 0 marks the failure as logged, and a nonempty file that returns with its old time
        // and size still differs from it and is read again.
        seenSize_ = 0;
        return good_;
    }
    if (time == seenTime_ && size == seenSize_) return good_;
    // Stored before parsing, so a bad file is read and logged once per change and not on every
    // request.
    seenTime_ = time;
    seenSize_ = size;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (auto parsed = Parse(text.str())) {
        good_ = std::move(parsed);
    } else {
        std::cerr << "klondike-server: the configuration " << file_
                  << " is not {\"version\", \"values\": {key: text}}; serving the last good copy\n";
    }
    return good_;
}

void ConfigService::Register(httplib::Server& http) {
    http.Get("/v1/config", [this](const httplib::Request&, httplib::Response& res) {
        const std::optional<nlohmann::json> config = Current();
        if (!config) {
            res.status = 503;
            res.set_content(nlohmann::json{{"error", "no configuration is available"}}.dump(),
                            "application/json");
            return;
        }
        res.status = 200;
        res.set_header("ETag", "\"" + (*config)["version"].get<std::string>() + "\"");
        res.set_content(config->dump(), "application/json");
    });
}

}  // namespace klondike_server
