// The statistics records, the current streaks and the chart's recent results, read defensively
// and written one transaction per result.
#include "progress/DataSystem.h"

#include <cstdint>
#include <optional>

#include "core/TableEvents.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "progress/Contains.h"

namespace {

// Record and RecentResults return references, so an index outside the modes needs an object that
// outlives the call. This empty record and the empty list below serve for that.
const UserStaticInfor kNoRecord{};
const std::vector<RecentResult> kNoResults;

// A whole percentage, rounded down: 2 wins in 3 deals give 200 / 3 = 66. The product is taken in
// 64 bits because a 32-bit one would overflow from about 21.5 million wins on. The caller must
// rule out a gameplay of 0 first.
int Rate(const UserStaticInfor& r) {
    return static_cast<int>(static_cast<int64_t>(r.winCount) * 100 / r.gameplay);
}

// A stored record is taken only whole: an object with every field a 32-bit integer, the counts
// and the best figures not negative, the rate a percentage. The high score may be negative
// (Vegas).
std::optional<UserStaticInfor> ParseRecord(const engine::Json& json, std::string& why) {
    if (!json.is_object()) {
        why = "not an object";
        return std::nullopt;
    }
    UserStaticInfor record;
    struct Field {
        const char* name;
        int32_t* value;
        int32_t min, max;
    };
    constexpr int32_t kMax = INT32_MAX;
    const Field fields[] = {
        {"gameplay", &record.gameplay, 0, kMax},
        {"wintRate", &record.wintRate, 0, 100},
        {"fastestTime", &record.fastestTime, 0, kMax},
        {"fewestMoves", &record.fewestMoves, 0, kMax},
        {"heighScore", &record.heighScore, INT32_MIN, kMax},
        {"winCount", &record.winCount, 0, kMax},
        {"winstreak", &record.winstreak, 0, kMax},
    };
    // The first field that fails ends the check and names itself in why, which the caller logs.
    // Values are read straight into record, but a half-filled one is dropped because record is
    // returned only after the whole table has passed.
    for (const Field& f : fields) {
        const auto it = json.find(f.name);
        if (it == json.end()) {
            why = std::string("no '") + f.name + "'";
            return std::nullopt;
        }
        if (!engine::json_detail::ReadInteger(*it, *f.value)) {
            why = std::string("'") + f.name + "' is not a 32-bit integer";
            return std::nullopt;
        }
        if (*f.value < f.min || *f.value > f.max) {
            why = std::string("'") + f.name + "' is out of range";
            return std::nullopt;
        }
    }
    return record;
}

// Both members must be present with the right type, and a negative time is refused. No reason is
// handed back, since one bad item makes LoadRecent drop the whole list of its mode.
std::optional<RecentResult> ParseResult(const engine::Json& json) {
    if (!json.is_object()) return std::nullopt;
    const auto won = json.find("won");
    const auto time = json.find("time");
    if (won == json.end() || !won->is_boolean() || time == json.end()) return std::nullopt;
    RecentResult result;
    result.won = won->get<bool>();
    if (!engine::json_detail::ReadInteger(*time, result.time) || result.time < 0) return std::nullopt;
    return result;
}

}  // namespace

void DataSystem::Awake() {
    Singleton::Awake();
    // An object that is not the registered instance stops here. If it listened too, one tap on the
    // stock would be counted by both objects.
    if (!IsInstance()) return;
    LoadUserInfor();
    connections_ += TableEvents::Listen(&TableEvents::dealCounted, [this](int type) { AddNewDeal(type); });
    connections_ += TableEvents::Listen(&TableEvents::dealStarted, [this] { OnNewDeal(); });
}

void DataSystem::OnDestroy() {
    // The listeners capture this, so they are disconnected before the object is taken down.
    connections_.Clear();
    Singleton::OnDestroy();
}

