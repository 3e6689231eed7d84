// The rating dialog.
#include "ui/RateUs.h"

#include "core/HostedAnalytic.h"
#include "core/TableEvents.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/DialogParts.h"
#include "ui/HelpAnimPopup.h"

namespace eui = engine::ui;

namespace {
// Only the width differs between the two shapes; the height stays 760.
constexpr engine::Vec2 kPortraitPanel{900, 760};
constexpr engine::Vec2 kLandscapePanel{1100, 760};

void PlayPress() {
    TableEvents::Raise(&TableEvents::soundRequested, Enums::SoundIndex::Press);
}
}  // namespace

// Builds the dialog's parts first and attaches the component last, since both button listeners
// capture it. The two actions are not known yet: OnShow supplies them, and the listeners reach
// them through the popup when tapped.
RateUs* RateUs::Build(engine::Transform* canvas) {
    engine::GameObject* background = nullptr;
    engine::GameObject* dialog = DialogParts::Dialog("RateUs", canvas, &background);
    engine::GameObject* panel = DialogParts::Panel(dialog, kPortraitPanel);
    engine::Transform* p = &panel->transform();
    DialogParts::Badge(p, "UI/Icon/star", engine::Color::Hex(0xf0a830), {0.5f, 1}, {0, -110}, 120);
    DialogParts::Label(p, "Title", {0.5f, 1}, {0, -240}, {800, 80}, 56, true)->SetText(kTitle);
    DialogParts::Label(p, "Content", {0.5f, 1}, {0, -335}, {780, 180}, 40, false)->SetText(kText);
    eui::Button* rate = DialogParts::PillButton(p, "Rate", "green", kRate, {0.5f, 0}, {0, 100}, {460, 120});
    eui::Button* cross = DialogParts::CloseCross(p);
    auto* popup = dialog->AddComponent<RateUs>();
    popup->backGround = background;
    popup->root = p;
    rate->AddListener([popup] { popup->OnButtonClick(); });
    cross->AddListener([popup] { popup->OnHide(); });
    return popup;
}

// Both actions are stored before the check for a missing root, so without a root the background
// still appears but no panel opens. The panel is switched on and sized for the current orientation
// before its entrance starts.
void RateUs::OnShow(std::function<void()> _onButtonClick, std::function<void()> _onClose) {
    PlayPress();
    onButtonClick = std::move(_onButtonClick);
    onClose = std::move(_onClose);
    if (backGround) backGround->SetActive(true);
    if (!root) return;
    // A slide still running on the panel would compete with the entrance for its position.
    engine::Tweens::Kill(root);
    root->gameObject()->SetActive(true);
    MarkOpened();
    Relayout(IsPortraitScreen());
    HelpAnimPopup::HelpShowPopup(root, kShowSeconds);
    HostedAnalytic::LogEvent(EventName::EVName::rate_us_srcn);
}

// Both ways out of the dialog end here. A call while the panel is already closing or inactive
// returns without running its action, so a double tap on the cross runs the close action once.
void RateUs::Leave(std::function<void()> then) {
    if (!root || IsClosing() || !root->gameObject()->activeInHierarchy()) return;
    MarkClosing(true);
    if (backGround) backGround->SetActive(false);
    engine::Tweens::Kill(root);
    // Only the height changes in the slide; x and z keep the values they have now.
    const engine::Vec3 p = root->localPosition();
    engine::Tweens::LocalMove(*root, {p.x, kHiddenHeight, p.z}, kHideSeconds).OnComplete([this, then] {
        // The action comes last, after the closing mark is cleared and the panel is off, so it may
        // reopen or destroy the dialog: nothing here is touched after it.
        MarkClosing(false);
        root->gameObject()->SetActive(false);
        if (then) then();
    });
}

void RateUs::OnHide() {
    PlayPress();
    Leave(onClose);
}

void RateUs::OnButtonClick() {
    // A second tap while it slides away rates nothing more.
    if (!IsOpen()) return;
    PlayPress();
    // The button action goes at once (the store page opens); the panel slides away meanwhile.
    auto action = onButtonClick;
    // The null action keeps the close action from running when the player chose to rate.
    Leave(nullptr);
    if (action) action();
}

// Needs a root; OnShow calls it only after testing for one. The star, texts and rate button hang
// from the panel's top or bottom centre, so a change of width leaves them centred.
void RateUs::Relayout(bool portrait) {
    if (auto* rect = eui::RectTransform::Of(root->gameObject()))
        rect->SetSizeDelta(portrait ? kPortraitPanel : kLandscapePanel);
}
