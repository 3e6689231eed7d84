// Routes pointer events to scene objects. Only the first pointer counts (a second finger is
// ignored while one is down). A press hit-tests the active objects in reverse draw order (the
// Renderer's: sorting orders, then screen-space canvases on top): the
// first enabled component that is a raycast target and whose HitTest accepts the point decides
// the object (it blocks everything below, even without handlers). Each event then goes to the
// nearest object, from the hit one up through its parents, that implements the handler.
//
// For one press: down; after the pointer moves drag-threshold pixels from the press, begin-drag
// and drag on every move; on release: up, click (when released over the pressed object's click
// handler and the press was not handed to a different drag object), then end-drag. So a release
// over the dragged object gives the click first, then the end of the drag.
#pragma once

#include "engine/InputEvent.h"
#include "engine/Math.h"

namespace engine {

class GameObject;

class EventSystem {
public:
    // Fed by the App loop with every pointer event (also usable directly, e.g. by tests).
    static void Process(const InputEvent& e);
    // Same path as a host event, delivered at once.
    static void SimulatePointer(InputEventType type, Vec2 screenPoint, int pointerId = 0);

    // The topmost object under the point that a raycast target claims, or nullptr.
    static GameObject* Raycast(Vec2 screenPoint);

    static float dragThreshold();
    static void SetDragThreshold(float pixels);
    static bool IsPointerDown();
    static GameObject* CurrentDragged();  // the object receiving drag events, if dragging
    // Drops the current press without further events (e.g. when the layout changes).
    static void CancelPress();

    // Called when an object is destroyed so no event goes to it afterwards.
    static void Forget(GameObject* object);
    static void Reset();
};

}  // namespace engine
