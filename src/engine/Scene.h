// A loaded scene: a name and the root objects it owns, in draw order. One scene is active at a
// time; objects kept with DontDestroyOnLoad live in a separate persistent scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(roots_.size()); }
    bool isPersistent() const { return persistent_; }

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneRuntime;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    bool persistent_ = false;
};

}  // namespace engine
