// The event upload's checks, its write and the operator's read.
#include "server/EventService.h"

#include <nlohmann/json.hpp>

#include "server/JsonAnswer.h"

namespace klondike_server {

namespace {

using Json = nlohmann::ordered_json;

// Compares in time independent of where the texts differ, so the token cannot be guessed a
// character at a time.
bool SameSecret(const std::string& a, const std::string& b) {
    // The loop below indexes both texts by the length of the first, so the lengths must match.
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    // Every differing bit is gathered without leaving early; diff stays 0 only when all bytes
    // agree.
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// Up to 2^53 a double holds every whole number exactly, so the batch number survives JSON readers
// that keep numbers as doubles.
constexpr long long kMaxBatchNumber = 1LL << 53;

}  // namespace

// byInstall_ is built from limits_, which is moved into place first because the class declares it
// earlier; keep that order. The defaults give 10 batches a second and a burst of 10 * 5 = 50.
EventService::EventService(Store& store, RateLimiter& byAddress, EventLimits limits, RateLimiter::Clock clock)
    : store_(store),
      byAddress_(byAddress),
      limits_(std::move(limits)),
      byInstall_(limits_.perInstall, limits_.perInstall * limits_.burstSeconds, std::move(clock)) {}

bool EventService::IsInstallId(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool EventService::IsStream(const std::string& stream) {
    return stream == "analytics" || stream == "attribution" || stream == "crash";
}

std::variant<EventBatch, std::string> EventService::ReadBatch(const std::string& body,
                                                              const EventLimits& limits) {
    // Bad JSON gives a discarded value here, not an exception, so it is answered as a refusal.
    const Json json = Json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::string("the body is not a JSON object");
    for (const auto& [key, value] : json.items())
        if (key != "install" && key != "batch" && key != "stream" && key != "lines")
            return "unknown member \"" + key + "\"";
    EventBatch batch;
    if (!json.contains("install") || !json["install"].is_string() ||
        !IsInstallId(json["install"].get<std::string>()))
        return std::string("\"install\" is the install id: 32 lower-case hex digits");
    batch.install = json["install"].get<std::string>();
    // An unsigned value of 2^63 or more turns negative as a long long and fails the test against
    // 0. A number too big for 64 bits is parsed as a float and fails the integer test.
    if (!json.contains("batch") || !json["batch"].is_number_integer() || json["batch"].get<long long>() < 0 ||
        json["batch"].get<long long>() > kMaxBatchNumber)
        return std::string("\"batch\" is a whole number from 0 to 2^53");
    batch.batch = json["batch"].get<long long>();
    if (!json.contains("stream") || !json["stream"].is_string() ||
        !IsStream(json["stream"].get<std::string>()))
        return std::string("\"stream\" is analytics, attribution or crash");
    batch.stream = json["stream"].get<std::string>();
    if (!json.contains("lines") || !json["lines"].is_array() || json["lines"].empty() ||
        json["lines"].size() > static_cast<size_t>(limits.maxLines))
        return "\"lines\" is a list of 1 to " + std::to_string(limits.maxLines) + " texts";
    for (const Json& line : json["lines"]) {
        if (!line.is_string()) return std::string("every line is a text");
        // A reference into the parsed body, so a line is copied only once it has passed the
        // checks.
        const std::string& text = line.get_ref<const std::string&>();
        if (text.empty() || text.size() > limits.maxLineBytes)
            return "a line is 1 to " + std::to_string(limits.maxLineBytes) + " bytes";
        // One line of a file: no line break, and no NUL (PostgreSQL's texts cannot hold one).
        if (text.find_first_of(std::string("\n\r\0", 3)) != std::string::npos)
            return std::string("a line holds no line break or NUL");
        batch.lines.push_back(text);
    }
    return batch;
}

void EventService::Register(httplib::Server& http) {
    http.Post("/v1/events", [this](const httplib::Request& req, httplib::Response& res) { Post(req, res); });
    // The route must stay out while the token is empty, because SameSecret finds two empty texts
    // equal.
    if (!limits_.adminToken.empty())
        http.Get("/v1/events",
                 [this](const httplib::Request& req, httplib::Response& res) { Get(req, res); });
}

void EventService::Post(const httplib::Request& req, httplib::Response& res) {
    // The address limit comes before the parse, so a refused request costs no JSON work. The
    // install limit has to wait until the body has named the install.
    if (!byAddress_.Allow(req.remote_addr)) return Refuse(res, 429, "too many requests; try again later");
    auto read = ReadBatch(req.body, limits_);
    if (auto* error = std::get_if<std::string>(&read)) return Refuse(res, 400, *error);
    const EventBatch& batch = std::get<EventBatch>(read);
    if (!byInstall_.Allow(batch.install)) return Refuse(res, 429, "too many batches; try again later");
    const bool stored = store_.PutEvents(batch);
    // The status is 200 whichever value PutEvents returned, so a client that sends a batch again
    // gets its acknowledgement. "lines" counts what the request carried, not what was newly
    // written.
    Answer(res, 200, Json{{"stored", stored}, {"lines", batch.lines.size()}});
}

void EventService::Get(const httplib::Request& req, httplib::Response& res) {
    if (!byAddress_.Allow(req.remote_addr)) return Refuse(res, 429, "too many requests; try again later");
    const std::string header = req.get_header_value("Authorization");
    // rfind with position 0 matches only at the start of the header. That test also guards substr,
    // since 7 is the length of "Bearer ".
    if (header.rfind("Bearer ", 0) != 0 || !SameSecret(header.substr(7), limits_.adminToken))
        return Refuse(res, 401, "the read needs the operator's token: Authorization: Bearer TOKEN");
    std::string install, stream;
    // A known parameter with a malformed value falls through to the same refusal as an unknown
    // one. When a parameter is repeated, the last value is used.
    for (const auto& [key, value] : req.params) {
        if (key == "install" && IsInstallId(value))
            install = value;
        else if (key == "stream" && IsStream(value))
            stream = value;
        else
            return Refuse(res, 400, "the parameters are install (an install id) and stream");
    }
    if (!stream.empty() && install.empty()) return Refuse(res, 400, "a stream's lines need the install");
    const EventCount count = store_.CountEvents(install);
    Json answer{{"batches", count.batches}, {"events", count.events}};
    // The lines are added only when a stream was asked for; otherwise the answer holds the two
    // counts alone.
    if (!stream.empty()) answer["lines"] = store_.EventLines(install, stream, limits_.maxRead);
    Answer(res, 200, answer);
}

}  // namespace klondike_server
