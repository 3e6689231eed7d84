// Draws one frame from the scene roots: clear with the main camera's background colour, then
// the world (every active object outside screen-space canvases, in hierarchy order, stable-sorted
// by its SpriteRenderer's sortingOrder; a world-space canvas sorts as one item by its own
// sortingOrder), then the screen-space canvases by sortingOrder, each in hierarchy order with
// parents before children. Layout groups run first. Objects are placed through IDrawOrder
// (engine/DrawOrder.h), which the sprite, the world label and the canvas implement.
//
// ObjectsInDrawOrder gives the same order as a flat list, so pointer hit tests can walk it
// backwards and always hit what is drawn on top.
#pragma once

#include <vector>

namespace engine {

class GameObject;
class RenderContext;

class Renderer {
public:
    static void RenderFrame(RenderContext& context, const std::vector<GameObject*>& roots);
    static std::vector<GameObject*> ObjectsInDrawOrder(const std::vector<GameObject*>& roots);
};

}  // namespace engine
