// One leaderboard record as it is stored and sent: the member names and their order are the
// record's JSON form ("uID", "username", "score", "time", "moves").
#pragma once

#include <nlohmann/json.hpp>
#include <string>

struct User {
    std::string uID;
    std::string username;
    long long score = 0;
    double time = 0;
    long long moves = 0;

    nlohmann::ordered_json ToJson() const {
        return {{"uID", uID}, {"username", username}, {"score", score}, {"time", time}, {"moves", moves}};
    }
    // Missing or mistyped members keep their defaults.
    static User FromJson(const nlohmann::json& j) {
        User u;
        if (!j.is_object()) return u;
        if (j.contains("uID") && j["uID"].is_string()) u.uID = j["uID"];
        if (j.contains("username") && j["username"].is_string()) u.username = j["username"];
        if (j.contains("score") && j["score"].is_number()) u.score = j["score"].get<long long>();
        if (j.contains("time") && j["time"].is_number()) u.time = j["time"].get<double>();
        if (j.contains("moves") && j["moves"].is_number()) u.moves = j["moves"].get<long long>();
        return u;
    }
};
