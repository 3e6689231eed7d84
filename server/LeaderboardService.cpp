// Routes, checks and answers of the HTTP API (docs/server.md lists them).
#include "server/LeaderboardService.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "server/BoardName.h"
#include "server/JsonAnswer.h"
#include "server/RecordCheck.h"
#include "server/ResultCheck.h"
#include "server/Tokens.h"

namespace klondike_server {

namespace {

using Json = nlohmann::ordered_json;

// User ids are ours (NewUserId), so anything but a short run of letters and digits is refused.
bool IsUserId(const std::string& uid) {
    // An empty id has to be refused explicitly, because the loop below would let it through.
    if (uid.empty() || uid.size() > 64) return false;
    for (char c : uid)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// Reads a whole number from 1 to `most`, or gives nothing. Four digits at most rule out overflow.
// Unlike the numbers in board names, leading zeros pass: "007" is 7.
std::optional<int> Limit(const std::string& text, int most) {
    if (text.empty() || text.size() > 4) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > most) return std::nullopt;
    return value;
}

std::optional<std::string> BearerToken(const httplib::Request& req) {
    const std::string header = req.get_header_value("Authorization");
    constexpr std::string_view kPrefix = "Bearer ";
    if (header.rfind(kPrefix, 0) != 0) return std::nullopt;
    std::string token = header.substr(kPrefix.size());
    // Only the length is judged here; whether the token belongs to anyone is settled by
    // UserForToken in Write.
    if (token.size() != 64) return std::nullopt;
    return token;
}

// cpp-httplib listens with a queue of 5 pending connections (fixed when Debian built it), so a
// burst of clients connecting at once (a load balancer's pool, reconnects after a restart) waits
// out the kernel's one-second SYN retry. Listening again on the same socket widens the queue.
void WidenBacklog(int port) {
    // With the error code given, a directory that cannot be opened yields an empty loop and no
    // exception, so the queue simply keeps its size.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        // Each entry is named after the number of an open descriptor.
        const int fd = std::atoi(entry.path().filename().c_str());
        int listening = 0;
        socklen_t size = sizeof listening;
        // The call fails on descriptors that are not sockets, so files and pipes are skipped along
        // with sockets that are not listening.
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || !listening) continue;
        // sockaddr_storage has room for either address family; the family then decides which
        // structure to read the port from.
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) continue;
        const int bound =
            address.ss_family == AF_INET    ? ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port)
            : address.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port)
                                            : -1;
        // Other listening sockets of the process are left alone, since only the bound port
        // matches.
        if (bound == port) listen(fd, SOMAXCONN);
    }
}

}  // namespace

// Each limiter gets a rate and a burst of so many seconds' worth of it. Sign-ins get ten times the
// seconds: at a rate of 1 and burstSeconds of 5 the burst is 50. The routes are registered here,
// before Bind or Listen can be called.
LeaderboardService::LeaderboardService(Store& store, DealLibrary& deals, ServiceLimits limits,
                                       RateLimiter::Clock clock)
    : store_(store),
      deals_(deals),
      limits_(limits),
      byAddress_(limits.perAddress, limits.perAddress * limits.burstSeconds, clock),
      byToken_(limits.perToken, limits.perToken * limits.burstSeconds, clock),
      signIns_(limits.signInsPerAddress, limits.signInsPerAddress * limits.burstSeconds * 10, clock) {
    const int threads = limits_.threads;
    // httplib calls this when it starts to listen and owns the pool it returns. The thread count
    // is captured by value, so the function does not depend on this object.
    http_.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    http_.set_payload_max_length(limits_.maxBody);
    // Small answers go out at once instead of waiting to be joined with later data.
    http_.set_tcp_nodelay(true);
    http_.set_keep_alive_max_count(100000);
    // An open connection occupies a pool thread between requests, so an idle one is given up after
    // 5 seconds.
    http_.set_keep_alive_timeout(5);
    Routes();
}

// Port 0 takes any free port. The result is the port really bound, or a negative number on
// failure, so check it before calling Listen.
int LeaderboardService::Bind(const std::string& host, int port) {
    const int bound = port == 0                                ? http_.bind_to_any_port(host.c_str())
                      : http_.bind_to_port(host.c_str(), port) ? port
                                                               : -1;
    // Binding in httplib also starts listening, which is why WidenBacklog can already find the
    // socket.
    if (bound > 0) WidenBacklog(bound);
    return bound;
}

