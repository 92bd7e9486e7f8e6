// Property resolution shared by every renderer of the render data.
#include "engine/render/Material.h"

namespace engine {

const MaterialProperties::Value* ResolveProperty(std::string_view name, const Material& material,
                                                 const MaterialPropertyBlock* block,
                                                 const MaterialProperties* globals) {
    if (block) {
        if (const auto* v = block->properties().Find(name)) return v;
    }
    if (const auto* v = material.properties().Find(name)) return v;
    if (globals) return globals->Find(name);
    return nullptr;
}

}  // namespace engine
