// Reads and writes of the persisted settings through the preference store. The keys are the
// stored names and never change (note "CurentLevel" and "canUndo").
#include "progress/Contains.h"

#include <limits>
#include <string>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace {

// The default goes through the same comparison with 1 as a stored value, so it only matters while
// the key is absent. A key holding 0 or 2 reads as false even where the default is true.
bool GetBool(const char* key, bool defaultValue) {
    return engine::Prefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void SetBool(const char* key, bool value) {
    engine::Prefs::SetInt(key, value ? 1 : 0);
}

constexpr const char* kStreakKey = "StreakData";
constexpr const char* kWinrateKey = "CurrentWinrate";

}  // namespace

// Name is pasted into both definitions, so IsTimeMode yields IsTimeMode and SetIsTimeMode, which
// must match the declarations in the class. Key is a separate argument because several stored
// names differ from the property, as "TimeMode" does here; renaming a property must leave its key
// alone or the saved setting is lost.
#define KLONDIKE_CONTAINS_BOOL(Name, Key, Default) \
    bool Contains::Name() {                        \
        return GetBool(Key, Default);              \
    }                                              \
    void Contains::Set##Name(bool value) {         \
        SetBool(Key, value);                       \
    }

// Unlike the bool pair, the stored number is passed through unchecked in both directions, so
// callers have to cope with values outside the range they expect.
#define KLONDIKE_CONTAINS_INT(Name, Key, Default)   \
    int Contains::Name() {                          \
        return engine::Prefs::GetInt(Key, Default); \
    }                                               \
    void Contains::Set##Name(int value) {           \
        engine::Prefs::SetInt(Key, value);          \
    }

// There is no default argument: an absent key and a stored empty text both read as "", and callers
// cannot tell them apart.
#define KLONDIKE_CONTAINS_STRING(Name, Key)              \
    std::string Contains::Name() {                       \
        return engine::Prefs::GetString(Key, "");        \
    }                                                    \
    void Contains::Set##Name(const std::string& value) { \
        engine::Prefs::SetString(Key, value);            \
    }

KLONDIKE_CONTAINS_BOOL(IsSoundOn, "IsSoundOn", true)
KLONDIKE_CONTAINS_BOOL(IsMusicOn, "IsMusicOn", true)
KLONDIKE_CONTAINS_BOOL(IsNoti, "IsNoti", true)
KLONDIKE_CONTAINS_BOOL(IsTouchEffect, "IsTouchEffect", true)
KLONDIKE_CONTAINS_BOOL(IsTimeMode, "TimeMode", true)
KLONDIKE_CONTAINS_BOOL(IsvegasCumulative, "IsvegasCumulative", false)
KLONDIKE_CONTAINS_INT(Orient, "Orient", 0)
KLONDIKE_CONTAINS_BOOL(IsRightHanded, "RightHanded", true)
KLONDIKE_CONTAINS_BOOL(IsUndo, "canUndo", true)
KLONDIKE_CONTAINS_BOOL(IscanHint, "IscanHint", true)
KLONDIKE_CONTAINS_BOOL(IscanOneTouch, "IscanOneTouch", true)
KLONDIKE_CONTAINS_BOOL(Is3Card, "Is3Card", false)
KLONDIKE_CONTAINS_BOOL(IsNomoveAlert, "IsNomoveAlert", true)
KLONDIKE_CONTAINS_BOOL(IsAutoComplete, "IsAutoComplete", true)
KLONDIKE_CONTAINS_BOOL(IsWinAnimation, "IsWinAnimation", true)
KLONDIKE_CONTAINS_BOOL(IsCardSport, "IsCardSport", true)
KLONDIKE_CONTAINS_BOOL(IsReduceAnimation, "IsReduceAnimation", false)
KLONDIKE_CONTAINS_BOOL(IsForgivingDrop, "IsForgivingDrop", false)

