// Input: per-frame flags fed from the frame's events.
#include "engine/Input.h"

namespace engine {

// Clears only what lasts one frame; held keys, the held pointer and its position carry over, since
// no event repeats them.
void Input::BeginFrame() {
    InputState& s = S();
    s.backPressed = false;
    s.pointerDown = s.pointerUp = false;
    s.keysDown.clear();
    s.keysUp.clear();
    s.text.clear();
    s.scroll = {};
}

void Input::Feed(const InputEvent& e) {
    InputState& s = S();
    switch (e.type) {
        case InputEventType::PointerDown:
            if (s.pointerHeld && e.pointerId != s.pointerId) break;  // only the first pointer counts
            s.pointerHeld = s.pointerDown = true;
            s.pointerId = e.pointerId;
            s.pointerPosition = e.position;
            break;
        case InputEventType::PointerMove:
            // With nothing pressed, a move from any pointer updates the position, so a hovering
            // mouse is tracked; during a press only the pressing pointer does.
            if (!s.pointerHeld || e.pointerId == s.pointerId) s.pointerPosition = e.position;
            break;
        case InputEventType::PointerUp:
            if (!s.pointerHeld || e.pointerId != s.pointerId) break;
            s.pointerHeld = false;
            // pointerDown stays set, so a tap that starts and ends within one frame reports both
            // flags although pointerHeld is already false.
            s.pointerUp = true;
            s.pointerPosition = e.position;
            break;
        case InputEventType::Back:
            s.backPressed = true;
            break;
        case InputEventType::Key:
            if (e.flag) {
                // A repeated press event for a key still held gives no second key-down; the check
                // must precede the insert into keysHeld.
                if (!s.keysHeld.count(e.keyCode)) s.keysDown.insert(e.keyCode);
                s.keysHeld.insert(e.keyCode);
            } else {
                s.keysUp.insert(e.keyCode);
                s.keysHeld.erase(e.keyCode);
            }
            break;
        case InputEventType::TextInput:
            s.text += e.text;
            break;
        case InputEventType::Scroll:
            // Adds up, so two wheel events of 1 in a frame read as 2.
            s.scroll = s.scroll + e.scroll;
            break;
        default:
            break;
    }
}

void Input::Reset() {
    InputState& s = S();
    // Covers the per-frame flags; the lines below clear the state that outlasts a frame.
    BeginFrame();
    s.keysHeld.clear();
    s.pointerHeld = false;
    s.pointerId = -1;
    s.pointerPosition = {};
}

}  // namespace engine
