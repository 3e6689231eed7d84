// SafeArea: a panel anchored to the safe area.
#include "ui/SafeArea.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"

void SafeArea::Anchors(engine::Rect area, int screenWidth, int screenHeight, engine::Vec2& min,
                       engine::Vec2& max) {
    const float w = static_cast<float>(std::max(1, screenWidth));
    const float h = static_cast<float>(std::max(1, screenHeight));
    // The safe area counts from the top; anchors count from the bottom.
    min = {std::clamp(area.x / w, 0.0f, 1.0f), std::clamp(1 - (area.y + area.height) / h, 0.0f, 1.0f)};
    max = {std::clamp((area.x + area.width) / w, 0.0f, 1.0f), std::clamp(1 - area.y / h, 0.0f, 1.0f)};
}

void SafeArea::RefreshPanel(engine::Rect safeArea) {
    if (!_rectTransform) _rectTransform = engine::ui::RectTransform::Of(gameObject());
    engine::Vec2 min, max;
    Anchors(safeArea, engine::Screen::width(), engine::Screen::height(), min, max);
    // The offsets are kept: a panel may keep its own margins (the banner's room) inside the area.
    const engine::Vec2 offsetMin = _rectTransform->offsetMin(), offsetMax = _rectTransform->offsetMax();
    _rectTransform->SetAnchors(min, max);
    _rectTransform->SetOffsets(offsetMin, offsetMax);
    fittedFor_ = engine::Screen::ChangeCount();
}

void SafeArea::Start() {
    RefreshPanel(engine::Screen::safeArea());
}

void SafeArea::Update() {
    if (fittedFor_ != engine::Screen::ChangeCount()) RefreshPanel(engine::Screen::safeArea());
}
