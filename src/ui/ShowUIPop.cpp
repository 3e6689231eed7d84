// The punch panel's entrance and exit.
#include "ui/ShowUIPop.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"

void ShowUIPop::OnShow() {
    engine::Tweens::Kill(&transform());
    // A shrink left running from OnHide would keep pulling the scale to zero and then switch the
    // reopened panel off.
    if (rootpunch) engine::Tweens::Kill(rootpunch);
    // The killed shrink can no longer clear this mark itself, so it is cleared here.
    hiding_ = false;
    if (bgfade) {
        bgfade->SetColor(engine::Color(0, 0, 0, 1));
        bgfade->Fade(kBackgroundAlpha, kSeconds);
    }
    if (root) root->SetActive(true);
    if (!rootpunch) return;
    rootpunch->gameObject()->SetActive(true);
    // A finished OnHide leaves the scale at zero, so it is restored before the punch.
    rootpunch->SetLocalScale({1, 1, 1});
    engine::Transform* panel = rootpunch;
    engine::Tweens::PunchScale(*panel, {kPunch, kPunch, kPunch}, kSeconds, 2, 0).OnComplete([panel] {
        panel->SetLocalScale({1, 1, 1});
    });
}

void ShowUIPop::OnHide() {
    // With no panel to shrink, the root goes off at once.
    if (!rootpunch) {
        if (root) root->SetActive(false);
        return;
    }
    engine::Tweens::Kill(rootpunch);
    hiding_ = true;
    engine::Tweens::Scale(*rootpunch, {0, 0, 0}, kSeconds).OnComplete([this] {
        hiding_ = false;
        rootpunch->gameObject()->SetActive(false);
        if (root) root->SetActive(false);
    });
}

bool ShowUIPop::IsShown() const {
    // The panel stays active during its 0.5 s shrink, so the hiding mark is what makes this false
    // from the first moment of closing.
    return !hiding_ && root && root->activeInHierarchy() &&
           (!rootpunch || rootpunch->gameObject()->activeSelf());
}
