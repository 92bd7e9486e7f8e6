// Named shader inputs (colours, floats, vectors, texture names) as materials, per-renderer property blocks
// and the global shader parameters hold them. Colours and vectors are one kind of value, as the host treats
// them: a colour can be read as a vector and back.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/MathTypes.h"

namespace engine {

enum class MaterialPropertyType : int32_t { Color = 0, Float = 1, Vector = 2, Texture = 3 };

class MaterialProperties {
public:
    using Value = std::variant<Color, float, Vector4, std::string>;

    void SetColor(std::string_view name, const Color& value) { Set(name, value); }
    void SetFloat(std::string_view name, float value) { Set(name, value); }
    void SetVector(std::string_view name, const Vector4& value) { Set(name, value); }
    void SetTexture(std::string_view name, std::string textureName) { Set(name, std::move(textureName)); }

    // A missing property reads as zero (black with zero alpha, 0, the zero vector, no texture name); a vector
    // read as a colour maps x, y, z, w to r, g, b, a and back.
    Color GetColor(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    std::string GetTexture(std::string_view name) const;

    bool HasProperty(std::string_view name) const { return m_values.find(name) != m_values.end(); }
    // The kind the property was last written as; false when it is missing.
    bool TryGetType(std::string_view name, MaterialPropertyType& type) const;
    const Value* Find(std::string_view name) const;
    bool isEmpty() const { return m_values.empty(); }
    void Clear() { m_values.clear(); }
    const std::map<std::string, Value, std::less<>>& values() const { return m_values; }

private:
    void Set(std::string_view name, Value value);
    std::map<std::string, Value, std::less<>> m_values;
};

}  // namespace engine
