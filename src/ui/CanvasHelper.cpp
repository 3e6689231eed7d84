// CanvasHelper: a canvas's safe-area child and the screen-change event.
#include "ui/CanvasHelper.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/SafeArea.h"

namespace eui = engine::ui;

void CanvasHelper::Awake() {
    helpers.push_back(this);
    if (!canvas) canvas = CanvasOf(transform());
    rectTransform = eui::RectTransform::Of(gameObject());
    if (engine::Transform* child = transform().Find("SafeArea"))
        safeAreaTransform = eui::RectTransform::Of(child->gameObject());
    if (!screenChangeVarsInitialized) {
        screenChangeVarsInitialized = true;
        RecordScreen();
    }
}

void CanvasHelper::Start() {
    ApplySafeArea();
}

void CanvasHelper::OnDestroy() {
    helpers.erase(std::remove(helpers.begin(), helpers.end(), this), helpers.end());
    if (helpers.empty()) screenChangeVarsInitialized = false;
}

void CanvasHelper::RecordScreen() {
    lastOrientation = engine::Screen::orientation();
    lastResolution = {static_cast<float>(engine::Screen::width()),
                      static_cast<float>(engine::Screen::height())};
    lastSafeArea = engine::Screen::safeArea();
}

void CanvasHelper::Update() {
    if (helpers.empty() || helpers.front() != this) return;
    // The desktop window turns by changing its shape, so a turn is also seen as a new size below.
    if (engine::Screen::orientation() != lastOrientation) {
        RecordScreen();
        OnResolutionOrOrientationChanged.Emit();
    }
    if (!(engine::Screen::safeArea() == lastSafeArea)) {
        lastSafeArea = engine::Screen::safeArea();
        for (CanvasHelper* helper : helpers) helper->ApplySafeArea();
    }
    const engine::Vec2 size{static_cast<float>(engine::Screen::width()),
                            static_cast<float>(engine::Screen::height())};
    if (!(size == lastResolution)) {
        lastResolution = size;
        // A new size resets the safe area to the whole screen on hosts that have none.
        lastSafeArea = engine::Screen::safeArea();
        for (CanvasHelper* helper : helpers) helper->ApplySafeArea();
        OnResolutionOrOrientationChanged.Emit();
    }
}

void CanvasHelper::ApplySafeArea() {
    if (!safeAreaTransform) return;
    engine::Vec2 min, max;
    SafeArea::Anchors(engine::Screen::safeArea(), engine::Screen::width(), engine::Screen::height(), min,
                      max);
    safeAreaTransform->SetAnchors(min, max);
    safeAreaTransform->SetOffsets({0, 0}, {0, 0});
}

eui::Canvas* CanvasHelper::CanvasOf(const engine::Transform& t) {
    eui::Canvas* found = nullptr;
    for (const engine::Transform* at = &t; at; at = at->parent())
        if (auto* c = at->gameObject()->GetComponent<eui::Canvas>()) found = c;
    return found;
}

engine::Rect CanvasHelper::SafeCanvasRect(const eui::Canvas& canvas) {
    const engine::Rect area = engine::Screen::safeArea();
    const float scale = std::max(1e-6f, canvas.scaleFactor());
    const float screenHeight = static_cast<float>(std::max(1, engine::Screen::height()));
    return {area.x / scale, (screenHeight - area.y - area.height) / scale, area.width / scale,
            area.height / scale};
}
