// The layout service: the one place that knows how the screen is shaped and tells every screen
// when that changes.
//
// What it answers: IsPortraitView (the screen is narrower than tall), Ratio (the shape class 0 to
// 5 that the spacing tables of the piles and the HUD read), IsPortrait (the orientation the
// layout follows now) and LayoutSerial (a count that grows whenever anything a layout depends on
// changes: the screen's size, its safe area, its orientation, the player's hand).
//
// How a change flows. The host writes the screen's size and safe area (engine/Screen), which
// counts every change. Each frame this service compares the screen's shape with the layout in
// force: a turn from portrait to landscape (or back) runs the switch, UpdatePortraitContents or
// UpdateLandscapeContents, which re-lays the table at once (the card being dragged is dropped,
// the piles move to the anchors of the new layout and are spread again 0.3 s later, while
// isResetCard stays set) and raises screenSwitched for the screens that listen. A new size
// without a turn re-fits the table at once and, at most once a second, runs the OnSizeChange
// actions. The screens that are not the table (the HUD, every dialog, the calendar, the level
// map) compare LayoutSerial with the one they laid out for, each in its own frame callback, and
// lay themselves out again when it moved; so the order in which the frame's callbacks run
// never shows one frame of a stale layout after the next frame.
//
// The stored orientation choice (Contains::Orient: 0 portrait, 1 landscape, 2 free rotation) is
// applied when the service starts, once the player has made one; the desktop window otherwise
// keeps the shape it was opened with.
#pragma once

#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Signal.h"
#include "engine/Singleton.h"

class MutilResolution : public engine::Singleton<MutilResolution> {
public:
    static constexpr float kResetCardSeconds = 0.3f;
    // The size-change actions run at most this often.
    static constexpr float kSizeChangeSeconds = 1.0f;

    // Called when the screen size changes (at most once a second).
    std::vector<std::function<void()>> OnSizeChange;
    bool IsPortrait = true;
    // While above zero the checks wait (the scene's settling time after it starts).
    float timeUpdateContent = 0;
    // Set for 0.3 s after a turn of the screen: a card dragged then is let go.
    bool isResetCard = false;
    engine::Vec2 resolution{};
    float oldtime = -1000;

    // Raised after every switch of the table's layout, with the new orientation.
    static inline engine::Signal<bool> screenSwitched;

    MutilResolution() { IsPersistence = true; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    static bool IsPortraitView();
    // The screen's shape class, 0 (the longest) to 5 (nearly square).
    static int Ratio();
    static int ShapeClass(float aspect);
    // Grows whenever the screen's size, safe area or orientation, or the player's hand, changes.
    static unsigned LayoutSerial();

    // Stores the choice and asks the platform for it: 0 portrait, 1 landscape, else free rotation.
    static void ChangeOrientation(int orien);

    void OnUpdate();
    void UpdatePortraitContents();
    void UpdateLandscapeContents();
    void UpdateResolution();

private:
    void StartResetCard();
    unsigned seenScreen_ = ~0u;
};
