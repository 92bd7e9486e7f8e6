// A scene: a named set of root objects. The runtime keeps the active scene and one persistent scene for
// objects that survive scene loads (DontDestroyOnLoad).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : m_name(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }
    // Objects whose transform has no parent, in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;
    size_t objectCount() const { return m_objects.size(); }

private:
    friend class Runtime;
    std::string m_name;
    std::vector<std::unique_ptr<GameObject>> m_objects;   // every object of the scene, roots and children
};

}  // namespace engine
