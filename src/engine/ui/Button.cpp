// Button state, press feedback and click dispatch.
#include "engine/ui/Button.h"

#include <algorithm>
#include <exception>

#include "engine/App.h"
#include "engine/EngineContext.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {
// Tracks live buttons in a list held by the current engine context and turns pointer events into
// feedback and clicks. Pointer down and up set pressed_, and ApplyState derives tint and scale
// from it and from IsInteractable. Taps and Press both reach the listeners through Clicked, which
// a subclass may override. Constructor and destructor both use the current context, so a button
// must be destroyed under the context it was created in.
struct ButtonRegistry {
    std::vector<Button*> buttons;
};

std::vector<Button*>& Registry() {
    return EngineContext::Current().Get<ButtonRegistry>().buttons;
}
bool HasTint(Transition t) {
    return t == Transition::ColorTint || t == Transition::ColorTintAndScale;
}
bool HasScale(Transition t) {
    return t == Transition::Scale || t == Transition::ColorTintAndScale;
}
}  // namespace

Button::Button() {
    Registry().push_back(this);
}

Button::~Button() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Button*>& Button::All() {
    return Registry();
}

// An interactable match wins at once; otherwise the first active match that is not interactable is
// returned, so a caller can tell a disabled button from an absent one.
Button* Button::FindByCaption(const std::string& caption) {
    Button* inert = nullptr;
    for (Button* b : Registry()) {
        if (!b->gameObject() || b->gameObject()->IsDestroyed() || !b->gameObject()->activeInHierarchy() ||
            b->caption() != caption)
            continue;
        if (b->IsInteractable()) return b;
        if (!inert) inert = b;
    }
    return inert;
}

void Button::Awake() {
    if (!target_) target_ = gameObject()->GetComponent<Graphic>();
    ApplyState();
}

void Button::OnDisable() {
    pressed_ = false;
    ApplyState();
}

void Button::SetInteractable(bool value) {
    if (value == interactable_) return;
    interactable_ = value;
    // Dropping the press here keeps a button that is enabled again from still looking held.
    if (!value) pressed_ = false;
    ApplyState();
}

bool Button::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

void Button::SetTargetGraphic(Graphic* graphic) {
    // The old graphic gets white back, as ApplyState will no longer touch it and its last tint
    // would stay.
    if (target_ && target_ != graphic) target_->SetStateTint(Color::White());
    target_ = graphic;
    ApplyState();
}

void Button::SetTransition(Transition transition) {
    transition_ = transition;
    if (target_ && !HasTint(transition)) target_->SetStateTint(Color::White());
    ApplyState();
}

std::string Button::caption() const {
    if (!gameObject()) return {};
    const Text* text = gameObject()->GetComponentInChildren<Text>(false);
    if (!text) text = gameObject()->GetComponentInChildren<Text>(true);
    return text ? text->plainText() : std::string();
}

// Runs every frame from Update, so repeated calls must change nothing; disabled takes precedence
// over pressed.
void Button::ApplyState() {
    if (!gameObject()) return;
    // The face may be added after the button.
    if (!target_) target_ = gameObject()->GetComponent<Graphic>();
    bool usable = IsInteractable();
    if (target_ && HasTint(transition_)) {
        target_->SetStateTint(!usable ? disabledColor : (pressed_ ? pressedColor : normalColor));
    }
    bool wantScaled = pressed_ && usable && HasScale(transition_);
    // Acts on a change only. Otherwise a held button would shrink every frame, from 0.94 to 0.8836
    // and on, and restScale_ would take over the shrunken scale.
    if (wantScaled != scaled_) {
        Transform& t = transform();
        if (wantScaled) {
            restScale_ = t.localScale();
            t.SetLocalScale(restScale_ * pressedScale);
        } else {
            t.SetLocalScale(restScale_);
        }
        scaled_ = wantScaled;
        MarkChanged();
    }
}

bool Button::Press() {
    if (!IsInteractable()) return false;
    Clicked();
    return true;
}

void Button::Clicked() {
    // A listener may change the list (or destroy the button's object): run a copy.
    std::vector<std::function<void()>> listeners = onClick;
    for (auto& listener : listeners) {
        // Calling an empty std::function would throw, so empty entries are passed over.
        if (!listener) continue;
        // Caught per listener, so one that throws does not stop those after it.
        try {
            listener();
        } catch (const std::exception& e) {
            Log::Error(std::string("Button '") + (gameObject() ? gameObject()->name : "") +
                       "' click failed: " + e.what());
        } catch (...) {
            Log::Error("Button click failed");
        }
    }
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyState();
}

void Button::OnPointerUp(const PointerEventData&) {
    // Cleared even when the button was disabled during the press, so it cannot stay held.
    pressed_ = false;
    ApplyState();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) Clicked();
}

}  // namespace engine::ui
