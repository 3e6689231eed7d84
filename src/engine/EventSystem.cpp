// EventSystem: one press at a time, hit-tested in reverse draw order (the Renderer's), handlers
// found by walking up from the hit object.
#include "engine/EventSystem.h"

#include <vector>

#include "engine/App.h"
#include "engine/EngineContext.h"
#include "engine/GameObject.h"
#include "engine/PointerEvents.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "engine/SceneRuntime.h"

namespace engine {
namespace {
// The state of the single press, kept in the engine context. Handlers can change it through
// CancelPress, Forget or a nested Process, so Process copies what it still needs before calling
// them.
struct Press {
    bool down = false;
    int pointerId = 0;
    // The drag threshold is measured from pressPosition, each move's delta from lastPosition.
    Vec2 pressPosition, lastPosition;
    GameObject* press = nullptr;  // receives up and click
    GameObject* drag = nullptr;   // receives begin-drag, drag, end-drag
    bool dragging = false;
    // Cleared when a drag takes over from a different pressed object, or when the pressed object
    // is forgotten.
    bool eligibleForClick = false;
};

Press& State() {
    return EngineContext::Current().Get<Press>();
}

struct DragSettings {
    float threshold = 10;  // pixels from the press before a drag begins
};

float& Threshold() {
    return EngineContext::Current().Get<DragSettings>().threshold;
}

template <class Handler>
bool HasHandler(const GameObject* o) {
    // Inactive or disabled components do not count, so FindHandler goes on to the parent.
    for (const auto& c : o->components())
        if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
    return false;
}

// The nearest object from o up through its parents with an active handler.
template <class Handler>
GameObject* FindHandler(GameObject* o) {
    for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        if (HasHandler<Handler>(t->gameObject())) return t->gameObject();
    return nullptr;
}

template <class Handler, class Call>
void Send(GameObject* o, Call call) {
    if (!o || o->IsDestroyed()) return;
    // The handlers are collected before the first call, so a handler that adds a component does
    // not disturb the loop over the object's components.
    std::vector<Handler*> handlers;
    for (const auto& c : o->components())
        if (c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<Handler*>(c.get())) handlers.push_back(h);
    for (Handler* h : handlers) detail::Guarded("pointer handler", [&] { call(*h); });
}

PointerEventData MakeData(const Press& s, Vec2 position, Vec2 delta, GameObject* current) {
    PointerEventData data;
    data.position = position;
    data.delta = delta;
    data.pressPosition = s.pressPosition;
    data.pointerId = s.pointerId;
    data.pressed = s.press;
    data.current = current;
    data.dragging = s.dragging;
    return data;
}
}  // namespace

GameObject* EventSystem::Raycast(Vec2 screenPoint) {
    // The renderer's own order (sorting orders, canvases last), so what is drawn on top is hit.
    const std::vector<GameObject*> drawn = Renderer::ObjectsInDrawOrder(SceneManager::RootsInDrawOrder());
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        // The topmost target wins even if nothing on it or its parents handles the event, so it
        // shields whatever is drawn beneath it.
        for (const auto& c : (*it)->components())
            if (c->enabled() && c->IsRaycastTarget() && c->HitTest(screenPoint)) return *it;
    }
    return nullptr;
}

