// Clips the drawing of its object's children to its rect (scroll views' viewports). Pointer
// hits outside it do not reach the children either.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RenderScope.h"

namespace engine::ui {

class RectMask : public Component, public IRenderScope {
public:
    bool ScopeIncludesSelf() const override { return false; }
    void BeginScope(RenderContext& context) override;
    void EndScope(RenderContext& context) override;

    // Whether every mask above the object (the object's own mask excluded) lets the point through.
    static bool PointVisible(const GameObject* object, Vec2 screenPoint);
};

}  // namespace engine::ui
