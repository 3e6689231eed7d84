// Fits one screen panel to the device's safe area: the panel's anchors become the safe area's
// fractions of the screen, so everything laid out inside the panel keeps clear of notches and
// system bars. The panel's parent must cover the whole screen (a canvas, or a panel stretched
// over it). It fits itself when it starts and again whenever the screen changes (a turn, a new
// safe area), so a safe area that arrives late (a driver, a phone's cut-out reported after the
// first frame) is still kept.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {
class RectTransform;
}

class SafeArea : public engine::Component {
public:
    engine::ui::RectTransform* _rectTransform = nullptr;

    void Start() override;
    void Update() override;

    // Anchors the panel to the safe area (screen pixels, top-left origin).
    void RefreshPanel(engine::Rect safeArea);
    // The anchor minimum and maximum (y up from the bottom) that a safe area gives.
    static void Anchors(engine::Rect safeArea, int screenWidth, int screenHeight, engine::Vec2& min,
                        engine::Vec2& max);

private:
    unsigned fittedFor_ = ~0u;
};
