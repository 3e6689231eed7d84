// The themes dialog: a page of theme packs and, behind its first pack, a custom page with three
// tabs (faces, backs, backgrounds). Item views are rebuilt each time their row is shown. A chosen
// face set, back or background is stored and applied at once to every card of the table (face up,
// face down, sliding) and to the background; a hint on screen is taken down first, so no copy of
// a card keeps the old picture.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Signal.h"
#include "progress/CardSlot.h"
#include "progress/ThemeData.h"
#include "ui/DialogPopup.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class ScrollView;
class Button;
}  // namespace ui
}  // namespace engine

class ItemsTheme;
class ItemCardSlot;

class ThemePopup : public DialogPopup {
public:
    static constexpr const char* kTitle = "THEMES";
    static constexpr const char* kTabCaptions[3] = {"FACES", "BACKS", "BACKGROUNDS"};

    engine::Transform* rootThem = nullptr;
    engine::Transform* rootCardFace = nullptr;
    engine::Transform* rootCardBack = nullptr;
    engine::Transform* rootCardBackGround = nullptr;
    engine::GameObject* templatePopup = nullptr;
    engine::GameObject* CusTomPopup = nullptr;
    engine::GameObject* navibar = nullptr;
    engine::ui::ScrollView* scrollCustom = nullptr;
    std::vector<engine::ui::Button*> tabs;
    bool isShowwing = false;
    int currentTab = -1;  // -1 while the pack page is shown

    ~ThemePopup() override;
    static ThemePopup* Build(engine::Transform* canvas);
    static ThemePopup* Current();

    // --- Applying (also without the dialog) ---
    // The face set whose pictures the records hold; loading the same set again does nothing.
    static int lastcardface;
    static void UpdateCardStyle(int id);
    // Stores the face set and rebinds every card to its record, redrawing it (face or back).
    static void ChangeCardFace(int id);
    // Stores the back and redraws every card, so the face-down ones show it.
    static void ChangeCardback(int id);
    // Shows background id (stored by the HUD).
    static void UpdateTheme(int id);
    // Takes any hint display down.
    static void HideHint();

    void OnShow(std::function<void()> onCloseAction, bool isCloseable) override;
    void HideThemPopup();
    void OnHide() override;
    void OnTabClick(int tapID);
    void SwitchCardPopup();
    void ReFreshUI();
    void OnThemClick(const ThemeData& theme);
    void OnCardFaceClick(const CardSlot& slot);
    void OnCardbackClick(const CardSlot& slot);
    void OnCardbackGroundClick(const CardSlot& slot);

    // The views now shown (for the driver and tests).
    std::vector<ItemsTheme*> PackViews() const;
    std::vector<ItemCardSlot*> SlotViews() const;
    // Taps the view of an item: kind "pack", "CardFace", "CardBack" or "CardBackGround"; the
    // page or tab holding it is shown first. False when there is no such item.
    bool TapItem(const std::string& kind, int id);

    std::string Title() const override { return kTitle; }
    void Relayout(bool portrait) override;

private:
    std::vector<engine::Connection> links_;
    void BuildPackRow();
    void BuildSlotRow(int tab);
    engine::Transform* RowOf(int tab) const;
};
