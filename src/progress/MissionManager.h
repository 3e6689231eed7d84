// The daily missions and the tiered achievements: their lists, the daily reset, the counting of
// won deals per mode and the collecting of rewards.
//
// The lists start from the game's data file (TextData/missions: texts, targets, tiers, rewards);
// once stored, "TodayMission" and "ArchievementData" replace them. A stored text that cannot be
// read (not JSON, the wrong shape, an achievement without six tiers) is logged and that list
// starts fresh from the data file; the stored text stays until the next write replaces it.
//
// The day boundary is the local clock's (engine::LocalClock): the first check of a day stores the
// day key "today_D_M_Y" and sets every mission back to 0 and uncollected. A clock set back to a
// day already seen resets nothing. The checks run when the table starts, before a win is counted
// and whenever the panel opens, so a win after midnight counts toward the new day.
//
// Collecting writes the record and the experience in one store transaction (the caller adds the
// experience keys to the batch), so a kill right after a collect never pays twice or loses pay.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/Enums.h"
#include "engine/DateTime.h"
#include "engine/PreferenceStore.h"
#include "engine/Singleton.h"
#include "progress/Archievement.h"
#include "progress/Mission.h"

class MissionManager : public engine::Singleton<MissionManager> {
public:
    static constexpr const char* kTodayMissionKey = "TodayMission";
    static constexpr const char* kArchievementKey = "ArchievementData";
    static constexpr const char* kDataPath = "TextData/missions";
    static constexpr const char* kMissionDone = "Congratulation. You have just finished a mission.";
    static constexpr const char* kArchievementDone =
        "Congratulation. You have just finished an Archievement.";
    // Adds the experience of a collected reward to the batch that also stores the record.
    using PayExp = std::function<void(engine::PreferenceStore::Batch&, int reward)>;

    TodayMission todaymisson;
    ArchievementData archievementData;
    // The banner of a finished mission or tier (the popup manager's toast line).
    std::function<void(const std::string&)> showNoti;

    void Start() override;

    // Reads the data file, then the stored lists over it.
    void Load();
    // The daily reset check.
    void GetMission();
    // One won deal of the mode's number: missions 0 to 4, achievements 0 to 2.
    void ProcessMission(int missionID);
    void ProcessArchievement(int archievementID);
    // A won deal of the mode: random, winning and Vegas count their mission and achievement
    // (0, 1, 2), the daily challenge and the level mode their mission only (3, 4).
    void CountWin(Enums::ModePlay mode);
    // The level and level-map achievements read their progress from the player's record.
    void RefreshMirrors();

    bool CanClaim(size_t mission) const;
    bool CanCollect(size_t achievement) const;
    bool AnyCollectable() const;
    // Collects a fulfilled mission or a reached tier: the reward, or 0 when there is nothing to
    // collect (logged "you received reward already" when it was collected before).
    int ClaimMission(size_t mission, const PayExp& pay);
    int CollectArchievement(size_t achievement, const PayExp& pay);

    void UpdateMission();
    void UpdateArchievement();

    static std::string DayKey(const engine::DateTime& day);
    // The achievement's text with its target in place of "{0}".
    static std::string Describe(const Archievement& a);
    // The parsed lists, or nullopt for text that cannot be used.
    static std::optional<TodayMission> ParseMissions(const std::string& text);
    static std::optional<ArchievementData> ParseArchievements(const std::string& text);
    // An achievement's count: the player level (id 3), the level-map progress (id 4) or its own.
    static int MirroredProgress(const Archievement& a);
};