// Blocks until Stop is called, so Stop has to come from another thread. Bind must have succeeded
// first.
void LeaderboardService::Listen() {
    http_.listen_after_bind();
}

void LeaderboardService::Stop() {
    http_.stop();
}

void LeaderboardService::Routes() {
    // SignIn, Database, Read and Write do not catch StoreError, so a store failure in any of them
    // ends here as a 503. Anything else becomes a 500 without details.
    http_.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
        try {
            std::rethrow_exception(ep);
        } catch (const StoreError&) {
            Refuse(res, 503, "the database is not available; try again later");
        } catch (...) {
            Refuse(res, 500, "internal error");
        }
    });
    // httplib answers a body over the limit with 413 and no content; say why.
    http_.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // httplib also calls this for refusals that the handlers wrote themselves; their bodies
        // must not be replaced.
        if (!res.body.empty()) return;
        if (res.status == 413)
            Refuse(res, 413, "the body is too large");
        else if (res.status == 404)
            Refuse(res, 404, "no such path");
        else if (res.status == 414)
            Refuse(res, 414, "the path is too long");
        else if (res.status == 400)
            Refuse(res, 400, "the request cannot be read (a POST or PUT needs a Content-Length, 0 for none)");
        else
            Refuse(res, res.status, "the request was refused");
    });
    http_.Get("/health", [this](const httplib::Request&, httplib::Response& res) {
        // Caught here and not by the exception handler, so that a failing check still names the
        // kind of store.
        try {
            store_.Ping();
            Answer(res, 200, Json{{"status", "ok"}, {"store", store_.Kind()}});
        } catch (const StoreError&) {
            Answer(res, 503, Json{{"status", "store unavailable"}, {"store", store_.Kind()}});
        }
    });
    http_.Post("/auth/anonymous",
               [this](const httplib::Request& req, httplib::Response& res) { SignIn(req, res); });
    http_.Get("/db/.*", [this](const httplib::Request& req, httplib::Response& res) { Database(req, res); });
    http_.Put("/db/.*", [this](const httplib::Request& req, httplib::Response& res) { Database(req, res); });
}

void LeaderboardService::SignIn(const httplib::Request& req, httplib::Response& res) {
    // A request refused by the general limit never reaches the sign-in limit.
    if (!byAddress_.Allow(req.remote_addr) || !signIns_.Allow(req.remote_addr))
        return Refuse(res, 429, "too many sign-ins from this address; try again later");
    const std::string uid = NewUserId();
    const std::string token = RandomHex(32);
    // The store receives only the hash, so this answer is the client's one chance to learn the
    // token. The user is stored first; if that throws, no token is handed out.
    store_.CreateUser(uid, TokenHash(token));
    Answer(res, 201, Json{{"uid", uid}, {"token", token}});
}

void LeaderboardService::Database(const httplib::Request& req, httplib::Response& res) {
    if (!byAddress_.Allow(req.remote_addr)) return Refuse(res, 429, "too many requests; try again later");
    // The path is already percent-decoded: "%2F" arrives as "/" and is judged like one.
    const std::vector<std::string> parts = SplitAt(req.path.substr(4), '/');
    // "/db/BestTime/15_3_2024/users/abc" gives four pieces once "/db/" is cut off. A slash after
    // "users" gives an empty fourth piece, which IsUserId refuses further down.
    if (parts.size() < 3 || parts.size() > 4 || parts[2] != "users")
        return Refuse(res, 404, "paths are RANKING/BOARD/users or RANKING/BOARD/users/UID");
    const auto ranking = RankingFromName(parts[0]);
    if (!ranking) return Refuse(res, 404, "the rankings are HeighScore, FewestMove and BestTime");
    // Write parses the board name again and uses the result unchecked, so it relies on this test.
    if (!ParseBoardName(parts[1]))
        return Refuse(res, 400,
                      "a board is a day (15_3_2024) or a winning deal (onecard_85_17, threecard_85_17)");
    if (parts.size() == 3) {
        if (req.method != "GET") return Refuse(res, 405, "a ranking is only read; write below a user id");
        return Read(req, res, *ranking, parts[1]);
    }
    if (!IsUserId(parts[3])) return Refuse(res, 400, "a user id is letters and digits");
    // Only GET and PUT are routed here, so what passes this line is a read of one record.
    if (req.method == "PUT") return Write(req, res, *ranking, parts[1], parts[3]);
    if (!req.params.empty()) return Refuse(res, 400, "a record read takes no parameters");
    const auto record = store_.GetRecord(*ranking, parts[1], parts[3]);
    if (!record) return Refuse(res, 404, "no record");
    Answer(res, 200, RecordJson(*record));
}

