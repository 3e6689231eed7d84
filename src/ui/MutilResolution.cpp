// MutilResolution: orientation, shape class and the screen-change notifications.
#include "ui/MutilResolution.h"

#include "engine/EngineContext.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "progress/Contains.h"
#include "ui/TableLayout.h"

namespace {

// The layout's inputs as last seen and the serial they were given; kept in the engine context so
// a new game starts counting afresh.
struct LayoutInputs {
    // A value no ordinary change count has, so the first LayoutSerial call sees a difference and
    // returns 1, which leaves 0 free to mean that nothing was laid out yet.
    unsigned screen = ~0u;
    bool rightHanded = true;
    unsigned serial = 0;
};

}  // namespace

void MutilResolution::Awake() {
    Singleton::Awake();
    // A second copy stops here, and the same test in OnEnable and Update keeps it from acting on
    // the screen.
    if (!IsInstance()) return;
    IsPortrait = IsPortraitView();
    resolution = {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    // Changes up to now count as seen, so the first update does not refit the table for them.
    seenScreen_ = engine::Screen::ChangeCount();
}

void MutilResolution::OnEnable() {
    if (!IsInstance()) return;
    // A choice never made leaves the window as it was opened (the command line's shape).
    if (engine::Prefs::HasKey("Orient")) ChangeOrientation(Contains::Orient());
    // Read again because applying the stored orientation may have changed the window's shape since
    // Awake.
    IsPortrait = IsPortraitView();
}

bool MutilResolution::IsPortraitView() {
    return engine::Screen::width() < engine::Screen::height();
}

// Sorts width over height into classes from 0, the longest screens, to 5, the squarest, with
// matching classes for both orientations. For example 1080 by 1920 gives 0.5625 and 1920 by 1080
// gives about 1.78, both class 2. A ratio of exactly 1 takes the landscape branch and ends as 5.
int MutilResolution::ShapeClass(float a) {
    if (a < 1) {
        if (a <= 0.45f) return 0;
        if (a <= 0.5f) return 1;
        if (a <= 0.57f) return 2;
        if (a <= 0.63f) return 3;
        if (a <= 0.75f) return 4;
        return 5;
    }
    if (a >= 2.2f) return 0;
    if (a >= 2.0f) return 1;
    if (a >= 1.77f) return 2;
    if (a >= 1.58f) return 3;
    if (a >= 1.33f) return 4;
    return 5;
}

int MutilResolution::Ratio() {
    const int h = engine::Screen::height();
    // A height of zero would divide by zero, so it is treated as a square, class 5.
    return ShapeClass(h > 0 ? static_cast<float>(engine::Screen::width()) / static_cast<float>(h) : 1.0f);
}

// The serial rises only when the screen's change count or the chosen hand differs from the last
// call, so callers can compare it with a stored number to learn whether to lay out again. Repeated
// calls without a change return the same value.
unsigned MutilResolution::LayoutSerial() {
    LayoutInputs& seen = engine::EngineContext::Current().Get<LayoutInputs>();
    const unsigned screen = engine::Screen::ChangeCount();
    const bool right = Contains::IsRightHanded();
    if (screen != seen.screen || right != seen.rightHanded) {
        seen.screen = screen;
        seen.rightHanded = right;
        ++seen.serial;
    }
    return seen.serial;
}

// Stores the choice as well as applying it: 0 is portrait, 1 is landscape, and any other number
// lets the screen rotate freely.
void MutilResolution::ChangeOrientation(int orien) {
    Contains::SetOrient(orien);
    engine::Screen::SetOrientation(orien == 0   ? engine::ScreenOrientation::Portrait
                                   : orien == 1 ? engine::ScreenOrientation::LandscapeLeft
                                                : engine::ScreenOrientation::AutoRotation);
}

void MutilResolution::Update() {
    if (IsInstance()) OnUpdate();
}

void MutilResolution::OnUpdate() {
    // While this delay runs nothing is checked, but seenScreen_ is not updated either, so a change
    // made meanwhile is still noticed afterwards.
    if (timeUpdateContent > 0) {
        timeUpdateContent -= engine::Time::deltaTime();
        return;
    }
    const unsigned screen = engine::Screen::ChangeCount();
    const bool changed = screen != seenScreen_;
    seenScreen_ = screen;
    const int w = engine::Screen::width(), h = engine::Screen::height();
    // A square window counts as landscape, in line with the strict comparison in IsPortraitView,
    // so it does not flip back and forth.
    if (IsPortrait && w >= h) {
        IsPortrait = false;
        UpdateLandscapeContents();
    } else if (!IsPortrait && w < h) {
        IsPortrait = true;
        UpdatePortraitContents();
    } else if (changed) {
        // The same orientation on a new size or safe area: the table fits itself again now.
        if (TableLayout* table = TableLayout::Instance()) table->FollowScreen(false);
    }
    if (static_cast<float>(w) != resolution.x || static_cast<float>(h) != resolution.y) UpdateResolution();
}

void MutilResolution::StartResetCard() {
    isResetCard = true;
    // Cancelling first restarts the wait, so several quick turns lead to one respread,
    // kResetCardSeconds after the last of them. isResetCard stays true until then.
    CancelInvoke("reset_card");
    Invoke("reset_card", kResetCardSeconds, [this] {
        isResetCard = false;
        if (TableLayout* table = TableLayout::Instance()) table->Respread();
    });
}

void MutilResolution::UpdatePortraitContents() {
    if (TableLayout* table = TableLayout::Instance()) table->FollowScreen(true);
    screenSwitched.Emit(true);
    StartResetCard();
}

void MutilResolution::UpdateLandscapeContents() {
    StartResetCard();
    if (TableLayout* table = TableLayout::Instance()) table->FollowScreen(true);
    screenSwitched.Emit(false);
}

void MutilResolution::UpdateResolution() {
    const float now = engine::Time::time();
    // Too soon after the last report, resolution keeps its old value, so OnUpdate finds the
    // mismatch again next frame and retries. A window being dragged thus reports at intervals, and
    // its final size is still delivered.
    if (now - oldtime < kSizeChangeSeconds) return;
    oldtime = now;
    resolution = {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    for (const auto& action : OnSizeChange)
        if (action) action();
}
