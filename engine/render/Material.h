// A material: the name of the shader that draws it and its named properties. Shared between renderers
// through std::shared_ptr; a renderer's own copy is made on demand (Renderer::materials()).
//
// Shaders of the desktop renderer and the properties they read (the game writes these names):
//   "Standard" (lit)  "_Color" body colour, "_HighlightColor" flash colour, "_Amount" flash strength 0..1
//   "Unlit"           "_Color"
//   "Water"           colours and spread from the global parameters (Shader.h)
//   "Skybox/Gradient" "_SkyColor1" top colour, "_SkyColor2" bottom (horizon) colour
#pragma once

#include <memory>
#include <string>

#include "engine/render/MaterialProperties.h"

namespace engine {

class Material {
public:
    static constexpr const char* kColor = "_Color";

    explicit Material(std::string shaderName = "Standard", std::string name = "Material")
        : m_name(std::move(name)), m_shaderName(std::move(shaderName)) {}
    // A copy of another material, as the host's new Material(other).
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& shaderName() const { return m_shaderName; }
    void setShaderName(std::string shaderName) { m_shaderName = std::move(shaderName); }

    // Shortcut for "_Color".
    Color color() const { return m_properties.GetColor(kColor); }
    void setColor(const Color& c) { m_properties.SetColor(kColor, c); }

    void SetColor(std::string_view name, const Color& value) { m_properties.SetColor(name, value); }
    void SetFloat(std::string_view name, float value) { m_properties.SetFloat(name, value); }
    void SetVector(std::string_view name, const Vector4& value) { m_properties.SetVector(name, value); }
    void SetTexture(std::string_view name, std::string texture) { m_properties.SetTexture(name, std::move(texture)); }
    Color GetColor(std::string_view name) const { return m_properties.GetColor(name); }
    float GetFloat(std::string_view name) const { return m_properties.GetFloat(name); }
    Vector4 GetVector(std::string_view name) const { return m_properties.GetVector(name); }
    std::string GetTexture(std::string_view name) const { return m_properties.GetTexture(name); }
    bool HasProperty(std::string_view name) const { return m_properties.HasProperty(name); }

    const MaterialProperties& properties() const { return m_properties; }

private:
    std::string m_name;
    std::string m_shaderName;
    MaterialProperties m_properties;
};

// A material of the given shader with its "_Color" set: the usual way content makes one.
inline std::shared_ptr<Material> MakeMaterial(std::string shaderName, const Color& color,
                                              std::string name = "Material") {
    auto m = std::make_shared<Material>(std::move(shaderName), std::move(name));
    m->setColor(color);
    return m;
}

// Per-renderer overrides: a property set here wins over the renderer's materials without copying them.
class MaterialPropertyBlock {
public:
    void SetColor(std::string_view name, const Color& value) { m_properties.SetColor(name, value); }
    void SetFloat(std::string_view name, float value) { m_properties.SetFloat(name, value); }
    void SetVector(std::string_view name, const Vector4& value) { m_properties.SetVector(name, value); }
    void SetTexture(std::string_view name, std::string texture) { m_properties.SetTexture(name, std::move(texture)); }
    Color GetColor(std::string_view name) const { return m_properties.GetColor(name); }
    float GetFloat(std::string_view name) const { return m_properties.GetFloat(name); }
    Vector4 GetVector(std::string_view name) const { return m_properties.GetVector(name); }
    std::string GetTexture(std::string_view name) const { return m_properties.GetTexture(name); }
    bool HasProperty(std::string_view name) const { return m_properties.HasProperty(name); }
    bool isEmpty() const { return m_properties.isEmpty(); }
    void Clear() { m_properties.Clear(); }
    const MaterialProperties& properties() const { return m_properties; }

private:
    MaterialProperties m_properties;
};

// What a renderer reads for one property: the block's value when it has one, else the material's, else
// the global parameter's (see RenderWorld), else zero.
const MaterialProperties::Value* ResolveProperty(std::string_view name, const Material& material,
                                                 const MaterialPropertyBlock* block,
                                                 const MaterialProperties* globals);

}  // namespace engine
