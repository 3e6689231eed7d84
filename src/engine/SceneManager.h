// Scenes by name. A scene is built by a registered builder function that creates its objects
// with GameObject::Create (they land in the scene being loaded). A load requested during a frame
// takes effect at the end of that frame: the old scene's objects are destroyed (OnDisable,
// OnDestroy), except those kept with DontDestroyOnLoad, then the builder runs and the
// sceneLoaded listeners are called. New components get Start on the following frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AsyncOperation.h"

namespace engine {

class GameObject;
class Scene;

class SceneManager {
public:
    using Builder = std::function<void()>;

    // Registrations outlive Apps: register once at program start (or per test).
    static void RegisterScene(const std::string& name, Builder build);
    static bool HasScene(const std::string& name);

    static void LoadScene(const std::string& name);
    // The current scene keeps running while the operation's progress rises; a later load request
    // replaces a pending one (the replaced operation never finishes). Unknown names: nullptr.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    // The scene new root objects go to. Before any load this is an empty scene named "".
    static Scene* ActiveScene();
    // The scene holding DontDestroyOnLoad objects.
    static Scene* PersistentScene();
    // Draw order: the active scene's roots in sibling order, then the persistent roots, so objects
    // that outlive scenes (fades, loading overlays) draw over the scene.
    static std::vector<GameObject*> RootsInDrawOrder();

    // Called after each scene load with the new active scene. Returns an id for removal.
    static int AddSceneLoadedListener(std::function<void(Scene*)> listener);
    static void RemoveSceneLoadedListener(int id);
};

}  // namespace engine
