// What the themes dialog offers and the rules that lock it: the theme packs and the face sets,
// card backs and backgrounds the generated art draws, each with the player level it needs; an
// item with a level must also be claimed once by a tap before it is used. The large-print and
// four-colour face sets help players who need them, so they are never locked.
#pragma once

#include <string>
#include <vector>

#include "progress/CardSlot.h"
#include "progress/ThemeData.h"

class ThemeItems {
public:
    // The kinds of single item, as they appear in the claim keys.
    static constexpr const char* kCardFace = "CardFace";
    static constexpr const char* kCardBack = "CardBack";
    static constexpr const char* kCardBackGround = "CardBackGround";

    enum class Lock { Open, Claimable, Locked };

    static const std::vector<ThemeData>& themeData();
    static const std::vector<CardSlot>& CardfaceData();
    // A back is found by its position here, so each cardSlotID equals its position.
    static const std::vector<CardSlot>& CardbackData();
    static const std::vector<CardSlot>& CardbackgroundData();
    // The list of a kind (kCardFace, kCardBack or kCardBackGround); empty for any other text.
    static const std::vector<CardSlot>& SlotsOf(const std::string& kind);

    // Above the player's level: locked; reached but not yet claimed (and not free): claimable.
    static Lock LockOf(int level, int levelUnlock, bool claimed);
    // What the lock overlay says: "Level N" for a pack, "Lv. N" for a single item, "Unlock" for
    // a claimable item, nothing when open.
    static std::string LockText(Lock lock, int levelUnlock, bool pack);

    // The lock of an item for the stored level and claims.
    static Lock PackLock(const ThemeData& theme);
    static Lock SlotLock(const std::string& kind, const CardSlot& slot);
};
