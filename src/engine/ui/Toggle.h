// A toggle: a button that flips isOn on each tap, shows its "on" object while on and its "off"
// object while off, and tells onValueChanged listeners the new value.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/Button.h"

namespace engine::ui {

class Toggle : public Button {
public:
    bool isOn() const { return isOn_; }
    // notify false sets the value silently (loading settings into the screen).
    void SetIsOn(bool value, bool notify = true);
    std::vector<std::function<void(bool)>> onValueChanged;
    using Button::AddListener;  // click listeners stay reachable
    void AddListener(std::function<void(bool)> action) { onValueChanged.push_back(std::move(action)); }

    // Either may be null.
    void SetGraphics(GameObject* onObject, GameObject* offObject);

    void Awake() override;

protected:
    void Clicked() override;

private:
    void ShowState();
    bool isOn_ = false;
    GameObject* onObject_ = nullptr;
    GameObject* offObject_ = nullptr;
};

}  // namespace engine::ui
