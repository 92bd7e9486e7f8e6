// An object template: a named function that builds a game object's components and children.
// Content builds templates; Runtime::Instantiate makes live copies of them.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

struct Template {
    std::string name;
    // Fills the root (already named after the template): components, children, values. Components added
    // here wake only after the whole hierarchy is built, as a template's copy wakes in the host.
    std::function<void(GameObject& root)> build;
    // Whether the copy starts active (an inactive template's copy wakes only when activated).
    bool active = true;
};

using TemplateRef = std::shared_ptr<const Template>;

}  // namespace engine
