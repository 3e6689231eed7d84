// A theme pack view of the themes dialog.
#include "ui/ItemsTheme.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/Contains.h"
#include "progress/ThemeItems.h"
#include "ui/ItemCardSlot.h"

namespace eui = engine::ui;

// Shows a theme pack as a button with a lock overlay, using the widgets and tap rules of
// ItemCardSlot. Build creates the view and InitTheme gives it a pack and a handler, so InitTheme
// has to follow before a tap means anything. A tap may claim the pack or apply it, never both.
ItemsTheme* ItemsTheme::Build(engine::Transform* parent, engine::Vec2 position, engine::Vec2 size) {
    eui::Image* image = nullptr;
    engine::GameObject* lock = nullptr;
    eui::Text* text = nullptr;
    engine::GameObject* view =
        ItemCardSlot::BuildView(parent, "ThemeSlot", position, size, &image, &lock, &text);
    auto* item = view->AddComponent<ItemsTheme>();
    item->img = image;
    item->requireLevel = lock;
    item->txtLevel = text;
    view->GetComponent<eui::Button>()->AddListener([item] { item->OnSlotClick(); });
    return item;
}

void ItemsTheme::InitTheme(const ThemeData& data, std::function<void(const ThemeData&)> onClick) {
    theme = data;
    OnClick = std::move(onClick);
    if (img) img->SetSprite(theme.themIcon);
    ShowLock();
}

// Needs the pack stored first; an empty text hides the whole overlay, not just the label.
void ItemsTheme::ShowLock() {
    const std::string text =
        ThemeItems::LockText(ThemeItems::PackLock(theme), theme.LevelUnlock, /*pack=*/true);
    if (txtLevel) txtLevel->SetText(text);
    if (requireLevel) requireLevel->SetActive(!text.empty());
}

std::string ItemsTheme::LockShown() const {
    return requireLevel && requireLevel->activeSelf() && txtLevel ? txtLevel->text() : "";
}

// The lock is redrawn before the handler runs, and also when the tap only claimed the pack.
void ItemsTheme::OnSlotClick() {
    const bool apply = ItemCardSlot::TapAllowsApply(
        theme.LevelUnlock, Contains::ThemePackClaimKey(theme.themPackID), theme.themPackID, true);
    ShowLock();
    if (apply && OnClick) OnClick(theme);
}
