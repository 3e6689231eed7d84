// The leaderboards and the sign-in on klondike-server, through HttpClient.
#pragma once

#include <memory>

#include "services/BoardStore.h"
#include "services/HttpClient.h"

// Implements the board store over a single HTTP client that carries the sign-in, the reads and the
// writes. Callbacks depend on Pump being called regularly, which HostedLeaderBoard does in its
// Update.
class HostedBoardStore : public BoardStore {
public:
    explicit HostedBoardStore(const std::string& baseUrl, long timeoutMs = 5000);

    bool IsHosted() const override { return true; }
    void SignIn(SignInDone done) override;
    void Read(Ranking ranking, const std::string& board, ReadDone done) override;
    void Write(Ranking ranking, const std::string& board, const Account& account, const User& record,
               const nlohmann::json& proof, WriteDone done) override;
    void Pump() override { client_.Pump(); }
    // The count comes from the client, so the store keeps no request state of its own.
    int Pending() const override { return client_.Pending(); }
    const std::string& BaseUrl() const { return client_.BaseUrl(); }

private:
    HttpClient client_;
};
