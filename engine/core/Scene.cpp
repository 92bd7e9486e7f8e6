// Scene queries.
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

// Filters the scene's flat object list down to parentless objects, skipping torn-down ones that
// still await compaction.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : m_objects)
        if (!o->isTornDown() && o->transform().parent() == nullptr) roots.push_back(o.get());
    return roots;
}

}  // namespace engine
