// The leaderboards served in-process, for a game with no server configured: one SQLite file in
// the data directory holds this device's records and its one local account. The work is done at
// once (a few rows) and its completion waits for the next Pump, so callers see the same order of
// events as with a server.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>

#include "services/BoardStore.h"

struct sqlite3;

class LocalBoardStore : public BoardStore {
public:
    // An unopenable file leaves the store failing every operation (the game plays on).
    explicit LocalBoardStore(const std::filesystem::path& file);
    ~LocalBoardStore() override;
    LocalBoardStore(const LocalBoardStore&) = delete;
    LocalBoardStore& operator=(const LocalBoardStore&) = delete;

    bool IsHosted() const override { return false; }
    void SignIn(SignInDone done) override;
    void Read(Ranking ranking, const std::string& board, ReadDone done) override;
    void Write(Ranking ranking, const std::string& board, const Account& account, const User& record,
               const nlohmann::json& proof, WriteDone done) override;
    void Pump() override;
    int Pending() const override { return static_cast<int>(queue_.size()); }
    bool IsOpen() const { return db_ != nullptr; }

private:
    bool Exec(const char* sql);
    sqlite3* db_ = nullptr;
    std::deque<std::function<void()>> queue_;
};
