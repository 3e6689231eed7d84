// The base of the modal dialogs: their entrance, exit and dimming background.
#include "ui/DialogPopup.h"

#include <algorithm>

#include "core/TableEvents.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "ui/HelpAnimPopup.h"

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
    laidOut_ = IsPortraitScreen() ? 1 : 0;
    Relayout(laidOut_ == 1);
    HelpAnimPopup::HelpShowPopup(root, kShowSeconds);
}

void DialogPopup::Update() {
    if (!root || !root->gameObject()->activeInHierarchy()) return;
    const int shape = IsPortraitScreen() ? 1 : 0;
    if (shape == laidOut_) return;
    laidOut_ = shape;
    Relayout(shape == 1);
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
