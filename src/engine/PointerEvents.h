// Pointer events delivered to scene objects by the event system. A component receives an event
// by implementing the matching handler interface; the event goes to the nearest object, from
// the one hit up through its parents, that has such a handler.
//
// Order for one press: down, then either click (released over the pressed object without
// dragging) or begin-drag (after moving past the drag threshold), drag..., and on release over
// the dragged object the click first, then end-drag.
#pragma once

#include "engine/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    Vec2 position;       // screen pixels, y down
    Vec2 delta;          // since the previous event of this press
    Vec2 pressPosition;  // where the press began
    int pointerId = 0;
    GameObject* pressed = nullptr;  // the object the press went to
    GameObject* current = nullptr;  // the object under the pointer for this event (may be null)
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

}  // namespace engine
