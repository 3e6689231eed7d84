// A transparency group: its alpha multiplies the alpha of everything below it, interactable
// off makes every selectable below it inert, blocksRaycasts off lets the pointer pass through
// the subtree to whatever lies beneath. Groups multiply (and AND) down the tree.
#pragma once

#include "engine/Component.h"
#include "engine/RenderScope.h"
#include "engine/Tween.h"

namespace engine::ui {

class CanvasGroup : public Component, public IRenderScope {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }

    Tween Fade(float toAlpha, float duration);

    // The combined values of every group from this object up (1 / true when there is none).
    static float AlphaAt(const GameObject* object);
    static bool InteractableAt(const GameObject* object);
    static bool BlocksRaycastsAt(const GameObject* object);

    bool ScopeIncludesSelf() const override { return true; }
    void BeginScope(RenderContext& context) override;
    void EndScope(RenderContext& context) override;

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace engine::ui
