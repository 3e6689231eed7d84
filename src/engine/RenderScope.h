// A component that changes how a subtree draws (a transparency group's alpha, a mask's clip).
// The renderer calls Begin before the object's own components draw (when includesSelf) or
// after them (otherwise), and End once the object's children are drawn, in reverse order.
#pragma once

namespace engine {

class RenderContext;

class IRenderScope {
public:
    virtual ~IRenderScope() = default;
    virtual bool ScopeIncludesSelf() const = 0;
    virtual void BeginScope(RenderContext& context) = 0;
    virtual void EndScope(RenderContext& context) = 0;
};

}  // namespace engine
