// Toggle state and its on/off objects.
#include "engine/ui/Toggle.h"

#include "engine/GameObject.h"

namespace engine::ui {

void Toggle::Awake() {
    Button::Awake();
    // Brings the on and off objects into line with the starting value, since SetIsOn returns early
    // when the value is unchanged.
    ShowState();
}

void Toggle::SetIsOn(bool value, bool notify) {
    if (value == isOn_) return;
    isOn_ = value;
    ShowState();
    MarkChanged();
    if (!notify) return;
    // A copy, so listeners may add or remove listeners while being called.
    std::vector<std::function<void(bool)>> listeners = onValueChanged;
    for (auto& listener : listeners) {
        if (listener) listener(isOn_);
    }
}

void Toggle::SetGraphics(GameObject* onObject, GameObject* offObject) {
    onObject_ = onObject;
    offObject_ = offObject;
    ShowState();
}

void Toggle::ShowState() {
    if (onObject_) onObject_->SetActive(isOn_);
    if (offObject_) offObject_->SetActive(!isOn_);
}

void Toggle::Clicked() {
    // The flip comes first, so whatever Button::Clicked runs reads the new value.
    SetIsOn(!isOn_);
    Button::Clicked();
}

}  // namespace engine::ui
