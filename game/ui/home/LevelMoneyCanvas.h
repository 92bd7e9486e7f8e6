// The money collected in the current run, shown on the game panel: it slides in and out and counts up to
// each new gem total over half a second, pulsing while it counts.
#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/levels/EditorValues.h"
#include "game/ui/AUIManager.h"   // AUITopCanvas::SetUIManager needs it complete
#include "game/ui/AUITopCanvas.h"

namespace engine {
class ParticleSystem;
class Text;
}  // namespace engine

namespace Tolvane::UI {

class AutoScaleLoop;
class RectTransformPositionsLerp;
class ShakeRectTfm;

class LevelMoneyCanvas : public AUITopCanvas {
public:
    bool Visible() const override { return m_visible; }
    // Slides in or out; the text shows the current value at once.
    void SetVisible(bool visible) override;
    // Back to 0 for a new run.
    void Init();
    // Counts from old to new over 0.5 s and ends on new, the last announced value.
    void UpdateCoinsDisplay(uint64_t oldValue, uint64_t newValue);
    void ShakeCoinDisplay();

    float currentCoin() const { return m_currentCoin; }
    bool counting() const { return m_counting; }

protected:
    void Start() override;
    void OnDisable() override;

private:
    friend struct EditorValues<LevelMoneyCanvas>;

    engine::Coroutine Count();
    void FinishCount();

    engine::Ref<engine::Text> m_coinText;
    engine::Ref<RectTransformPositionsLerp> m_posLerp;
    engine::Ref<AutoScaleLoop> m_IconAutoScaleLoop;
    engine::Ref<AutoScaleLoop> m_TextAutoScaleLoop;
    engine::Ref<engine::ParticleSystem> m_coinParticleSystem;
    engine::Ref<ShakeRectTfm> m_coinShakeTfm;
    float m_startCoin = 0.0f;
    float m_incCoin = 0.0f;
    float m_currentCoin = 0.0f;
    float m_timer = 0.5f;
    float m_coinT = 99.0f;   // 99 = idle
    bool m_counting = false;

    engine::Subscription m_gemCollected;
};

}  // namespace Tolvane::UI