KLONDIKE_CONTAINS_INT(CardFaceID, "CardFaceID", 0)
KLONDIKE_CONTAINS_INT(CardBackID, "CardBackID", 0)
KLONDIKE_CONTAINS_INT(ThemeID, "ThemeID", 0)
KLONDIKE_CONTAINS_INT(Level, "CurentLevel", 1)
KLONDIKE_CONTAINS_INT(CurrentExp, "CurrentExp", 1)
KLONDIKE_CONTAINS_INT(CurrentMap, "CurrentMap", 1)
KLONDIKE_CONTAINS_INT(GamePlayTime, "GamePlayTime", 0)
KLONDIKE_CONTAINS_INT(LevelChoose, "LevelChoose", 1)
KLONDIKE_CONTAINS_STRING(TimeChoose, "TimeChoose")
KLONDIKE_CONTAINS_STRING(lastDealWin, "lastDealWin")
KLONDIKE_CONTAINS_STRING(SaveState, "SaveState")

#undef KLONDIKE_CONTAINS_STRING
#undef KLONDIKE_CONTAINS_BOOL
#undef KLONDIKE_CONTAINS_INT

std::optional<int> Contains::CurrentWinrate() {
    // Absent, or a value of another type under the key: no target stored.
    constexpr int kNone = std::numeric_limits<int>::min();
    // The lowest int serves as the marker for absence, so that 0 and every other number remain
    // readable as real targets.
    const int stored = engine::Prefs::GetInt(kWinrateKey, kNone);
    if (stored == kNone) return std::nullopt;
    return stored;
}

void Contains::SetCurrentWinrate(int value) {
    engine::Prefs::SetInt(kWinrateKey, value);
}

Streak Contains::UserStreak() {
    // Fields that the stored text does not mention keep the counts this fresh record starts with.
    Streak record;
    const std::string text = engine::Prefs::GetString(kStreakKey, "");
    if (text.empty()) return record;
    // Damaged text is only reported, never rewritten here: the next win or loss writes a fresh
    // record over it, and until then the text stays for anyone looking into the store.
    if (!engine::OverwriteFromJsonText(text, record)) {
        engine::Log::Warning("[Contains] StreakData is not a streak record, reading all counts as 0: " +
                             text.substr(0, 80));
        // A new record is returned instead of the local one, so that nothing a failed read may
        // have put into it reaches the caller.
        return Streak{};
    }
    return record;
}

void Contains::SetUserStreak(const Streak& value) {
    engine::Prefs::SetString(kStreakKey, engine::ToJsonText(value));
}

// --- Statistics streaks and experience ---

std::string Contains::WinStreakKey(int type) {
    return "winstreak_" + std::to_string(type);
}

int Contains::WinStreak(int type) {
    const int value = engine::Prefs::GetInt(WinStreakKey(type), 0);
    // Zero is a valid run and passes without a log line. A negative count, say -3, is logged and
    // read as 0 on every call, because the getter leaves the stored number in place until
    // SetWinStreak replaces it.
    if (value >= 0) return value;
    engine::Log::Warning("[Contains] " + WinStreakKey(type) + " holds " + std::to_string(value) +
                         ", reading the current streak as 0");
    return 0;
}

void Contains::SetWinStreak(int type, int value) {
    engine::Prefs::SetInt(WinStreakKey(type), value);
}

bool Contains::SetLevelAndExp(int level, int exp) {
    // Both keys are spelled out here and must stay identical to those of the Level and CurrentExp
    // properties above, which read back what this batch writes. The result is whatever Apply
    // reports for the batch as a whole.
    engine::PreferenceStore::Batch batch;
    batch.SetInt("CurentLevel", level).SetInt("CurrentExp", exp);
    return engine::Prefs::Apply(batch);
}

// --- Claimed theme items ---

std::string Contains::ThemePackClaimKey(int themPackID) {
    return "UnlockItemThemeParkage" + std::to_string(themPackID);
}

std::string Contains::ItemClaimKey(const std::string& kind, int cardSlotID) {
    // The parts are joined without a separator: kind "CardBack" with slot 12 gives
    // "UnlockItemCardBack12". Pack keys share the "UnlockItem" prefix, so a kind named
    // "ThemeParkage" would collide with them.
    return "UnlockItem" + kind + std::to_string(cardSlotID);
}

bool Contains::IsClaimed(const std::string& key) {
    // The presence of the key is the claim; its value is not looked at, so an item with id 0
    // counts as claimed like any other.
    return engine::Prefs::HasKey(key);
}

void Contains::Claim(const std::string& key, int id) {
    engine::Prefs::SetString(key, std::to_string(id));
}
