// The folding bar of buttons.
#include "ui/OnOffBar.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/AutoHint.h"

namespace {
// The idle hint service may be absent, so its instance is tested on each call.
void DisAbleAutoHint() {
    if (AutoHint* idle = AutoHint::Instance()) idle->DisAbleAutoHint();
}
}  // namespace

// Images and texts only change alpha, over the fade time, while buttons, extra objects and arrows
// switch at once. The two arrows are opposites, so one of them is always offered.
void OnOffBar::Apply(bool visible) {
    const float alpha = visible ? 1.0f : 0.0f;
    for (engine::ui::Image* image : imageFade)
        if (image) image->Fade(alpha, kFadeSeconds);
    for (engine::ui::Text* text : fadeText)
        if (text) text->Fade(alpha, kFadeSeconds);
    for (engine::ui::Button* button : btnLeaderBoard) {
        if (!button) continue;
        button->SetInteractable(visible);
        button->gameObject()->SetActive(visible);
    }
    for (engine::GameObject* object : objDisable)
        if (object) object->SetActive(visible);
    if (upArrow) upArrow->SetActive(!visible);
    if (DownArrow) DownArrow->SetActive(visible);
}

void OnOffBar::OnOffClick() {
    if (hud200) engine::Tweens::Kill(hud200);
    if (bar) engine::Tweens::Kill(bar);
    DisAbleAutoHint();
    // The flag is turned before it is applied: from false it becomes true, and Apply(false) folds
    // the bar.
    isHide = !isHide;
    Apply(!isHide);
}

void OnOffBar::BarOn() {
    OnOffClick();
    DisAbleAutoHint();
}

void OnOffBar::BarOff() {
    // This sets the folded state instead of toggling it, so a repeated call leaves the bar folded.
    DisAbleAutoHint();
    isHide = true;
    if (bar) engine::Tweens::Complete(bar);
    Apply(false);
    if (hud200) engine::Tweens::Complete(hud200);
}
