// The base of the modal dialogs: their entrance, exit and dimming background.
#include "ui/DialogPopup.h"

#include <algorithm>

#include "core/TableEvents.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiElements.h"
#include "ui/CanvasHelper.h"
#include "ui/HelpAnimPopup.h"
#include "ui/MutilResolution.h"

namespace {

std::vector<DialogPopup*>& Live() {
    static std::vector<DialogPopup*> live;
    return live;
}

long nextSerial = 0;

void CollectCaptions(const engine::Transform& t, std::vector<std::string>& out) {
    if (!t.gameObject()->activeSelf()) return;
    if (auto* button = t.gameObject()->GetComponent<engine::ui::Button>()) {
        const std::string caption = button->caption();
        if (button->IsInteractable() && !caption.empty()) out.push_back(caption);
    }
    for (const engine::Transform* child : t.children()) CollectCaptions(*child, out);
}

}  // namespace

DialogPopup::DialogPopup() {
    Live().push_back(this);
}

DialogPopup::~DialogPopup() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void DialogPopup::OnShow(std::function<void()> onCloseAction, bool isCloseable) {
    isClose = isCloseable;
    if (root) engine::Tweens::Kill(root);
    TableEvents::Raise(&TableEvents::dialogOpened);
    onClose = std::move(onCloseAction);
    if (backGround) backGround->SetActive(true);
    closing_ = false;
    openSerial_ = ++nextSerial;
    if (!root) return;
    root->gameObject()->SetActive(true);
    LayOut();
    HelpAnimPopup::HelpShowPopup(root, kShowSeconds);
}

void DialogPopup::LateUpdate() {
    // Late, so the table's layout switch of a turn (which rescales the popup canvas) has run.
    if (!root || !root->gameObject()->activeInHierarchy()) return;
    if (laidOutFor_ != MutilResolution::LayoutSerial()) LayOut();
}

void DialogPopup::LayOut() {
    laidOutFor_ = MutilResolution::LayoutSerial();
    // The arrangement is made at the designed size, then fitted.
    if (root && safeScale_ != 1) {
        const engine::Vec3 s = root->localScale();
        root->SetLocalScale({s.x / safeScale_, s.y / safeScale_, s.z});
        safeScale_ = 1;
    }
    Relayout(IsPortraitScreen());
    FitToSafeArea();
}

void DialogPopup::FitToSafeArea() {
    if (!root) return;
    auto* panel = root->gameObject()->GetComponent<engine::ui::RectTransform>();
    engine::ui::Canvas* canvas = CanvasHelper::CanvasOf(*root);
    if (!panel || !canvas) return;
    // Its buttons and texts (what must stay clear of a notch; a backdrop may run on under it),
    // relative to the panel's centre, wherever the panel is on its way.
    const engine::Vec2 pivot = panel->ScreenCenter();
    float left = 0, right = 0, up = 0, down = 0;
    for (const engine::ui::UiElement& e : engine::ui::UiElements::Collect(*root)) {
        left = std::max(left, pivot.x - e.screenRect.x);
        right = std::max(right, e.screenRect.x + e.screenRect.width - pivot.x);
        up = std::max(up, pivot.y - e.screenRect.y);
        down = std::max(down, e.screenRect.y + e.screenRect.height - pivot.y);
    }
    // At rest the panel's centre is the screen's (the entrance ends at local height 0).
    const engine::Vec3 local = root->localPosition();
    const float scale = canvas->scaleFactor();
    const engine::Vec2 rest{pivot.x, pivot.y + local.y * scale};
    const engine::Rect area = engine::Screen::safeArea();
    constexpr float kMargin = 4;  // pixels kept clear of the safe area's edge
    float fit = 1;
    auto limit = [&fit](float room, float need) {
        if (need > 0) fit = std::min(fit, std::max(0.1f, room / need));
    };
    limit(rest.x - area.x - kMargin, left);
    limit(area.x + area.width - rest.x - kMargin, right);
    limit(rest.y - area.y - kMargin, up);
    limit(area.y + area.height - rest.y - kMargin, down);
    if (fit >= 1) return;
    safeScale_ = fit;
    const engine::Vec3 s = root->localScale();
    root->SetLocalScale({s.x * fit, s.y * fit, s.z});
}

bool DialogPopup::IsPortraitScreen() {
    return engine::Screen::height() >= engine::Screen::width();
}

void DialogPopup::OnHide() {
    if (!isClose) {
        if (onClose) onClose();
        return;
    }
    if (backGround) backGround->SetActive(false);
    if (!root) {
        CompleteClose();
        return;
    }
    closing_ = true;
    engine::Tweens::Kill(root);
    const engine::Vec3 p = root->localPosition();
    engine::Tweens::LocalMove(*root, {p.x, kHiddenHeight, p.z}, kHideSeconds).OnComplete([this] {
        CompleteClose();
    });
}

void DialogPopup::CompleteClose() {
    closing_ = false;
    if (root) root->gameObject()->SetActive(false);
    if (onClose) {
        // The action may open this dialog again; it keeps the new close action then.
        auto action = onClose;
        action();
    }
}

void DialogPopup::MarkOpened() {
    closing_ = false;
    openSerial_ = ++nextSerial;
}

bool DialogPopup::IsOpen() const {
    return !closing_ && root && root->gameObject()->activeInHierarchy();
}

std::vector<std::string> DialogPopup::ButtonCaptions() const {
    std::vector<std::string> captions;
    if (root) CollectCaptions(*root, captions);
    return captions;
}

std::vector<DialogPopup*> DialogPopup::OpenDialogs() {
    std::vector<DialogPopup*> open;
    for (DialogPopup* dialog : Live())
        if (dialog->IsOpen()) open.push_back(dialog);
    std::sort(open.begin(), open.end(),
              [](const DialogPopup* a, const DialogPopup* b) { return a->openSerial_ < b->openSerial_; });
    return open;
}
