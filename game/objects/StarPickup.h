// A star on the road: touching it makes the character invincible (and, on a bonus level, switches on the
// magnet). It shrinks away and is destroyed. Placed by the obstacle manager.
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Template.h"
#include "game/levels/EditorValues.h"

namespace engine {
class Collider;
}

namespace Tolvane {

class StarPickup : public engine::Component {
public:
    // Raised on every "Player" contact, also a second one while the star still shrinks.
    static inline engine::Event<> onStarCollect;

    int32_t index() const { return m_index; }          // nothing in the game reads or sets it
    void setIndex(int32_t value) { m_index = value; }

    engine::TemplateRef collectPs;             // editor, optional: burst left behind
    engine::AnimationCurve collectScaleCurve;  // editor: easing of the shrink

    bool Collected() const { return m_collected; }
    // true collects the star (Collect); false only stores it.
    void SetCollected(bool value);

protected:
    // Doubles the local scale on a bonus level (the current level's bossLevel).
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    friend struct EditorValues<StarPickup>;

    // 0.3 s shrink by collectScaleCurve then destroy; the burst if set; onStarCollect.
    void Collect();

    int32_t m_index = 0;
    bool m_collected = false;
};

}  // namespace Tolvane
