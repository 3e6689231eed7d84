// The yes/no question dialog.
#include "ui/YesNoPopup.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/DialogParts.h"

namespace eui = engine::ui;
using engine::Color;

namespace {
// Builds a yes/no dialog and puts one question at a time, with isShowing as the gate. OnShowYesNo
// raises the flag and stores the texts and both actions; a button passes its action to Answer,
// which lowers the flag, runs the action and starts the exit. OnHide lowers the flag too but runs
// neither action, so closing that way leaves the question unanswered.
constexpr engine::Vec2 kPortraitPanel{900, 760};
constexpr engine::Vec2 kLandscapePanel{1100, 760};
}  // namespace

YesNoPopup* YesNoPopup::Build(engine::Transform* canvas) {
    engine::GameObject* background = nullptr;
    engine::GameObject* dialog = DialogParts::Dialog("YesNoPopup", canvas, &background);
    engine::GameObject* panel = DialogParts::Panel(dialog, kPortraitPanel);
    engine::Transform* p = &panel->transform();
    eui::Image* iconImage =
        DialogParts::Badge(p, "UI/Icon/info", Color::Hex(0xf0a830), {0.5f, 1}, {0, -110}, 120);
    eui::Text* title = DialogParts::Label(p, "Title", {0.5f, 1}, {0, -240}, {800, 80}, 58, true);
    eui::Text* content = DialogParts::Label(p, "Content", {0.5f, 1}, {0, -335}, {780, 180}, 40, false);
    eui::Button* yes = DialogParts::PillButton(p, "Yes", "green", "", {0.5f, 0}, {-200, 100}, {340, 120});
    eui::Button* no = DialogParts::PillButton(p, "No", "red", "", {0.5f, 0}, {200, 100}, {340, 120});

    auto* popup = dialog->AddComponent<YesNoPopup>();
    popup->backGround = background;
    popup->root = p;
    popup->icon = iconImage;
    popup->txtTitle = title;
    popup->txtContent = content;
    popup->txtBtnYes = yes->gameObject()->GetComponentInChildren<eui::Text>(true);
    popup->txtBtnNo = no->gameObject()->GetComponentInChildren<eui::Text>(true);
    popup->sprites = {"UI/Icon/info", "UI/Icon/check", "UI/Icon/question"};
    yes->AddListener([popup] { popup->OnYesClick(); });
    no->AddListener([popup] { popup->OnNoClick(); });
    return popup;
}

void YesNoPopup::OnShowYesNo(int spriID, const std::string& title, const std::string& message,
                             const std::string& btnYes, const std::string& btnNo,
                             std::function<void()> _OnYes, std::function<void()> _OnNo) {
    if (isShowing) return;
    isShowing = true;
    OnYes = std::move(_OnYes);
    OnNo = std::move(_OnNo);
    // An index outside the list keeps the icon already there, which is the info badge until a
    // question changes it.
    if (icon && spriID >= 0 && spriID < static_cast<int>(sprites.size())) icon->SetSprite(sprites[spriID]);
    if (txtTitle) txtTitle->SetText(title);
    if (txtContent) txtContent->SetText(message);
    if (txtBtnYes) txtBtnYes->SetText(btnYes);
    if (txtBtnNo) txtBtnNo->SetText(btnNo);
    DialogPopup::OnShow(nullptr, true);
}

// The action is taken by value, so it stays whole while it runs even if OnYes or OnNo is replaced
// meanwhile.
void YesNoPopup::Answer(std::function<void()> action) {
    // A press during the exit, or of a question no longer asked, answers nothing.
    if (!isShowing) return;
    // Lowered before the action runs, so a press that arrives during it cannot answer a second
    // time.
    isShowing = false;
    if (action) action();
    DialogPopup::OnHide();
}

void YesNoPopup::OnYesClick() {
    Answer(OnYes);
}

void YesNoPopup::OnNoClick() {
    Answer(OnNo);
}

void YesNoPopup::OnHide() {
    isShowing = false;
    DialogPopup::OnHide();
}

std::string YesNoPopup::Title() const {
    return txtTitle ? txtTitle->plainText() : "";
}

std::string YesNoPopup::Text() const {
    return txtContent ? txtContent->plainText() : "";
}

// Only the width differs, 900 against 1100. The contents are anchored to the panel's top or bottom
// centre, so they stay centred without being moved.
void YesNoPopup::Relayout(bool portrait) {
    if (auto* rect = eui::RectTransform::Of(root->gameObject()))
        rect->SetSizeDelta(portrait ? kPortraitPanel : kLandscapePanel);
}
