// Per-frame input state for polling code: the back key, keys and the first pointer. The App loop
// clears the "this frame" flags at the start of every frame, then feeds the frame's events in, so
// BackPressed() is true for the whole frame in which a Back event arrived.
#pragma once

#include <set>
#include <string>

#include "engine/EngineContext.h"
#include "engine/InputEvent.h"
#include "engine/Math.h"

namespace engine {

// Key codes: printable keys are their lower-case ASCII value ('a', '1', ' '); the others below.
// The values equal SDL's key codes so the SDL host passes them through unchanged.
namespace Keys {
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kReturn = 13;
constexpr int kEscape = 27;
constexpr int kSpace = 32;
constexpr int kDelete = 127;
constexpr int kF1 = 0x4000003A;  // kF1 + n - 1 for Fn, n up to 12
constexpr int kRight = 0x4000004F;
constexpr int kLeft = 0x40000050;
constexpr int kDown = 0x40000051;
constexpr int kUp = 0x40000052;
}  // namespace Keys

struct InputState {
    bool backPressed = false;
    bool pointerHeld = false, pointerDown = false, pointerUp = false;
    int pointerId = -1;
    Vec2 pointerPosition;
    std::set<int> keysDown, keysUp, keysHeld;
    std::string text;
    Vec2 scroll;
};

class Input {
public:
    // True during the frame in which a Back event arrived.
    static bool BackPressed() { return S().backPressed; }
    static bool GetKeyDown(int keyCode) { return S().keysDown.count(keyCode) != 0; }
    static bool GetKeyUp(int keyCode) { return S().keysUp.count(keyCode) != 0; }
    static bool GetKey(int keyCode) { return S().keysHeld.count(keyCode) != 0; }

    // The first pointer (mouse or first finger): where it is, whether it is pressed.
    static Vec2 PointerPosition() { return S().pointerPosition; }
    static bool PointerHeld() { return S().pointerHeld; }
    static bool PointerDownThisFrame() { return S().pointerDown; }
    static bool PointerUpThisFrame() { return S().pointerUp; }

    // Text typed this frame (UTF-8) and the wheel movement this frame.
    static const std::string& TextThisFrame() { return S().text; }
    static Vec2 ScrollThisFrame() { return S().scroll; }

    // Called by the App loop.
    static void BeginFrame();
    static void Feed(const InputEvent& e);
    static void Reset();

private:
    static InputState& S() { return EngineContext::Current().Get<InputState>(); }
};

}  // namespace engine
