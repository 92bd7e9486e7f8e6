// A gem: on the road the character collects it (it flies up and ahead, then counts once); in the finisher
// wall the flying boss collects it with a larger value. The level counts onGemCollected.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/levels/EditorValues.h"

namespace engine {
class Collider;
class ParticleSystem;
class Renderer;
}  // namespace engine

namespace Tolvane {

class Gem : public engine::Component {
public:
    // Multiplier: 1 for a road gem (when its 0.5 s flight ends), step × 5 for a wall gem.
    static inline engine::Event<float> onGemCollected;

    // The renderer's transform: local scale × factor (0.75 for road gems).
    void SetBodyScale(float scaleFactor);
    // The flying boss passed it: effects, selection haptic, onGemCollected(step × 5); hidden, kept in the
    // wall, m_collected untouched.
    void BossCollect(float step);

    bool collected() const { return m_collected; }
    bool isWallGem() const { return m_isWallGem; }

protected:
    // Once, tag "Player": emoji 2 unless a wall gem, effect, light haptic, the flight.
    void OnTriggerEnter(engine::Collider& other) override;

private:
    friend struct EditorValues<Gem>;

    engine::Ref<engine::Renderer> m_renderer;
    engine::Ref<engine::ParticleSystem> m_collisionPS;
    engine::Ref<engine::ParticleSystem> m_endPS;
    bool m_collected = false;
    bool m_isWallGem = false;
};

}  // namespace Tolvane
