// Frame drawing: collects the world items and the canvases from the scene roots, then draws
// them in order. The same collection gives the flat order pointer hit tests walk.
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
#include "engine/SpriteRenderer.h"

namespace engine {
namespace {

struct WorldItem {
    GameObject* object;
    int sortingOrder;
    bool subtree;  // a world-space canvas: the object and everything below it
    IDrawOrder* owner;
};

struct CanvasItem {
    GameObject* object;
    int sortingOrder;
    IDrawOrder* owner;
};

struct DrawList {
    std::vector<WorldItem> world;
    std::vector<CanvasItem> canvases;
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
            list.canvases.push_back({object, owner->SortingOrder(), owner});
        } else {
            list.world.push_back({object, owner->SortingOrder(), true, owner});
        }
        return;
    }
    list.world.push_back({object, ItemSortingOrder(object), false, nullptr});
    for (Transform* child : object->transform().children()) CollectFrom(child->gameObject(), list);
}

DrawList Collect(const std::vector<GameObject*>& roots) {
    DrawList list;
    for (GameObject* root : roots) {
        if (root) CollectFrom(root, list);
    }
    std::stable_sort(list.world.begin(), list.world.end(),
                     [](const WorldItem& a, const WorldItem& b) { return a.sortingOrder < b.sortingOrder; });
    std::stable_sort(
        list.canvases.begin(), list.canvases.end(),
        [](const CanvasItem& a, const CanvasItem& b) { return a.sortingOrder < b.sortingOrder; });
    return list;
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

}  // namespace

void Renderer::RenderFrame(RenderContext& context, const std::vector<GameObject*>& roots) {
    context.BeginFrame();
    DrawList list = Collect(roots);
    // Layout (grids, scroll contents) runs before anything is drawn.
    for (const WorldItem& item : list.world)
        if (item.owner) item.owner->BeforeFrame();
    for (const CanvasItem& item : list.canvases) item.owner->BeforeFrame();
    Camera* camera = Camera::main();
    context.Clear(camera ? camera->backgroundColor : Color::Black());
    for (const WorldItem& item : list.world) {
        if (item.subtree) {
            RenderTree(item.object, context);
        } else {
            RenderComponents(item.object, context);
        }
    }
    for (const CanvasItem& item : list.canvases) RenderTree(item.object, context);
}

std::vector<GameObject*> Renderer::ObjectsInDrawOrder(const std::vector<GameObject*>& roots) {
    DrawList list = Collect(roots);
    std::vector<GameObject*> out;
    for (const WorldItem& item : list.world) {
        if (item.subtree) {
            FlattenTree(item.object, out);
        } else {
            out.push_back(item.object);
        }
    }
    for (const CanvasItem& item : list.canvases) FlattenTree(item.object, out);
    return out;
}

}  // namespace engine
