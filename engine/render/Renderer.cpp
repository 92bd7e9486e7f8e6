// Renderers: materials, overrides, registration with the render world, and the mesh each one draws.
#include "engine/render/Renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Runtime.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderWorld.h"

namespace engine {

// Keeps a renderer's material list and override block, and supplies the mesh, tint and matrix for
// drawing. Setting shared materials clears the ownership flag, so the next materials() call copies
// the list again; until then the Material objects are the caller's own. The mesh handed out is a
// raw pointer, valid only while the filter or sprite holds that mesh.
void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_materials = std::move(materials);
    m_ownMaterials = false;
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    if (m_materials.empty()) m_materials.push_back(std::move(material));
    else m_materials[0] = std::move(material);
    m_ownMaterials = false;
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    if (!m_ownMaterials) {
        // Null slots stay null at their index, and a material listed twice becomes two separate
        // copies.
        for (auto& m : m_materials)
            if (m) m = std::make_shared<Material>(*m);
        m_ownMaterials = true;
    }
    return m_materials;
}

std::shared_ptr<Material> Renderer::material() {
    const auto& own = materials();
    return own.empty() ? nullptr : own[0];
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    if (block.isEmpty()) m_block.reset();
    else m_block = block;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const { block = m_block ? *m_block : MaterialPropertyBlock{}; }

void Renderer::OnEnable() { RenderWorld::Of(runtime()).Register(*this); }

void Renderer::OnDisable() {
    if (auto* world = runtime().GetSystem<RenderWorld>()) world->Unregister(*this);
}

bool MeshRenderer::GetDrawMesh(const Mesh*& mesh, Color& tint, Matrix4x4& localToWorld) const {
    const auto* filter = GetComponent<MeshFilter>();
    // The outputs are written only after this check, so a false result leaves the caller's
    // variables untouched.
    if (!filter || !filter->sharedMesh() || filter->sharedMesh()->triangles().empty()) return false;
    mesh = filter->sharedMesh().get();
    tint = Color::White();
    localToWorld = transform().localToWorldMatrix();
    return true;
}

SpriteRenderer::SpriteRenderer() : m_quad(Primitives::Quad()) {}

bool SpriteRenderer::GetDrawMesh(const Mesh*& mesh, Color& tint, Matrix4x4& localToWorld) const {
    mesh = m_quad.get();
    tint = color;
    // A flip is a negative scale: size (2, 1) with flipX gives (-2, 1, 1). One flip reverses the
    // winding, which is why doubleSided() matters here.
    const Vector3 scale(size.x * (flipX ? -1.0f : 1.0f), size.y * (flipY ? -1.0f : 1.0f), 1.0f);
    localToWorld = glm::scale(transform().localToWorldMatrix(), scale);
    return true;
}

}  // namespace engine