void EventSystem::Process(const InputEvent& e) {
    Press& s = State();
    switch (e.type) {
        case InputEventType::PointerDown: {
            if (s.down && e.pointerId != s.pointerId) return;  // a second finger while one is down
            if (s.down) {
                // The same pointer pressed again: its release was lost (e.g. outside the window).
                // End the old press without a click so the new one is not ignored forever.
                const Press lost = s;
                // Cleared before the handlers run, so they see no press in progress; the event is
                // built from the copy. The real release point is unknown, so the last seen
                // position stands in, with no object under the pointer.
                s = Press{};
                const PointerEventData data = MakeData(lost, lost.lastPosition, {}, nullptr);
                Send<IPointerUpHandler>(lost.press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
                if (lost.dragging)
                    Send<IEndDragHandler>(lost.drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
            }
            // Cleared again because the handlers called above may have changed the shared state.
            s = Press{};
            s.down = true;
            s.pointerId = e.pointerId;
            s.pressPosition = s.lastPosition = e.position;
            GameObject* hit = Raycast(e.position);
            GameObject* downTarget = FindHandler<IPointerDownHandler>(hit);
            // A down handler anywhere up the chain takes precedence over a click handler. A click
            // is later sent only to this object, so a child that takes the down keeps a parent
            // button from being clicked.
            s.press = downTarget ? downTarget : FindHandler<IPointerClickHandler>(hit);
            // The drag target is looked up separately, so a button inside a draggable list can
            // hold the press while the list is ready to take the drag.
            s.drag = FindHandler<IDragHandler>(hit);
            s.eligibleForClick = true;
            const PointerEventData data = MakeData(s, e.position, {}, hit);
            Send<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
            App::RequestRedraw();
            break;
        }
        case InputEventType::PointerMove: {
            // Moves with no press, or from another pointer, reach no handler.
            if (!s.down || e.pointerId != s.pointerId) return;
            const Vec2 delta = e.position - s.lastPosition;
            s.lastPosition = e.position;
            if (s.drag && !s.dragging) {
                const Vec2 moved = e.position - s.pressPosition;
                const float threshold = Threshold();
                // Squared lengths are compared, so no square root is needed. With the default
                // threshold of 10, a move of (6, 8) gives 36 + 64 = 100 and starts the drag.
                if (moved.x * moved.x + moved.y * moved.y >= threshold * threshold) {
                    // Set before the event is built, so its data and CurrentDragged already report
                    // the drag in OnBeginDrag.
                    s.dragging = true;
                    const PointerEventData data = MakeData(s, e.position, delta, s.drag);
                    Send<IBeginDragHandler>(s.drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
                    // The press goes to another object than the drag: that one is released now.
                    if (s.press != s.drag) {
                        // The press is taken out of the state first, so it gets neither a second
                        // up nor a click at release. When press and drag are the same object this
                        // is skipped, and a click remains possible after the drag.
                        GameObject* released = s.press;
                        s.press = nullptr;
                        s.eligibleForClick = false;
                        Send<IPointerUpHandler>(released, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
                    }
                }
            }
            // Tested afresh because the handlers above may have cancelled the press or forgotten
            // the object. The move that starts a drag also sends its first OnDrag, with the same
            // delta.
            if (s.dragging && s.drag) {
                const PointerEventData data = MakeData(s, e.position, delta, s.drag);
                Send<IDragHandler>(s.drag, [&](IDragHandler& h) { h.OnDrag(data); });
            }
            App::RequestRedraw();
            break;
        }
        case InputEventType::PointerUp: {
            if (!s.down || e.pointerId != s.pointerId) return;
            const Press ended = s;
            // Reset before any handler runs, so IsPointerDown is already false for them and a
            // press they start is not wiped out afterwards.
            s = Press{};
            const Vec2 delta = e.position - ended.lastPosition;
            GameObject* hit = Raycast(e.position);
            const PointerEventData data = MakeData(ended, e.position, delta, hit);
            Send<IPointerUpHandler>(ended.press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            // The nearest click handler under the release point must be the pressed object.
            // Releasing over a button's label still clicks the button, while sliding off it does
            // not. The order is up, click, end-drag.
            if (ended.press && ended.eligibleForClick &&
                FindHandler<IPointerClickHandler>(hit) == ended.press)
                Send<IPointerClickHandler>(ended.press,
                                           [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
            if (ended.dragging)
                Send<IEndDragHandler>(ended.drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
            App::RequestRedraw();
            break;
        }
        default:
            break;
    }
}

// Takes the same path as real input, including the hit test and the pointer id checks.
void EventSystem::SimulatePointer(InputEventType type, Vec2 screenPoint, int pointerId) {
    Process(InputEvent::Pointer(type, screenPoint, pointerId));
}

bool EventSystem::IsPointerDown() {
    return State().down;
}

GameObject* EventSystem::CurrentDragged() {
    const Press& s = State();
    // Null until the threshold is passed, and again if the dragged object is forgotten while the
    // pointer stays down.
    return s.down && s.dragging ? s.drag : nullptr;
}

// Drops the press silently: no up, click or end-drag is sent, and further moves and the release
// are ignored until the next down.
void EventSystem::CancelPress() {
    State() = Press{};
}

// Takes the object out of the press without ending it: the pointer still counts as down, and a
// press or drag held by another object carries on.
void EventSystem::Forget(GameObject* object) {
    Press& s = State();
    if (s.press == object) {
        s.press = nullptr;
        s.eligibleForClick = false;
    }
    if (s.drag == object) s.drag = nullptr;
}

void EventSystem::Reset() {
    State() = Press{};
    // The threshold returns to its default as well, unlike in CancelPress.
    Threshold() = DragSettings{}.threshold;
}

float EventSystem::dragThreshold() {
    return Threshold();
}

void EventSystem::SetDragThreshold(float pixels) {
    // The value is squared when compared, so only its size matters; 0 starts a drag on the first
    // move event.
    Threshold() = pixels;
}

}  // namespace engine
