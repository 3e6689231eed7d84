// A component that places its children (grids, scroll contents). Canvas::ForceUpdateCanvases
// (run by the renderer before every frame) calls ApplyLayout on active ones, parents first.
#pragma once

namespace engine::ui {

class ILayoutGroup {
public:
    virtual ~ILayoutGroup() = default;
    virtual void ApplyLayout() = 0;
};

}  // namespace engine::ui
