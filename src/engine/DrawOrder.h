// How a component places its object among a frame's draws. The renderer knows only this
// interface: a sprite or a world label sorts as one world item by its sorting order; a canvas
// takes its whole subtree, either as one world item (world space) or over the world (screen
// space), and gets a call before anything is drawn to lay its subtree out.
#pragma once

namespace engine {

enum class DrawPlacement {
    WorldItem,      // this object alone, among the world's items
    WorldSubtree,   // this object and everything below it, as one world item
    ScreenOverlay,  // this object and everything below it, after the world
};

class IDrawOrder {
public:
    virtual ~IDrawOrder() = default;
    virtual DrawPlacement Placement() const = 0;
    virtual int SortingOrder() const = 0;
    // Subtree placements only: called once per frame, before any drawing, on the outermost ones.
    virtual void BeforeFrame() {}
};

}  // namespace engine
