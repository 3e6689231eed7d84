// Input: per-frame flags fed from the frame's events.
#include "engine/Input.h"

namespace engine {

void Input::BeginFrame() {
    backPressed_ = false;
    pointerDown_ = pointerUp_ = false;
    keysDown_.clear();
    keysUp_.clear();
    text_.clear();
    scroll_ = {};
}

void Input::Feed(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::PointerDown:
            if (pointerHeld_ && e.pointerId != pointerId_) break;  // only the first pointer counts
            pointerHeld_ = pointerDown_ = true;
            pointerId_ = e.pointerId;
            pointerPosition_ = e.position;
            break;
        case InputEventType::PointerMove:
            if (!pointerHeld_ || e.pointerId == pointerId_) pointerPosition_ = e.position;
            break;
        case InputEventType::PointerUp:
            if (!pointerHeld_ || e.pointerId != pointerId_) break;
            pointerHeld_ = false;
            pointerUp_ = true;
            pointerPosition_ = e.position;
            break;
        case InputEventType::Back:
            backPressed_ = true;
            break;
        case InputEventType::Key:
            if (e.flag) {
                if (!keysHeld_.count(e.keyCode)) keysDown_.insert(e.keyCode);
                keysHeld_.insert(e.keyCode);
            } else {
                keysUp_.insert(e.keyCode);
                keysHeld_.erase(e.keyCode);
            }
            break;
        case InputEventType::TextInput:
            text_ += e.text;
            break;
        case InputEventType::Scroll:
            scroll_ = scroll_ + e.scroll;
            break;
        default:
            break;
    }
}

void Input::Reset() {
    BeginFrame();
    keysHeld_.clear();
    pointerHeld_ = false;
    pointerId_ = -1;
    pointerPosition_ = {};
}

}  // namespace engine
