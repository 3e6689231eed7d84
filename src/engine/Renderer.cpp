// Frame drawing: collects the world items and the canvases from the scene roots, then draws
// them in order, the lower ones from the render context's cached layer when they lie still.
// The same collection gives the flat order pointer hit tests walk.
#include "engine/Renderer.h"

#include <algorithm>
#include <exception>
#include <functional>

#include "engine/Camera.h"
#include "engine/DrawOrder.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RenderContext.h"
#include "engine/RenderScope.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"

namespace engine {
namespace {

struct DrawItem {
    GameObject* object;
    int sortingOrder;
    bool subtree;  // a canvas: the object and everything below it
    IDrawOrder* owner;
};

// World items first, then the screen-space canvases.
struct DrawList {
    std::vector<DrawItem> world;
    std::vector<DrawItem> canvases;
};

// The enabled component that takes the object's whole subtree (a canvas), if any.
IDrawOrder* SubtreeOwner(GameObject* object) {
    for (const auto& component : object->components()) {
        auto* order = dynamic_cast<IDrawOrder*>(component.get());
        if (order && order->Placement() != DrawPlacement::WorldItem)
            return component->enabled() ? order : nullptr;
    }
    return nullptr;
}

int ItemSortingOrder(GameObject* object) {
    // A sprite decides before any other item on the same object (a label on a card face).
    if (auto* sprite = object->GetComponent<SpriteRenderer>()) return sprite->sortingOrder();
    for (const auto& component : object->components())
        if (auto* order = dynamic_cast<IDrawOrder*>(component.get())) return order->SortingOrder();
    return 0;
}

void CollectFrom(GameObject* object, DrawList& list) {
    if (!object->activeSelf() || object->IsDestroyed()) return;
    if (IDrawOrder* owner = SubtreeOwner(object)) {
        if (owner->Placement() == DrawPlacement::ScreenOverlay) {
            list.canvases.push_back({object, owner->SortingOrder(), true, owner});
        } else {
            list.world.push_back({object, owner->SortingOrder(), true, owner});
        }
        return;
    }
    list.world.push_back({object, ItemSortingOrder(object), false, nullptr});
    for (Transform* child : object->transform().children()) CollectFrom(child->gameObject(), list);
}

std::vector<DrawItem> Collect(const std::vector<GameObject*>& roots) {
    DrawList list;
    for (GameObject* root : roots) {
        if (root) CollectFrom(root, list);
    }
    auto bySortingOrder = [](const DrawItem& a, const DrawItem& b) {
        return a.sortingOrder < b.sortingOrder;
    };
    std::stable_sort(list.world.begin(), list.world.end(), bySortingOrder);
    std::stable_sort(list.canvases.begin(), list.canvases.end(), bySortingOrder);
    list.world.insert(list.world.end(), list.canvases.begin(), list.canvases.end());
    return std::move(list.world);
}

// The highest change stamp among the object and its parents (a parent that moves moves it).
uint64_t StampWithParents(const GameObject* object) {
    uint64_t stamp = object->changeStamp();
    for (const Transform* t = object->transform().parent(); t; t = t->parent())
        stamp = std::max(stamp, t->gameObject()->changeStamp());
    return stamp;
}

// The highest change stamp below the object, the object included. Hidden and dying objects
// count with their own stamp (they changed when they went), not with what lies below them.
uint64_t StampBelow(const GameObject* object) {
    uint64_t stamp = object->changeStamp();
    if (!object->activeSelf() || object->IsDestroyed()) return stamp;
    for (const Transform* child : object->transform().children())
        stamp = std::max(stamp, StampBelow(child->gameObject()));
    return stamp;
}

struct LayerSwitch {
    bool enabled = true;
    Renderer::LayerStats stats;
};
LayerSwitch& Layers() {
    static LayerSwitch layers;
    return layers;
}

void RenderComponents(GameObject* object, RenderContext& context) {
    for (const auto& component : object->components()) {
        if (!component->enabled()) continue;
        try {
            component->Render(context);
        } catch (const std::exception& e) {
            Log::Error("Render of '" + object->name + "' failed: " + e.what());
        } catch (...) {
            Log::Error("Render of '" + object->name + "' failed");
        }
    }
}

void RenderTree(GameObject* object, RenderContext& context) {
    if (!object->activeSelf() || object->IsDestroyed()) return;
    std::vector<IRenderScope*> opened;
    auto open = [&](bool self) {
        for (const auto& component : object->components()) {
            if (!component->enabled()) continue;
            auto* scope = dynamic_cast<IRenderScope*>(component.get());
            if (scope && scope->ScopeIncludesSelf() == self) {
                scope->BeginScope(context);
                opened.push_back(scope);
            }
        }
    };
    open(true);
    RenderComponents(object, context);
    open(false);
    for (Transform* child : object->transform().children()) RenderTree(child->gameObject(), context);
    for (auto it = opened.rbegin(); it != opened.rend(); ++it) (*it)->EndScope(context);
}

void FlattenTree(GameObject* object, std::vector<GameObject*>& out) {
    if (!object->activeSelf() || object->IsDestroyed()) return;
    out.push_back(object);
    for (Transform* child : object->transform().children()) FlattenTree(child->gameObject(), out);
}

void RenderItem(const DrawItem& item, RenderContext& context) {
    if (item.subtree) {
        RenderTree(item.object, context);
    } else {
        RenderComponents(item.object, context);
    }
}

LayerView ViewOf(RenderContext& context, const Camera* camera) {
    LayerView view;
    view.output = context.OutputSize();
    view.imageScale = context.imageScale();
    view.screen = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    view.background = camera ? camera->backgroundColor : Color::Black();
    if (camera) {
        view.camera = camera;
        view.cameraStamp = StampWithParents(camera->gameObject());
        view.cameraSize = camera->orthographicSize;
    }
    return view;
}

}  // namespace

void Renderer::RenderFrame(RenderContext& context, const std::vector<GameObject*>& roots) {
    context.BeginFrame();
    std::vector<DrawItem> items = Collect(roots);
    // Layout (grids, scroll contents) runs before anything is drawn.
    for (const DrawItem& item : items)
        if (item.owner) item.owner->BeforeFrame();
    Camera* camera = Camera::main();
    const Color background = camera ? camera->backgroundColor : Color::Black();
    LayerCache& cache = context.layerCache();
    LayerStats& stats = Layers().stats;
    // Each item's draws are noted, so the layer knows what it may hold above a moving item.
    auto draw = [&](size_t i) {
        context.BeginRecording();
        RenderItem(items[i], context);
        cache.Drawn(items[i].object, context.EndRecording());
    };
    auto drawWhole = [&] {
        context.Clear(background);
        for (size_t i = 0; i < items.size(); ++i) draw(i);
    };
    if (!Layers().enabled) {
        cache.Forget();
        ++stats.direct;
        context.Clear(background);
        for (const DrawItem& item : items) RenderItem(item, context);
        return;
    }

    std::vector<LayerItem> stamps;
    stamps.reserve(items.size());
    for (const DrawItem& item : items) {
        uint64_t stamp = StampWithParents(item.object);
        if (item.subtree) stamp = std::max(stamp, StampBelow(item.object));
        stamps.push_back({item.object, stamp});
    }
    LayerCache::Plan plan = cache.Decide(stamps, ViewOf(context, camera), GameObject::LatestChangeStamp());
    if (plan.mode == LayerCache::Mode::Rebuild) {
        if (context.BeginLayer()) {
            context.Clear(background);
            for (size_t i = 0; i < items.size(); ++i)
                if (plan.Holds(i)) draw(i);
            context.EndLayer();
        } else {
            cache.Forget();
            plan = {};
        }
    }
    if (plan.mode == LayerCache::Mode::Direct) {
        ++stats.direct;
        drawWhole();
        return;
    }
    context.DrawLayer();
    for (size_t i = plan.lower; i < items.size(); ++i)
        if (!plan.Holds(i)) draw(i);
    if (!cache.DrewClear(stamps, plan)) {
        // Something moving went under an item the layer holds above it: this frame again, whole.
        ++stats.redrawn;
        cache.Forget();
        drawWhole();
        return;
    }
    ++(plan.mode == LayerCache::Mode::Reuse ? stats.reused : stats.rebuilt);
}

void Renderer::SetLayerCaching(bool enabled) {
    Layers().enabled = enabled;
}

bool Renderer::layerCaching() {
    return Layers().enabled;
}

Renderer::LayerStats Renderer::Stats() {
    return Layers().stats;
}

void Renderer::ResetStats() {
    Layers().stats = {};
}

std::vector<GameObject*> Renderer::ObjectsInDrawOrder(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> out;
    for (const DrawItem& item : Collect(roots)) {
        if (item.subtree) {
            FlattenTree(item.object, out);
        } else {
            out.push_back(item.object);
        }
    }
    return out;
}

}  // namespace engine
