// The daily missions and the achievements: loading, the daily reset, counting and collecting.
#include "progress/MissionManager.h"

#include <algorithm>

#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "progress/Contains.h"

namespace {

// An achievement's tiers are indexed by its collected count; a record without six tiers, or
// with a count outside 0..6, would index past them.
// A list member of the stored text whose every entry is a record.
bool ListOfRecords(const engine::Json& json, const char* member) {
    // The order of the tests matters: the member is looked up only in an object and read only once
    // it is known to exist. An empty list passes.
    if (!json.is_object() || !json.contains(member) || !json[member].is_array()) return false;
    for (const engine::Json& entry : json[member])
        if (!entry.is_object()) return false;
    return true;
}

// A count equal to kTiers is allowed and means that every tier has been collected. Code that
// indexes requres must therefore cap the count, as ProcessArchievement does.
bool Usable(const Archievement& a) {
    return static_cast<int>(a.requres.size()) == Archievement::kTiers && a.currentArchievement >= 0 &&
           a.currentArchievement <= Archievement::kTiers;
}

}  // namespace

std::optional<TodayMission> MissionManager::ParseMissions(const std::string& text) {
    const std::optional<engine::Json> json = engine::ParseJson(text);
    if (!json || !ListOfRecords(*json, "mission")) return std::nullopt;
    std::optional<TodayMission> missions = engine::FromJson<TodayMission>(*json);
    // The converted list must be as long as the stored one, so a set that lost entries in
    // conversion is refused as a whole.
    if (!missions || missions->mission.size() != (*json)["mission"].size()) return std::nullopt;
    return missions;
}

std::optional<ArchievementData> MissionManager::ParseArchievements(const std::string& text) {
    const std::optional<engine::Json> json = engine::ParseJson(text);
    if (!json || !ListOfRecords(*json, "achievements")) return std::nullopt;
    std::optional<ArchievementData> data = engine::FromJson<ArchievementData>(*json);
    if (!data || data->achievements.size() != (*json)["achievements"].size()) return std::nullopt;
    // One unusable achievement rejects the entire list, so the rest of the class can rely on the
    // tier count and range without checking again.
    for (const Archievement& a : data->achievements)
        if (!Usable(a)) return std::nullopt;
    return data;
}

void MissionManager::Start() {
    // The lists must be loaded before the day check, which resets and stores whatever set is in
    // memory.
    Load();
    GetMission();
}

void MissionManager::Load() {
    todaymisson = {};
    archievementData = {};
    if (const std::optional<std::string> text = engine::Resources::LoadText(kDataPath)) {
        // The one data text holds both lists, but each is parsed on its own, so a failure in one
        // does not cost the other.
        if (std::optional<TodayMission> m = ParseMissions(*text)) todaymisson = *m;
        if (std::optional<ArchievementData> a = ParseArchievements(*text)) archievementData = *a;
    } else {
        engine::Log::Warning(std::string("[MissionManager] no mission data at ") + kDataPath);
    }
    const std::string missions = engine::Prefs::GetString(kTodayMissionKey, "");
    if (!missions.empty()) {
        // A readable stored list replaces the data file's list whole; nothing is merged. When
        // parsing fails, the list from the data file simply stays in place.
        if (std::optional<TodayMission> m = ParseMissions(missions))
            todaymisson = *m;
        else
            engine::Log::Warning("[MissionManager] TodayMission cannot be read, using a fresh set: " +
                                 missions.substr(0, 80));
    }
    const std::string achievements = engine::Prefs::GetString(kArchievementKey, "");
    if (!achievements.empty()) {
        if (std::optional<ArchievementData> a = ParseArchievements(achievements))
            archievementData = *a;
        else
            engine::Log::Warning("[MissionManager] ArchievementData cannot be read, using a fresh set: " +
                                 achievements.substr(0, 80));
    }
}

// The numbers are not padded: 5 March 2024 gives "today_5_3_2024". A change of this format would
// make the current day look new and reset its missions.
std::string MissionManager::DayKey(const engine::DateTime& day) {
    return "today_" + std::to_string(day.Day()) + "_" + std::to_string(day.Month()) + "_" +
           std::to_string(day.Year());
}

void MissionManager::GetMission() {
    const std::string key = DayKey(engine::LocalClock::Now());
    // Only the presence of the key marks the day as seen; its value is not looked at here.
    if (engine::Prefs::HasKey(key)) return;
    todaymisson.ResetMission();
    // The day key and the reset set are one record: both are stored or neither.
    engine::PreferenceStore::Batch batch;
    batch.SetInt(key, engine::Random::Range(0, 5))
        .SetString(kTodayMissionKey, engine::ToJsonText(todaymisson));
    engine::Prefs::Apply(batch);
}

void MissionManager::ProcessMission(int missionID) {
    // The day check comes first. Run after the counting, it would wipe the first win of a new day.
    GetMission();
    for (Mission& m : todaymisson.mission) {
        // A mission at its target or already collected is skipped, so the count stops there and
        // the banner shows once. With require 3, the third win raises it and a fourth changes
        // nothing.
        if (m.id != missionID || m.isRerawd || m.current >= m.require) continue;
        m.current += 1;
        if (m.current == m.require && showNoti) showNoti(kMissionDone);
    }
    UpdateMission();
}

