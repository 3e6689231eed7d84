// Platform-neutral input and application events. Hosts translate their native events (SDL mouse,
// touch, keys, window) into these; the App loop feeds them to the event system, Input, Screen and
// the components' application callbacks. The headless driver pushes the same events.
#pragma once

#include <string>

#include "engine/Math.h"

namespace engine {

enum class InputEventType {
    PointerDown = 0,   // position, pointerId
    PointerMove = 1,   // position, pointerId
    PointerUp = 2,     // position, pointerId
    Back = 3,          // the back key (Escape on desktop)
    Key = 4,           // keyCode, flag = pressed (true) or released (false)
    Resize = 5,        // width, height: new drawable size in pixels
    FocusChanged = 6,  // flag = has focus
    PauseChanged = 7,  // flag = paused (sent to the background)
    Quit = 8,
    TextInput = 9,  // text (UTF-8) typed while a text field is focused
    Scroll = 10,    // position = pointer, scroll = wheel delta (y positive = away from the user)
};

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vec2 position;  // screen pixels, origin top-left, y down
    int pointerId = 0;
    bool flag = false;
    int keyCode = 0;  // see Input.h for the key code values
    int width = 0, height = 0;
    Vec2 scroll;
    std::string text;

    static InputEvent Pointer(InputEventType type, Vec2 position, int pointerId = 0) {
        InputEvent e;
        e.type = type;
        e.position = position;
        e.pointerId = pointerId;
        return e;
    }
    static InputEvent Of(InputEventType type, bool flag = false) {
        InputEvent e;
        e.type = type;
        e.flag = flag;
        return e;
    }
    static InputEvent KeyEvent(int keyCode, bool pressed) {
        InputEvent e;
        e.type = InputEventType::Key;
        e.keyCode = keyCode;
        e.flag = pressed;
        return e;
    }
    static InputEvent ResizeEvent(int width, int height) {
        InputEvent e;
        e.type = InputEventType::Resize;
        e.width = width;
        e.height = height;
        return e;
    }
};

}  // namespace engine
