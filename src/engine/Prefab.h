// Templates for objects created at run time (dialogs opened on demand, effects). Components are
// not copyable, so a template is a named builder that creates the object tree afresh each time.
#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;
class Transform;

class Prefab {
public:
    using Builder = std::function<GameObject*(Transform* parent)>;
    // Registrations outlive Apps; registering a name again replaces its builder.
    static void Register(const std::string& name, Builder build);
    static bool IsRegistered(const std::string& name);
    // Builds a new copy under parent (nullptr: a root of the active scene). Unknown: nullptr, logged.
    static GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);
};

}  // namespace engine
