// A row of blocks across the whole road, each with its own height. The obstacle manager places and
// configures it and asks it for the free lane while the character passes; its zone trigger tells the
// character and the level when the character is inside.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "game/levels/EditorValues.h"

namespace engine {
class Collider;
}

namespace Tolvane {

class Block;

class BlockLine : public engine::Component {
public:
    static inline engine::Event<> onBlockZoneEntered;   // "Player" entered the zone trigger
    static inline engine::Event<> onBlockZoneExit;      // "Player" left it

    // n = heights.size(), width 6 ÷ n; block i centred at w × i − w × (n × 0.5 − 0.5), standing on the road.
    // An empty list builds no block (logged): the line leaves the whole road open.
    void Configure(float dist, const std::vector<float>& heights);
    // The authoring tool's variant: ratio fixed at 0.001, existing blocks reused, surplus destroyed at once.
    void ConfigureFake(float dist, const std::vector<float>& heights);
    // (min, max, 0): the nearest standing block on each side of posX bounds the lane; posY is not used.
    engine::Vector3 GetLimmits(float posX, float posY) const;

    float dist() const { return m_dist; }
    const std::vector<engine::Ref<Block>>& blocks() const { return m_blocks; }

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    friend struct EditorValues<BlockLine>;

    // Both Configure forms: lays out one block per height with `ratio`; `reuse` keeps the existing blocks
    // (and destroys the surplus at once) as the authoring tool wants, otherwise it only adds new ones.
    void Layout(float dist, const std::vector<float>& heights, float ratio, bool reuse);

    engine::TemplateRef m_blockTemplate;   // a template whose root carries a Block
    std::vector<engine::Ref<Block>> m_blocks;   // left to right
    float m_dist = 0.0f;
    float m_blockwidth = 2.0f;
};

}  // namespace Tolvane
