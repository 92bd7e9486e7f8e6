// One block of a block line: as tall as a character of health `height`. The character breaks a lower one
// (Destroy) and dies on a taller one; both decided by the character on onCollide.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/levels/EditorValues.h"

namespace engine {
class Collider;
class GameObject;
class ParticleSystem;
class Renderer;
}  // namespace engine

namespace Tolvane {

class Block : public engine::Component {
public:
    // Raised while the block stands and a "Player" collider touches it.
    static inline engine::Event<Block&> onCollide;

    // splineDist, height, width; local scale (width × 0.95, height × healthToScaleRatio × 1.82, 0.5), the
    // "_Tiling" override, and the two edge children put at the road's edges in the line's space.
    void Configure(float dist, float height, float width);
    // The authoring tool's variant: the same layout with the ratio fixed at 0.001.
    void ConfigureFake(float dist, float height, float width);
    // Broken: canCollide false, particles played, renderer hidden; the object stays.
    void Destroy();

    float height() const { return m_height; }
    float width() const { return m_width; }
    bool canCollide() const { return m_canCollide; }
    void setCanCollide(bool value) { m_canCollide = value; }
    float splineDist() const { return m_splineDist; }

    engine::Event<float> onBlockCollide;   // instance event nothing raises or reads

protected:
    void OnTriggerEnter(engine::Collider& other) override;

private:
    friend struct EditorValues<Block>;

    // Configure with the health-to-scale ratio given.
    void Layout(float dist, float height, float width, float ratio);

    float m_height = 1.0f;   // health units
    float m_width = 0.0f;    // world units across the road
    bool m_canCollide = true;
    engine::Ref<engine::Renderer> m_renderer;
    engine::Ref<engine::ParticleSystem> m_particles;
    engine::Ref<engine::GameObject> m_wallTranformLeft;    // transform
    engine::Ref<engine::GameObject> m_wallTranformRight;   // transform
    float m_splineDist = 0.0f;
};

}  // namespace Tolvane
