// A push button: clicked through the pointer events on its object (any raycast-target graphic
// on it or below it is the touch area), with press feedback (tint of its target graphic and/or
// a scale of its transform) and a greyed look when not interactable. caption() is the plain
// text of its first Text below it, so the headless driver can find and press buttons by caption.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/PointerEvents.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class Transition { None = 0, ColorTint = 1, Scale = 2, ColorTintAndScale = 3 };

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    Button();
    ~Button() override;

    void Awake() override;
    void OnDisable() override;
    // Follows transparency groups turning interaction on and off.
    void Update() override { ApplyState(); }

    // Listeners run in the order added; a listener may add or remove listeners.
    std::vector<std::function<void()>> onClick;
    void AddListener(std::function<void()> action) { onClick.push_back(std::move(action)); }
    void RemoveAllListeners() { onClick.clear(); }

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Interactable, active and enabled, and no transparency group above turns interaction off.
    bool IsInteractable() const;

    Graphic* targetGraphic() const { return target_; }
    void SetTargetGraphic(Graphic* graphic);
    Transition transition() const { return transition_; }
    void SetTransition(Transition transition);
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.94f;

    std::string caption() const;
    bool pressed() const { return pressed_; }

    // Runs the click as a tap would (nothing when not interactable). Returns whether it ran.
    bool Press();

    // Live buttons (active or not) in creation order, for the driver's lookups.
    static const std::vector<Button*>& All();
    // The first active, interactable button whose caption equals the text; nullptr if none.
    static Button* FindByCaption(const std::string& caption);

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

protected:
    virtual void Clicked();  // runs onClick; Toggle overrides
    void ApplyState();

private:
    Graphic* target_ = nullptr;
    Transition transition_ = Transition::ColorTintAndScale;
    bool interactable_ = true;
    bool pressed_ = false;
    bool scaled_ = false;
    Vec3 restScale_{1, 1, 1};
};

}  // namespace engine::ui
