// Keeps a canvas's "SafeArea" child fitted to the device's safe area and tells the screens when
// the screen's orientation or size changes. One helper per canvas that wants it; all the live
// helpers are listed, and only the first one in the list watches the screen each frame, so a
// change is seen once however many canvases there are.
//
// The dialogs keep to the same safe area another way (DialogPopup::FitToSafeArea): they stay
// centred on the screen and shrink, when they must, to fit inside it.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Screen.h"
#include "engine/Signal.h"

namespace engine {
class Transform;
namespace ui {
class Canvas;
class RectTransform;
}  // namespace ui
}  // namespace engine

class CanvasHelper : public engine::Component {
public:
    engine::ui::Canvas* canvas = nullptr;
    engine::ui::RectTransform* rectTransform = nullptr;
    engine::ui::RectTransform* safeAreaTransform = nullptr;

    // What all the helpers of one game share (kept in the engine context, so a new game starts
    // with none).
    struct Shared {
        std::vector<CanvasHelper*> helpers;
        // Raised on a turn of the screen or a new screen size.
        engine::Signal<> OnResolutionOrOrientationChanged;
        bool screenChangeVarsInitialized = false;
        engine::ScreenOrientation lastOrientation = engine::ScreenOrientation::Unknown;
        engine::Vec2 lastResolution{};
        engine::Rect lastSafeArea{};
    };
    static Shared& shared();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Fits this helper's "SafeArea" child (if it has one) to the current safe area.
    void ApplySafeArea();

    // The canvas that draws this object, or nullptr.
    static engine::ui::Canvas* CanvasOf(const engine::Transform& t);

private:
    static void RecordScreen();
};