void LeaderboardService::Read(const httplib::Request& req, httplib::Response& res, Ranking ranking,
                              const std::string& board) {
    RankingQuery query;
    query.ranking = ranking;
    query.board = board;
    // Without parameters a ranking reads as the game shows it: the ten highest scores, the ten
    // fewest moves, the ten best times.
    query.orderBy = ranking == Ranking::HeighScore   ? OrderKey::score
                    : ranking == Ranking::FewestMove ? OrderKey::moves
                                                     : OrderKey::time;
    // Keys are taken in ascending order, so the highest scores are the last ones, while the fewest
    // moves and best times are the first.
    query.last = ranking == Ranking::HeighScore;
    bool limited = false;
    for (const auto& [key, value] : req.params) {
        if (key == "orderBy") {
            const auto order = OrderKeyFromName(value);
            if (!order) return Refuse(res, 400, "orderBy is score, moves or time");
            // Only the key changes, not the direction: HeighScore with orderBy=moves and no limit
            // parameter still reads from the end, which gives the most moves.
            query.orderBy = *order;
        } else if (key == "limitToFirst" || key == "limitToLast") {
            const auto limit = Limit(value, limits_.maxLimit);
            if (!limit)
                return Refuse(res, 400, key + " is a number from 1 to " + std::to_string(limits_.maxLimit));
            // Refuses both the pair and the same limit given twice, so the direction and the count
            // come from one parameter.
            if (limited) return Refuse(res, 400, "one of limitToFirst and limitToLast");
            limited = true;
            query.limit = *limit;
            query.last = key == "limitToLast";
        } else {
            return Refuse(res, 400, "unknown parameter \"" + key + "\"");
        }
    }
    // Starting as an array makes an empty ranking print as [] and not as null.
    Json list = Json::array();
    for (const UserRecord& record : store_.Query(query)) list.push_back(RecordJson(record));
    Answer(res, 200, list);
}

// Checks run from who is asking to what was sent: token, owner, rate, body, then the result
// itself. Nothing is stored until all of them pass. Call it only through Database, which has
// validated the board and the user id.
void LeaderboardService::Write(const httplib::Request& req, httplib::Response& res, Ranking ranking,
                               const std::string& board, const std::string& uid) {
    const auto token = BearerToken(req);
    if (!token) return Refuse(res, 401, "a write needs the sign-in token: Authorization: Bearer TOKEN");
    const auto owner = store_.UserForToken(TokenHash(*token));
    if (!owner) return Refuse(res, 401, "unknown token; sign in again");
    if (*owner != uid) return Refuse(res, 403, "a player writes only its own record");
    // Comes after the owner check, so only requests with the player's own token for its own path
    // reach this limit.
    if (!byToken_.Allow(*owner)) return Refuse(res, 429, "too many writes; try again later");
    auto read = ReadSubmittedRecord(req.body);
    if (auto* error = std::get_if<std::string>(&read)) return Refuse(res, 400, *error);
    SubmittedRecord& submitted = std::get<SubmittedRecord>(read);
    // The body repeats the user id, and the record is stored from the body, so a mismatch would
    // write under another player's id.
    if (submitted.record.uID != uid) return Refuse(res, 400, "\"uID\" must be the user id of the path");
    if (auto problem = CheckResult(deals_, *ParseBoardName(board), submitted.proof, submitted.record))
        return Refuse(res, 422, *problem);
    store_.PutRecord(ranking, board, submitted.record);
    // Echoes the record as submitted, without reading it back; if PutRecord throws, this line is
    // not reached.
    Answer(res, 200, RecordJson(submitted.record));
}

}  // namespace klondike_server
