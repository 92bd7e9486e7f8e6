// Named shader inputs: storage and the colour/vector interchange.
#include "engine/render/MaterialProperties.h"

namespace engine {

// Stores each named shader input as one variant value, so setting a name again replaces the old
// value even when the type differs. The getters share Find and return a default when the name is
// missing or holds an unrelated type. Colours and vectors can be read as each other, component by
// component.
void MaterialProperties::Set(std::string_view name, Value value) {
    auto it = m_values.find(name);
    if (it == m_values.end()) m_values.emplace(std::string(name), std::move(value));
    else it->second = std::move(value);
}

const MaterialProperties::Value* MaterialProperties::Find(std::string_view name) const {
    auto it = m_values.find(name);
    // Points at the stored value itself, so a later Set of the same name changes what the caller
    // sees.
    return it == m_values.end() ? nullptr : &it->second;
}

Color MaterialProperties::GetColor(std::string_view name) const {
    const Value* v = Find(name);
    if (!v) return Color::Clear();
    if (const auto* c = std::get_if<Color>(v)) return *c;
    if (const auto* q = std::get_if<Vector4>(v)) return Color(q->x, q->y, q->z, q->w);
    return Color::Clear();
}

float MaterialProperties::GetFloat(std::string_view name) const {
    const Value* v = Find(name);
    if (const auto* f = v ? std::get_if<float>(v) : nullptr) return *f;
    return 0.0f;
}

Vector4 MaterialProperties::GetVector(std::string_view name) const {
    const Value* v = Find(name);
    if (!v) return Vector4(0.0f);
    if (const auto* q = std::get_if<Vector4>(v)) return *q;
    if (const auto* c = std::get_if<Color>(v)) return Vector4(c->r, c->g, c->b, c->a);
    return Vector4(0.0f);
}

std::string MaterialProperties::GetTexture(std::string_view name) const {
    const Value* v = Find(name);
    if (const auto* t = v ? std::get_if<std::string>(v) : nullptr) return *t;
    return {};
}

bool MaterialProperties::TryGetType(std::string_view name, MaterialPropertyType& type) const {
    const Value* v = Find(name);
    if (!v) return false;
    // Relies on the enum's values following the order of the variant's alternatives; reordering
    // one alone would report wrong types.
    type = static_cast<MaterialPropertyType>(v->index());
    return true;
}

}  // namespace engine
