// One block of a block line: sized like a character of its height, textured to its size, and reporting the
// character's contact while it stands. Whether the character breaks it or dies is the character's call.
#include "game/objects/Block.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/core/ApplicationManager.h"

namespace Tolvane {

void Block::Configure(float dist, float height, float width) {
    Layout(dist, height, width, ApplicationManager::config().game.healthToScaleRatio);
}

void Block::ConfigureFake(float dist, float height, float width) { Layout(dist, height, width, 0.001f); }

void Block::Layout(float dist, float height, float width, float ratio) {
    m_splineDist = dist;
    m_height = height;
    m_width = width;
    // A small gap between neighbours; as tall as a character of health `height`; half a unit deep.
    const engine::Vector3 scale(width * 0.95f, height * ratio * 1.82f, 0.5f);
    transform().setLocalScale(scale);
    if (m_renderer) {
        engine::MaterialPropertyBlock block;
        m_renderer->GetPropertyBlock(block);
        block.SetVector("_Tiling", engine::Vector4(-scale.x, -scale.y, 0.0f, 0.0f));
        m_renderer->SetPropertyBlock(block);
    }
    // The edge children sit at the road's edges in the line's space, whatever this block's place and width.
    const float x = transform().localPosition().x;
    if (scale.x != 0.0f) {
        if (m_wallTranformLeft)
            m_wallTranformLeft->transform().setLocalPosition(engine::Vector3((-3.0f - x) / scale.x, 0.0f, 0.0f));
        if (m_wallTranformRight)
            m_wallTranformRight->transform().setLocalPosition(engine::Vector3((3.0f - x) / scale.x, 0.0f, 0.0f));
    }
}

void Block::Destroy() {
    m_canCollide = false;
    if (m_particles) m_particles->Play();
    if (m_renderer) m_renderer->setEnabled(false);
}

void Block::OnTriggerEnter(engine::Collider& other) {
    if (m_canCollide && other.CompareTag("Player")) onCollide(*this);
}

}  // namespace Tolvane