void MissionManager::ProcessArchievement(int archievementID) {
    engine::Log::Info("process mission" + std::to_string(archievementID));
    for (Archievement& a : archievementData.achievements) {
        if (a.id != archievementID) continue;
        a.progress += 1;
        // Progress keeps growing past a target, and the equality test makes the banner appear only
        // on the win that reaches it. The index is capped because the count is 6 once all tiers
        // are collected, one past the last entry.
        if (a.progress == a.requres[std::min(a.currentArchievement, Archievement::kTiers - 1)] && showNoti)
            showNoti(kArchievementDone);
    }
    UpdateArchievement();
}

void MissionManager::CountWin(Enums::ModePlay mode) {
    int number = -1;
    switch (mode) {
        case Enums::ModePlay::RandomMode:
            number = 0;
            break;
        case Enums::ModePlay::WiningMode:
            number = 1;
            break;
        case Enums::ModePlay::VegasMode:
            number = 2;
            break;
        case Enums::ModePlay::Daily:
            number = 3;
            break;
        case Enums::ModePlay::Level:
            number = 4;
            break;
        default:
            return;
    }
    ProcessMission(number);
    // Achievements 3 and 4 take their progress from the level and the map, not from wins, so the
    // daily and level modes must not be counted under those numbers.
    if (number <= 2) ProcessArchievement(number);
}

int MissionManager::MirroredProgress(const Archievement& a) {
    if (a.id == 3) return Contains::Level();
    if (a.id == 4) return Contains::CurrentMap();
    return a.progress;
}

void MissionManager::RefreshMirrors() {
    // Fully collected achievements keep their last figure. The change is made in memory only and
    // reaches the store with the next write of the list.
    for (Archievement& a : archievementData.achievements)
        if (!a.AllCollected()) a.progress = MirroredProgress(a);
}

bool MissionManager::CanClaim(size_t mission) const {
    if (mission >= todaymisson.mission.size()) return false;
    const Mission& m = todaymisson.mission[mission];
    return !m.isRerawd && m.current >= m.require;
}

bool MissionManager::CanCollect(size_t achievement) const {
    if (achievement >= archievementData.achievements.size()) return false;
    const Archievement& a = archievementData.achievements[achievement];
    // The live figure is compared rather than the stored progress, so the answer is right even
    // when RefreshMirrors has not run.
    return !a.AllCollected() && MirroredProgress(a) >= a.Target();
}

bool MissionManager::AnyCollectable() const {
    for (size_t i = 0; i < todaymisson.mission.size(); ++i)
        if (CanClaim(i)) return true;
    for (size_t i = 0; i < archievementData.achievements.size(); ++i)
        if (CanCollect(i)) return true;
    return false;
}

int MissionManager::ClaimMission(size_t mission, const PayExp& pay) {
    if (mission >= todaymisson.mission.size()) return 0;
    Mission& m = todaymisson.mission[mission];
    if (m.isRerawd) {
        engine::Log::Info("you received reward already");
        return 0;
    }
    if (m.current < m.require) return 0;
    // Marked as collected before the list is turned into text, so the batch stores the mark
    // together with the experience that pay adds. An empty pay stores the mark alone.
    m.isRerawd = true;
    engine::PreferenceStore::Batch batch;
    batch.SetString(kTodayMissionKey, engine::ToJsonText(todaymisson));
    if (pay) pay(batch, m.reward);
    engine::Prefs::Apply(batch);
    return m.reward;
}

int MissionManager::CollectArchievement(size_t achievement, const PayExp& pay) {
    if (achievement >= archievementData.achievements.size()) return 0;
    Archievement& a = archievementData.achievements[achievement];
    if (a.AllCollected()) {
        engine::Log::Info("you received reward already");
        return 0;
    }
    if (!CanCollect(achievement)) return 0;
    // The live figure is copied in before the text is made, so the stored progress matches what
    // allowed the collect.
    a.progress = MirroredProgress(a);
    // One call collects one tier. If the progress also meets the next target, a further call is
    // needed, and each tier pays the same reward.
    a.currentArchievement += 1;
    engine::PreferenceStore::Batch batch;
    batch.SetString(kArchievementKey, engine::ToJsonText(archievementData));
    if (pay) pay(batch, a.reward);
    engine::Prefs::Apply(batch);
    return a.reward;
}

void MissionManager::UpdateMission() {
    engine::Prefs::SetString(kTodayMissionKey, engine::ToJsonText(todaymisson));
}

void MissionManager::UpdateArchievement() {
    engine::Prefs::SetString(kArchievementKey, engine::ToJsonText(archievementData));
}

std::string MissionManager::Describe(const Archievement& a) {
    std::string text = a.descriptions;
    // Works on a copy, so the template in the list keeps its placeholder for the next tier. Only
    // the first "{0}" is replaced, and a text without one is returned unchanged.
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(a.Target()));
    return text;
}
