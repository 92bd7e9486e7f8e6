// A row of blocks across the 6-unit road: lays the blocks out evenly, reports the free lane around the
// character to the obstacle manager, and its zone trigger tells when the character is inside.
#include "game/objects/BlockLine.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/core/ApplicationManager.h"
#include "game/objects/Block.h"

namespace Tolvane {

namespace {
// Turns a list of heights into Block children spanning the road from x = -3 to 3. Configure and
// ConfigureFake share Layout and differ in the scale ratio and in whether existing blocks are
// reused. GetLimmits relies on the local positions and block width that Layout leaves behind, and
// skips blocks that can no longer collide, so breaking one widens the lane without any call to the
// line.
constexpr float kRoadWidth = 6.0f;
constexpr float kHalfRoad = 3.0f;
}  // namespace

void BlockLine::Configure(float dist, const std::vector<float>& heights) {
    Layout(dist, heights, ApplicationManager::config().game.healthToScaleRatio, false);
}

void BlockLine::ConfigureFake(float dist, const std::vector<float>& heights) { Layout(dist, heights, 0.001f, true); }

void BlockLine::Layout(float dist, const std::vector<float>& heights, float ratio, bool reuse) {
    m_dist = dist;
    const size_t n = heights.size();
    if (reuse) {
        // Trims from the back, so the remaining entries still match heights by index.
        while (m_blocks.size() > n) {
            if (Block* surplus = m_blocks.back().get()) engine::DestroyImmediate(surplus->gameObject());
            m_blocks.pop_back();
        }
    }
    // Must precede the division by n. Surplus blocks are already gone by now when reusing, so an
    // empty list clears the line.
    if (n == 0) {
        engine::Debug::LogError("BlockLine - no block heights at distance " + std::to_string(dist) +
                                "; the line stays open");
        return;
    }
    // Three heights give a width of 2 and centres at -2, 0 and 2.
    const float w = kRoadWidth / static_cast<float>(n);
    m_blockwidth = w;
    for (size_t i = 0; i < n; ++i) {
        // A reused slot whose block has been destroyed yields null and is filled again below.
        Block* block = reuse && i < m_blocks.size() ? m_blocks[i].get() : nullptr;
        const bool created = block == nullptr;
        if (created) {
            if (!m_blockTemplate) {
                engine::Debug::LogError("BlockLine - no block template");
                return;
            }
            engine::GameObject& copy = engine::Instantiate(*m_blockTemplate, &transform());
            block = copy.GetComponent<Block>();
            if (!block) {
                engine::Debug::LogError("BlockLine - the block template has no Block");
                engine::DestroyImmediate(copy);
                return;
            }
        }
        // Blocks tile the road evenly, each standing on it with its centre at half its height.
        const float x = w * static_cast<float>(i) - w * (static_cast<float>(n) * 0.5f - 0.5f);
        // Half the vertical scale that Block::Layout sets from the same height and ratio, so the
        // two formulas must change together. Height 1000 at ratio 0.001 is 1.82 tall, with its
        // centre at 0.91.
        const float y = heights[i] * 1.82f * 0.5f * ratio;
        block->transform().setLocalPosition(engine::Vector3(x, y, 0.0f));
        if (reuse)
            block->ConfigureFake(dist, heights[i], w);
        else
            block->Configure(dist, heights[i], w);
        // A replacement goes back into its own slot to keep the list in left-to-right order.
        if (created) {
            if (reuse && i < m_blocks.size())
                m_blocks[i] = engine::Ref<Block>(block);
            else
                m_blocks.emplace_back(block);
        }
    }
}

// posX is in the line's local space. With blocks at -2, 0 and 2 and the middle one broken, posX
// 0.5 gives min -2 + 1 = -1 and max 2 - 1 = 1. Once a limit has moved inward, blocks farther out
// fail the comparison, so the nearest one wins in whatever order they are visited.
engine::Vector3 BlockLine::GetLimmits(float posX, float /*posY*/) const {
    float max = kHalfRoad;
    float min = -kHalfRoad;
    for (const auto& ref : m_blocks) {
        const Block* block = ref.get();
        if (!block || !block->canCollide()) continue;
        const float x = block->transform().localPosition().x;
        if (posX < x && max > x)
            max = x - m_blockwidth * 0.5f;
        else if (posX > x && min < x)
            min = x + m_blockwidth * 0.5f;
    }
    return engine::Vector3(min, max, 0.0f);
}

void BlockLine::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player")) onBlockZoneEntered();
}

void BlockLine::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Player")) onBlockZoneExit();
}

}  // namespace Tolvane
