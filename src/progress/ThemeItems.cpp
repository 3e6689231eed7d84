// The theme item lists, matching tools/artgen: four face sets, seven backs, seven backgrounds
// and the packs drawn as thumbnails there.
#include "progress/ThemeItems.h"

#include "progress/Contains.h"

namespace {

// The id ends up in the picture path, so Slot("UI/Theme/face_", 3, 6) gives "UI/Theme/face_3" at
// level 6. An id must therefore match the number its picture is stored under.
CardSlot Slot(const std::string& prefix, int id, int level) {
    return {id, prefix + std::to_string(id), level};
}

}  // namespace

// The entries are positional and follow ThemeData's member order: pack, thumbnail, face set, back,
// background, level. Pack 5, for example, applies face set 0, back 3 and background 6 from level
// 9. Reordering the struct's members would silently shift these numbers.
const std::vector<ThemeData>& ThemeItems::themeData() {
    // Pack 4 is the night theme: night faces, the night back and the midnight table.
    static const std::vector<ThemeData> packs = {
        {0, "UI/Theme/pack_0", 0, 0, 0, 0},  {1, "UI/Theme/pack_1", 0, 0, 0, 0},
        {2, "UI/Theme/pack_2", 2, 1, 2, 3},  {3, "UI/Theme/pack_3", 1, 5, 3, 5},
        {4, "UI/Theme/pack_4", 3, 6, 5, 7},  {5, "UI/Theme/pack_5", 0, 3, 6, 9},
        {6, "UI/Theme/pack_6", 2, 4, 1, 11}, {7, "UI/Theme/pack_7", 1, 2, 4, 13},
    };
    return packs;
}

const std::vector<CardSlot>& ThemeItems::CardfaceData() {
    // Classic, large print, four colours (both free), night.
    static const std::vector<CardSlot> faces = {Slot("UI/Theme/face_", 0, 0), Slot("UI/Theme/face_", 1, 0),
                                                Slot("UI/Theme/face_", 2, 0), Slot("UI/Theme/face_", 3, 6)};
    return faces;
}

const std::vector<CardSlot>& ThemeItems::CardbackData() {
    // These levels count only when a back is picked on its own. PackLock looks at the pack's level
    // alone, so pack 4 brings back 6 at level 7 although the single item needs level 8.
    static const std::vector<CardSlot> backs = {
        Slot("Skin/CardBack/back_", 0, 0), Slot("Skin/CardBack/back_", 1, 2),
        Slot("Skin/CardBack/back_", 2, 3), Slot("Skin/CardBack/back_", 3, 4),
        Slot("Skin/CardBack/back_", 4, 5), Slot("Skin/CardBack/back_", 5, 6),
        Slot("Skin/CardBack/back_", 6, 8)};
    return backs;
}

const std::vector<CardSlot>& ThemeItems::CardbackgroundData() {
    static const std::vector<CardSlot> backgrounds = {Slot("UI/Theme/bg_", 0, 0), Slot("UI/Theme/bg_", 1, 2),
                                                      Slot("UI/Theme/bg_", 2, 3), Slot("UI/Theme/bg_", 3, 4),
                                                      Slot("UI/Theme/bg_", 4, 5), Slot("UI/Theme/bg_", 5, 6),
                                                      Slot("UI/Theme/bg_", 6, 8)};
    return backgrounds;
}

const std::vector<CardSlot>& ThemeItems::SlotsOf(const std::string& kind) {
    // Static, because the function returns a reference that must outlive the call.
    static const std::vector<CardSlot> none;
    if (kind == kCardFace) return CardfaceData();
    if (kind == kCardBack) return CardbackData();
    if (kind == kCardBackGround) return CardbackgroundData();
    return none;
}

// The level is tested before the claim, so a stored claim does not open an item above the player's
// level. With levelUnlock 5, level 4 is Locked, and level 5 is Claimable until claimed and Open
// afterwards. Level 0 needs no claim.
ThemeItems::Lock ThemeItems::LockOf(int level, int levelUnlock, bool claimed) {
    if (level < levelUnlock) return Lock::Locked;
    if (!claimed && levelUnlock != 0) return Lock::Claimable;
    return Lock::Open;
}

std::string ThemeItems::LockText(Lock lock, int levelUnlock, bool pack) {
    switch (lock) {
        case Lock::Locked:
            return (pack ? "Level " : "Lv. ") + std::to_string(levelUnlock);
        case Lock::Claimable:
            return "Unlock";
        case Lock::Open:
            break;
    }
    return "";
}

ThemeItems::Lock ThemeItems::PackLock(const ThemeData& theme) {
    return LockOf(Contains::Level(), theme.LevelUnlock,
                  Contains::IsClaimed(Contains::ThemePackClaimKey(theme.themPackID)));
}

// The claim key takes the kind as well as the id, because ids repeat between the lists: there is a
// face 3, a back 3 and a background 3.
ThemeItems::Lock ThemeItems::SlotLock(const std::string& kind, const CardSlot& slot) {
    return LockOf(Contains::Level(), slot.LevelUnlock,
                  Contains::IsClaimed(Contains::ItemClaimKey(kind, slot.cardSlotID)));
}
