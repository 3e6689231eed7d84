// A face set, card back or background view of the themes dialog, and the parts pack views share.
#include "ui/ItemCardSlot.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/Contains.h"
#include "progress/ThemeItems.h"
#include "ui/DialogParts.h"
#include "ui/UIPopupManager.h"

namespace eui = engine::ui;

namespace {
// Builds the views of the themes dialog that show a thumbnail under a lock, and decides what a tap
// on one does. Build makes the widgets through BuildView, and InitCard then fills in the item, its
// kind and the handler. A tap runs through TapAllowsApply, which reads the player's level and the
// stored claims from Contains, and the handler is called only when the item was already open
// before the tap.
constexpr const char* kUnlockTitle = "Unlock Theme";
}  // namespace

// The three out pointers are written without a check, so callers must pass real addresses. The
// button comes back without a listener, because the component that should hear the tap is added by
// the caller afterwards. The picture, shade and label all refuse raycasts, so a tap anywhere on
// the view lands on the button beneath them.
engine::GameObject* ItemCardSlot::BuildView(engine::Transform* parent, const std::string& name,
                                            engine::Vec2 position, engine::Vec2 size, eui::Image** image,
                                            engine::GameObject** lock, eui::Text** lockText) {
    engine::GameObject* view = DialogParts::Element(name, parent);
    view->GetComponent<eui::RectTransform>()->Place({0, 1}, {0, 1}, position, size);
    auto* frame = view->AddComponent<eui::Image>(engine::Color::Hex(0xe9e1cf));
    frame->SetCornerRadius(18);
    view->AddComponent<eui::Button>();
    engine::GameObject* picture = DialogParts::Element("Icon", &view->transform());
    picture->GetComponent<eui::RectTransform>()->Stretch(10, 10, 10, 10);
    *image = picture->AddComponent<eui::Image>(engine::Color::White());
    (*image)->SetPreserveAspect(true);
    (*image)->SetRaycastTarget(false);
    *lock = DialogParts::Element("Lock", &view->transform());
    (*lock)->GetComponent<eui::RectTransform>()->Stretch();
    auto* shade = (*lock)->AddComponent<eui::Image>(engine::Color(0, 0, 0, 0.55f));
    shade->SetCornerRadius(18);
    shade->SetRaycastTarget(false);
    engine::GameObject* label = DialogParts::Element("Level", &(*lock)->transform());
    label->GetComponent<eui::RectTransform>()->Stretch(6, 6, 6, 6);
    *lockText = DialogParts::AddText(label, 34, true, engine::Color::White());
    (*lockText)->SetRaycastTarget(false);
    return view;
}

// The lock state is read once, before a claim can change it. A claimable item is therefore claimed
// and still answers false; the next tap finds the claim stored and can answer true. Without a
// popup manager the message is dropped, but the claim is made all the same.
bool ItemCardSlot::TapAllowsApply(int levelUnlock, const std::string& claimKey, int id, bool pack) {
    UIPopupManager* popups = UIPopupManager::Instance();
    const ThemeItems::Lock lock =
        ThemeItems::LockOf(Contains::Level(), levelUnlock, Contains::IsClaimed(claimKey));
    if (lock == ThemeItems::Lock::Locked) {
        const std::string what = pack ? "themes" : "card";
        if (popups)
            popups->ShowMessage(
                1, kUnlockTitle,
                "Reach <b>LEVEL " + std::to_string(levelUnlock) + "</b> to unlock this " + what + "!",
                nullptr, "Close", true);
        return false;
    }
    if (lock == ThemeItems::Lock::Claimable) {
        Contains::Claim(claimKey, id);
        if (popups)
            popups->ShowMessage(3, kUnlockTitle,
                                pack ? "You unlocked this themes!" : "You unlocked this card!", nullptr, "OK",
                                true);
        return false;
    }
    return true;
}

ItemCardSlot* ItemCardSlot::Build(engine::Transform* parent, engine::Vec2 position, engine::Vec2 size) {
    eui::Image* image = nullptr;
    engine::GameObject* lock = nullptr;
    eui::Text* text = nullptr;
    engine::GameObject* view = BuildView(parent, "CardSlot", position, size, &image, &lock, &text);
    auto* slot = view->AddComponent<ItemCardSlot>();
    slot->img = image;
    slot->requireLevel = lock;
    slot->txtLevel = text;
    view->GetComponent<eui::Button>()->AddListener([slot] { slot->OnSlotClick(); });
    return slot;
}

// The kind and the item must be stored before ShowLock, which works out the lock from both.
// Calling it again replaces the item and the handler.
void ItemCardSlot::InitCard(const std::string& kind, const CardSlot& slot,
                            std::function<void(const CardSlot&)> onClick) {
    type = kind;
    card = slot;
    OnClick = std::move(onClick);
    if (img) img->SetSprite(card.themIcon);
    ShowLock();
}

// An empty lock text means the item is open, so the text alone decides whether the overlay is
// active.
void ItemCardSlot::ShowLock() {
    const std::string text =
        ThemeItems::LockText(ThemeItems::SlotLock(type, card), card.LevelUnlock, /*pack=*/false);
    if (txtLevel) txtLevel->SetText(text);
    if (requireLevel) requireLevel->SetActive(!text.empty());
}

std::string ItemCardSlot::LockShown() const {
    return requireLevel && requireLevel->activeSelf() && txtLevel ? txtLevel->text() : "";
}

void ItemCardSlot::OnSlotClick() {
    const bool apply = TapAllowsApply(card.LevelUnlock, Contains::ItemClaimKey(type, card.cardSlotID),
                                      card.cardSlotID, false);
    // Redrawn after the tap's rules have run, so a claim just made is reflected at once. The
    // handler check matters because calling an empty std::function throws.
    ShowLock();
    if (apply && OnClick) OnClick(card);
}