void DataSystem::LoadUserInfor() {
    LoadRecent();
    const std::string text = engine::Prefs::GetString(kUserStaticticKey, "");
    if (text.empty()) {
        SaveUrserInfor();
        return;
    }
    // Parsing fills a separate list that starts as fresh records, so a mode that is damaged or
    // absent from the text simply keeps its fresh one. Two stored records, for instance, leave
    // VEGAS at zero.
    std::vector<UserStaticInfor> loaded(kModes);
    const std::optional<engine::Json> json = engine::ParseJson(text);
    if (!json || !json->is_array()) {
        engine::Log::Warning(
            "[DataSystem] UserStatictic is not a list of records, reading fresh statistics: " +
            text.substr(0, 80));
        listInfor = loaded;
        return;
    }
    // A wrong count is only logged. The loop below reads as many records as both sides have, and
    // surplus ones are left out of the next write.
    if (json->size() != kModes)
        engine::Log::Warning("[DataSystem] UserStatictic holds " + std::to_string(json->size()) +
                             " records, not " + std::to_string(kModes));
    for (int i = 0; i < kModes && i < static_cast<int>(json->size()); ++i) {
        std::string why;
        if (std::optional<UserStaticInfor> record = ParseRecord((*json)[i], why))
            loaded[i] = *record;
        else
            engine::Log::Warning("[DataSystem] the " + std::string(kModeCaptions[i]) +
                                 " statistics are damaged (" + why + "), reading them as fresh");
    }
    listInfor = loaded;
}

bool DataSystem::SaveUrserInfor() {
    return engine::Prefs::SetString(kUserStaticticKey, engine::ToJsonText(listInfor));
}

void DataSystem::AddNewDeal(int type) {
    if (!Valid(type, "AddNewDeal")) return;
    CountPlayed(type);
    SaveUrserInfor();
}

void DataSystem::CountPlayed(int type) {
    // Set here rather than in the callers, so a deal counted by the stock tap is not counted a
    // second time when Finish1Round runs.
    countedThisDeal_[type] = true;
    UserStaticInfor& r = listInfor[type];
    r.gameplay += 1;
    if (r.gameplay != 0) r.wintRate = Rate(r);
}

void DataSystem::Finish1Round(int type, int score, int time, int move) {
    if (!Valid(type, "Finish1Round")) return;
    // A win without the stock tap is counted as played first. With 4 played and 2 won, it leads to
    // 5 played and 3 won, a rate of 60.
    if (!countedThisDeal_[type]) CountPlayed(type);
    UserStaticInfor& r = listInfor[type];
    r.winCount += 1;
    // A time of 0 is not taken as a record, because 0 in the record means none yet. The fewest
    // moves follow the same rule.
    if (time != 0 && (r.fastestTime == 0 || time <= r.fastestTime)) r.fastestTime = time;
    // 0 means no record yet, so the first non-zero score is taken even when it is negative.
    if (score != 0 && (r.heighScore == 0 || score >= r.heighScore)) r.heighScore = score;
    if (move != 0 && (r.fewestMoves == 0 || move <= r.fewestMoves)) r.fewestMoves = move;
    if (r.gameplay != 0) r.wintRate = Rate(r);
    // The stored streak does not yet include this win; the batch below writes the raised value. If
    // a run of 7 was erased, the next two wins give current 8 and 9 while the best streak becomes
    // 1 and then 2.
    const int current = CurrentStreak(type) + 1;
    // One step at a time: after an erase the best streak counts the wins since the erase while
    // the current run goes on.
    if (current > r.winstreak) r.winstreak += 1;
    AddRecent(type, {true, time});

    engine::PreferenceStore::Batch batch;
    batch.SetString(kUserStaticticKey, engine::ToJsonText(listInfor))
        .SetInt(Contains::WinStreakKey(type), current)
        .SetString(kRecentResultsKey, RecentText());
    engine::Prefs::Apply(batch);
}

// A loss touches neither gameplay nor the win rate, so the records are left out of this batch. The
// chart gets an entry with time 0.
void DataSystem::LooseRound(int type) {
    if (!Valid(type, "LooseRound")) return;
    AddRecent(type, {false, 0});
    engine::PreferenceStore::Batch batch;
    batch.SetInt(Contains::WinStreakKey(type), 0).SetString(kRecentResultsKey, RecentText());
    engine::Prefs::Apply(batch);
}

