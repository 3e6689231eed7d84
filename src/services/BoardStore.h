// Where the leaderboards and the sign-in are served from: klondike-server (HostedBoardStore) or
// the in-process SQLite store (LocalBoardStore). Every operation answers later, through a
// completion run by Pump on the game thread, never inside the call and never on another thread.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "services/User.h"

class BoardStore {
public:
    enum class Ranking { Score = 0, Moves = 1, Time = 2 };
    struct Account {
        std::string uid;
        std::string token;
    };
    using SignInDone = std::function<void(std::optional<Account>)>;
    // nullopt: the read failed; an empty list: the ranking has no records.
    using ReadDone = std::function<void(std::optional<std::vector<User>>)>;
    using WriteDone = std::function<void(bool)>;

    virtual ~BoardStore() = default;
    virtual bool IsHosted() const = 0;
    virtual void SignIn(SignInDone done) = 0;
    // The ranking's top ten: the highest scores, the fewest moves, the shortest times.
    virtual void Read(Ranking ranking, const std::string& board, ReadDone done) = 0;
    // Replaces the account's record in the ranking. `proof` is the winning move list the server
    // replays ({"deal","draw","steps"}); the local store keeps no proof.
    virtual void Write(Ranking ranking, const std::string& board, const Account& account, const User& record,
                       const nlohmann::json& proof, WriteDone done) = 0;
    // Runs the completions that have arrived (game thread, once a frame).
    virtual void Pump() = 0;
    // Operations still waiting for their answer.
    virtual int Pending() const = 0;

    static const char* Path(Ranking ranking) {
        switch (ranking) {
            case Ranking::Score:
                return "HeighScore";
            case Ranking::Moves:
                return "FewestMove";
            case Ranking::Time:
                return "BestTime";
        }
        return "HeighScore";
    }
};
