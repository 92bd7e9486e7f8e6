// The base of everything drawn from the render data: its materials, per-renderer overrides and shadow
// flags. A renderer joins the current runtime's RenderWorld while it is enabled on an active object, so
// the draw list holds active renderers only.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class Renderer : public Component {
public:
    // The materials as shared with other renderers.
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return m_materials; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    std::shared_ptr<Material> sharedMaterial() const { return m_materials.empty() ? nullptr : m_materials[0]; }
    void setSharedMaterial(std::shared_ptr<Material> material);

    // This renderer's own materials: the first call replaces every shared material by a copy, so changes
    // made through them reach this renderer alone (as the host's renderer.materials does).
    const std::vector<std::shared_ptr<Material>>& materials();
    std::shared_ptr<Material> material();

    // Overrides for this renderer only; an empty block removes them.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    // Copies the overrides into block (cleared first).
    void GetPropertyBlock(MaterialPropertyBlock& block) const;
    bool HasPropertyBlock() const { return m_block.has_value(); }
    const MaterialPropertyBlock* propertyBlock() const { return m_block ? &*m_block : nullptr; }

    bool shadowCasting() const { return m_shadowCasting; }
    void setShadowCasting(bool on) { m_shadowCasting = on; }
    bool receiveShadows() const { return m_receiveShadows; }
    void setReceiveShadows(bool on) { m_receiveShadows = on; }

    // The mesh to draw and a tint multiplied with the material colour; false when there is nothing to draw.
    virtual bool GetDrawMesh(const Mesh*& mesh, Color& tint, Matrix4x4& localToWorld) const = 0;
    // Drawn from both sides (no back-face culling).
    virtual bool doubleSided() const { return false; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::shared_ptr<Material>> m_materials;
    std::optional<MaterialPropertyBlock> m_block;
    bool m_ownMaterials = false;
    bool m_shadowCasting = true;
    bool m_receiveShadows = true;
};

// Holds the mesh a MeshRenderer on the same object draws. The mesh is shared: procedural generators
// install a new one when they rebuild.
class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : m_mesh(std::move(mesh)) {}
    const std::shared_ptr<Mesh>& sharedMesh() const { return m_mesh; }
    void setSharedMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }

private:
    std::shared_ptr<Mesh> m_mesh;
};

// Draws the MeshFilter's mesh on its object with its materials (one pass per material).
class MeshRenderer : public Renderer {
public:
    bool GetDrawMesh(const Mesh*& mesh, Color& tint, Matrix4x4& localToWorld) const override;
};

// A flat sprite: a unit quad in the object's xy plane facing -z, scaled by size and tinted by color.
// sprite names a texture for renderers that have one; without it the quad is plain colour.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();
    std::string sprite;
    Color color = Color::White();
    Vector2 size{1.0f, 1.0f};
    bool flipX = false;
    bool flipY = false;
    bool GetDrawMesh(const Mesh*& mesh, Color& tint, Matrix4x4& localToWorld) const override;
    bool doubleSided() const override { return true; }

private:
    std::shared_ptr<Mesh> m_quad;
};

}  // namespace engine