void DataSystem::EraseStatictic(int currentID) {
    if (!Valid(currentID, "EraseStatictic")) return;
    listInfor[currentID] = UserStaticInfor{};
    // The deal on the table counts again when it is won: the erased record holds no deal.
    countedThisDeal_[currentID] = false;
    // The chart goes with the figures it illustrates; the current streak stays.
    recent_[currentID].clear();
    engine::PreferenceStore::Batch batch;
    batch.SetString(kUserStaticticKey, engine::ToJsonText(listInfor))
        .SetString(kRecentResultsKey, RecentText());
    engine::Prefs::Apply(batch);
}

void DataSystem::OnNewDeal() {
    // Clears the flags of all modes, since the event does not say which mode the new deal belongs
    // to. Without this, a later win without the tap would not be counted as played.
    countedThisDeal_.fill(false);
}

const UserStaticInfor& DataSystem::Record(int type) const {
    return IsMode(type) ? listInfor[type] : kNoRecord;
}

int DataSystem::CurrentStreak(int type) {
    return Contains::WinStreak(type);
}

const std::vector<RecentResult>& DataSystem::RecentResults(int type) const {
    return IsMode(type) ? recent_[type] : kNoResults;
}

bool DataSystem::Valid(int type, const char* caller) const {
    // The list's length is checked as well as the index, because listInfor is public and could
    // have been replaced by a shorter one. The methods that change a mode's record call this
    // before indexing.
    if (IsMode(type) && static_cast<int>(listInfor.size()) >= kModes) return true;
    engine::Log::Error(std::string("[DataSystem] ") + caller + ": no statistics mode " +
                       std::to_string(type));
    return false;
}

void DataSystem::AddRecent(int type, RecentResult result) {
    std::vector<RecentResult>& list = recent_[type];
    list.push_back(result);
    // Drops the oldest entries from the front: with 31 results, the range from begin to end - 30
    // holds exactly one.
    if (static_cast<int>(list.size()) > kRecentResults) list.erase(list.begin(), list.end() - kRecentResults);
}

std::string DataSystem::RecentText() const {
    // One inner list per mode, in mode order, which is the shape LoadRecent expects back.
    return engine::ToJsonText(std::vector<std::vector<RecentResult>>(recent_.begin(), recent_.end()));
}

void DataSystem::LoadRecent() {
    // Emptied first, so that a mode found damaged or missing below ends up empty instead of
    // keeping results from an earlier load.
    for (auto& list : recent_) list.clear();
    const std::string text = engine::Prefs::GetString(kRecentResultsKey, "");
    if (text.empty()) return;
    const std::optional<engine::Json> json = engine::ParseJson(text);
    if (!json || !json->is_array()) {
        engine::Log::Warning("[DataSystem] RecentResults is not a list per mode, the chart starts empty: " +
                             text.substr(0, 80));
        return;
    }
    for (int i = 0; i < kModes && i < static_cast<int>(json->size()); ++i) {
        const engine::Json& mode = (*json)[i];
        std::vector<RecentResult> list;
        bool damaged = !mode.is_array();
        if (!damaged)
            for (const engine::Json& item : mode) {
                std::optional<RecentResult> result = ParseResult(item);
                if (!result) {
                    damaged = true;
                    break;
                }
                list.push_back(*result);
            }
        if (damaged) {
            engine::Log::Warning("[DataSystem] the " + std::string(kModeCaptions[i]) +
                                 " recent results are damaged, the chart starts empty");
            // Only this mode loses its results; the others are still read.
            continue;
        }
        // A stored list longer than the limit keeps its newest entries, as AddRecent does.
        if (static_cast<int>(list.size()) > kRecentResults)
            list.erase(list.begin(), list.end() - kRecentResults);
        recent_[i] = std::move(list);
    }
}
