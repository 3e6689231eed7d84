// klondike-server's API: POST /auth/anonymous, GET and PUT /db/RANKING/BOARD/users[/UID].
#include "services/HostedBoardStore.h"

#include "engine/Log.h"

// Turns each store call into one request on the HTTP client and, when the answer arrives, into one
// call of the caller's callback. The status is tested before the body is parsed: 201 for a new
// account, 200 for reading. Failure reaches the callback as an empty optional or false, not as an
// exception.
HostedBoardStore::HostedBoardStore(const std::string& baseUrl, long timeoutMs)
    : client_(baseUrl, timeoutMs) {}

void HostedBoardStore::SignIn(SignInDone done) {
    client_.Send("POST", "/auth/anonymous", "", {}, [done = std::move(done)](const HttpClient::Response& r) {
        std::optional<Account> account;
        if (r.status == 201) {
            // With exceptions switched off, a malformed body gives a discarded value, which fails
            // the is_object test and so counts as a failed sign-in.
            const auto j = nlohmann::json::parse(r.body, nullptr, false);
            if (j.is_object() && j.contains("uid") && j["uid"].is_string() && j.contains("token") &&
                j["token"].is_string())
                account = Account{j["uid"], j["token"]};
        }
        if (!account)
            engine::Log::Warning("[SignIn] anonymous sign-in failed (" + std::to_string(r.status) + ")");
        // Runs on failure too, with nullopt, so the caller learns of either outcome.
        done(account);
    });
}

void HostedBoardStore::Read(Ranking ranking, const std::string& board, ReadDone done) {
    const std::string path = std::string("/db/") + Path(ranking) + "/" + board + "/users";
    client_.Send("GET", path, "", {}, [done = std::move(done)](const HttpClient::Response& r) {
        std::optional<std::vector<User>> rows;
        if (r.status == 200) {
            const auto j = nlohmann::json::parse(r.body, nullptr, false);
            if (j.is_array()) {
                // An empty array still yields an engaged optional with no rows; nullopt is kept
                // for a read that failed.
                rows.emplace();
                for (const auto& item : j) rows->push_back(User::FromJson(item));
            }
        }
        if (!rows) engine::Log::Error("Error");
        done(std::move(rows));
    });
}

void HostedBoardStore::Write(Ranking ranking, const std::string& board, const Account& account,
                             const User& record, const nlohmann::json& proof, WriteDone done) {
    nlohmann::ordered_json body = record.ToJson();
    // The proof travels in the same object as the record's own fields, under its own key.
    body["proof"] = proof;
    const std::string path = std::string("/db/") + Path(ranking) + "/" + board + "/users/" + account.uid;
    client_.Send("PUT", path, body.dump(),
                 {"Content-Type: application/json", "Authorization: Bearer " + account.token},
                 [done = std::move(done), path](const HttpClient::Response& r) {
                     if (r.status != 200)
                         engine::Log::Warning("[LeaderBoard] write " + path + " refused (" +
                                              std::to_string(r.status) + "): " + r.body);
                     // The callback is optional here: WriteNewScore passes nullptr.
                     if (done) done(r.status == 200);
                 });
}
