// The settings and constants store: the game's named constants, the score and move counters of
// the deal in progress (memory only), and the player's persisted settings and progress, each a
// static getter and setter that reads and writes the preference store on every call (nothing is
// cached, so a value written by the settings screen is what the next reader sees). Nothing else
// reads these preference keys directly.
//
// Bools are stored as the integer 1 or 0 and read as true only for exactly 1; an absent key
// reads as the default listed with each property.
#pragma once

#include <optional>
#include <string>

#include "progress/Streak.h"

class Contains {
public:
    Contains() = delete;

    // Named constants.
    static constexpr const char* GamePlayScene = "GamePlay";
    static constexpr int NumberCards = 52;
    static constexpr int MaximumHolderCards = 7;
    static constexpr int ScoreResultCards = 10;
    static constexpr int ScoreMoveCards = 5;
    static constexpr float DurationFade = 0.4f;
    // Pile spreading steps in world units, used when the screen shape has no entry of its own.
    static constexpr float DistanceSortUnlockedCards = 0.7f;
    static constexpr float DistanceSortLockedCards = 0.3f;
    static constexpr float DistanceSortUnlockedCardsLandScape = 1.2f;
    static constexpr float DistanceSortLockedCardsLandScape = 0.4f;
    static constexpr float DistanceSortHintCards = 0.6f;
    static constexpr float DistanceSortHintCardsLandScape = 1.0f;

    // Run-time values of the deal in progress, lost when the application ends. Score is not
    // clamped here: the score rules own the 0..99999 range and the Vegas exception.
    static inline int Score = 0;
    static inline int Moves = 0;
    // The card slide time (0.2 s); the cards read it through the table's queries.
    static inline float DurationMoving = 0.2f;
    static inline bool isShowmesageChangemode = false;
    static inline bool isCheat = false;
    static inline bool isWriteHosted = true;

    // Persisted settings ("key", default).
    static bool IsSoundOn();  // "IsSoundOn", true
    static void SetIsSoundOn(bool value);
    static bool IsMusicOn();  // "IsMusicOn", true
    static void SetIsMusicOn(bool value);
    static bool IsNoti();  // "IsNoti", true
    static void SetIsNoti(bool value);
    static bool IsTouchEffect();  // "IsTouchEffect", true
    static void SetIsTouchEffect(bool value);
    static bool IsTimeMode();  // "TimeMode", true
    static void SetIsTimeMode(bool value);
    static bool IsvegasCumulative();  // "IsvegasCumulative", false
    static void SetIsvegasCumulative(bool value);
    // 0 portrait, 1 landscape, anything else follows the device.
    static int Orient();  // "Orient", 0
    static void SetOrient(int value);
    static bool IsRightHanded();  // "RightHanded", true
    static void SetIsRightHanded(bool value);
    static bool IsUndo();  // "canUndo", true
    static void SetIsUndo(bool value);
    static bool IscanHint();  // "IscanHint", true
    static void SetIscanHint(bool value);
    static bool IscanOneTouch();  // "IscanOneTouch", true
    static void SetIscanOneTouch(bool value);
    static bool Is3Card();  // "Is3Card", false
    static void SetIs3Card(bool value);
    static bool IsNomoveAlert();  // "IsNomoveAlert", true
    static void SetIsNomoveAlert(bool value);
    static bool IsAutoComplete();  // "IsAutoComplete", true
    static void SetIsAutoComplete(bool value);
    static bool IsWinAnimation();  // "IsWinAnimation", true
    static void SetIsWinAnimation(bool value);
    static bool IsCardSport();  // "IsCardSport", true
    static void SetIsCardSport(bool value);
    // Off by default: it shortens every motion of the game, which a player asks for.
    static bool IsReduceAnimation();  // "IsReduceAnimation", false
    static void SetIsReduceAnimation(bool value);
    // A released card that no drop box takes goes to the legal place it overlaps most.
    static bool IsForgivingDrop();  // "IsForgivingDrop", false
    static void SetIsForgivingDrop(bool value);

    // Persisted progress and choices.
    static int CardFaceID();  // "CardFaceID", 0
    static void SetCardFaceID(int value);
    static int CardBackID();  // "CardBackID", 0
    static void SetCardBackID(int value);
    static int ThemeID();  // "ThemeID", 0
    static void SetThemeID(int value);
    static int Level();  // "CurentLevel" (one r, as stored), 1
    static void SetLevel(int value);
    static int CurrentExp();  // "CurrentExp", 1
    static void SetCurrentExp(int value);
    static int CurrentMap();  // "CurrentMap", 1
    static void SetCurrentMap(int value);
    static int GamePlayTime();  // "GamePlayTime", 0
    static void SetGamePlayTime(int value);

    // The adaptive win-rate target in percent ("CurrentWinrate"); nullopt while none is stored
    // (its default depends on the level, which Helper::GetCurrentWinrate knows).
    static std::optional<int> CurrentWinrate();
    static void SetCurrentWinrate(int value);
    // The level chosen on the level map ("LevelChoose", 1) and the day chosen in the daily
    // calendar ("TimeChoose", "" for none; "yyyy-MM-dd").
    static int LevelChoose();
    static void SetLevelChoose(int value);
    static std::string TimeChoose();
    static void SetTimeChoose(const std::string& value);
    // The name of the last winning deal ("lastDealWin", ""), e.g. "onecard_85_17".
    static std::string lastDealWin();
    static void SetlastDealWin(const std::string& value);
    // The record of the deal started last as JSON text ("SaveState", "" for none).
    static std::string SaveState();
    static void SetSaveState(const std::string& value);

    // "StreakData", JSON text. Every read returns a fresh record: all counts 0, overwritten by
    // the stored text's fields when there is any. Text that is not a JSON object also yields
    // zeros, with a log line; the stored text is left as it is, so nothing is lost by reading.
    static Streak UserStreak();
    static void SetUserStreak(const Streak& value);

    // --- Claimed theme items ---
    // A theme pack claimed once: "UnlockItemThemeParkage" + its pack id in decimal; a single item:
    // "UnlockItem" + its kind ("CardFace", "CardBack", "CardBackGround") + its slot id. The stored
    // value is the id in decimal; a claim is never removed.
    static std::string ThemePackClaimKey(int themPackID);
    static std::string ItemClaimKey(const std::string& kind, int cardSlotID);
    static bool IsClaimed(const std::string& key);
    static void Claim(const std::string& key, int id);

    // --- Statistics streaks and experience ---
    // "winstreak_" followed by the statistics index (0 one-card, 1 three-card, 2 Vegas): the
    // current run of wins in that mode, 0 by default. A negative stored count reads as 0.
    static std::string WinStreakKey(int type);
    static int WinStreak(int type);
    static void SetWinStreak(int type, int value);
    // The level ("CurentLevel") and the experience within it ("CurrentExp") written in one
    // transaction, so a kill never keeps the surplus of a level-up without the new level.
    static bool SetLevelAndExp(int level, int exp);
};
