// CanvasHelper: a canvas's safe-area child and the screen-change event.
#include "ui/CanvasHelper.h"

#include <algorithm>

#include "engine/EngineContext.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/SafeArea.h"

namespace eui = engine::ui;

// Fits safe-area children and reports screen changes through one record shared by the live
// helpers. Awake registers a helper, Start does its first fit, and Update compares the screen with
// the record and passes changes on to the whole list. OnDestroy must unregister it, since the list
// holds raw pointers.
CanvasHelper::Shared& CanvasHelper::shared() {
    return engine::EngineContext::Current().Get<Shared>();
}

void CanvasHelper::Awake() {
    Shared& s = shared();
    s.helpers.push_back(this);
    if (!canvas) canvas = CanvasOf(transform());
    rectTransform = eui::RectTransform::Of(gameObject());
    if (engine::Transform* child = transform().Find("SafeArea"))
        safeAreaTransform = eui::RectTransform::Of(child->gameObject());
    // The first helper records the screen as it is, so the first Update does not take the starting
    // values for a change.
    if (!s.screenChangeVarsInitialized) {
        s.screenChangeVarsInitialized = true;
        RecordScreen();
    }
}

void CanvasHelper::Start() {
    ApplySafeArea();
}

void CanvasHelper::OnDestroy() {
    Shared& s = shared();
    s.helpers.erase(std::remove(s.helpers.begin(), s.helpers.end(), this), s.helpers.end());
    // Once the list is empty nobody watches the screen, so the next helper to wake must take a new
    // record.
    if (s.helpers.empty()) s.screenChangeVarsInitialized = false;
}

void CanvasHelper::RecordScreen() {
    Shared& s = shared();
    s.lastOrientation = engine::Screen::orientation();
    s.lastResolution = {static_cast<float>(engine::Screen::width()),
                        static_cast<float>(engine::Screen::height())};
    s.lastSafeArea = engine::Screen::safeArea();
}

void CanvasHelper::Update() {
    Shared& s = shared();
    // Erasing keeps the order of the list, so when the first helper is destroyed the next one
    // takes over the watch.
    if (s.helpers.empty() || s.helpers.front() != this) return;
    // The desktop window turns by changing its shape, so a turn is also seen as a new size below.
    if (engine::Screen::orientation() != s.lastOrientation) {
        RecordScreen();
        s.OnResolutionOrOrientationChanged.Emit();
    }
    if (!(engine::Screen::safeArea() == s.lastSafeArea)) {
        s.lastSafeArea = engine::Screen::safeArea();
        for (CanvasHelper* helper : s.helpers) helper->ApplySafeArea();
    }
    const engine::Vec2 size{static_cast<float>(engine::Screen::width()),
                            static_cast<float>(engine::Screen::height())};
    if (!(size == s.lastResolution)) {
        s.lastResolution = size;
        // A new size resets the safe area to the whole screen on hosts that have none.
        s.lastSafeArea = engine::Screen::safeArea();
        for (CanvasHelper* helper : s.helpers) helper->ApplySafeArea();
        s.OnResolutionOrOrientationChanged.Emit();
    }
}

void CanvasHelper::ApplySafeArea() {
    if (!safeAreaTransform) return;
    engine::Vec2 min, max;
    SafeArea::Anchors(engine::Screen::safeArea(), engine::Screen::width(), engine::Screen::height(), min,
                      max);
    safeAreaTransform->SetAnchors(min, max);
    // With zero offsets the child's edges lie exactly on the anchors.
    safeAreaTransform->SetOffsets({0, 0}, {0, 0});
}

// The climb goes on to the root and overwrites earlier finds, so for nested canvases the outermost
// one is returned.
eui::Canvas* CanvasHelper::CanvasOf(const engine::Transform& t) {
    eui::Canvas* found = nullptr;
    for (const engine::Transform* at = &t; at; at = at->parent())
        if (auto* c = at->gameObject()->GetComponent<eui::Canvas>()) found = c;
    return found;
}
