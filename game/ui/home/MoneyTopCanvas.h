// The overlay with the player's coins and second currency, shown on the home screen and the win popup.
// It slides in and out, and counts from the old to the new value when a currency changes, pulsing its icon
// and number while a particle effect plays.
#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/levels/EditorValues.h"
#include "game/ui/AUIManager.h"   // AUITopCanvas::SetUIManager needs it complete
#include "game/ui/AUITopCanvas.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Text;
}  // namespace engine

namespace Tolvane::UI {

class AutoScaleLoop;
class RectTransformPositionsLerp;
class ShakeRectTfm;

class MoneyTopCanvas : public AUITopCanvas {
public:
    bool Visible() const override { return m_visible; }
    // Slides in (true) or out, and shows the saved values at once.
    void SetVisible(bool visible) override;
    bool StarVisible() const { return m_starVisible; }
    void SetStarVisible(bool visible);

    // Coins in the short format; the second currency as a space and its plain decimal count.
    void InstantUpdateCoinDisplay();
    // Counts from old to new over 1.75 s (a decrease over 1 s, without particles); a change while counting
    // restarts the count from its own old value.
    void UpdateCoinsDisplay(uint64_t oldValue, uint64_t newValue);
    // The same for the second currency; a gain of exactly one counts over 0.5 s.
    void UpdateHardDisplay(uint64_t oldValue, uint64_t newValue);
    void ShakeCoinDisplay();
    void ShakeGemDisplay();
    // The second currency's pill is shown only while the player holds some: nothing in the game earns it
    // yet, and a count stuck at 0 reads as a fault.
    void ShowHardPill(bool shown);

    bool coinCounting() const { return m_coinCounting; }
    float currentCoin() const { return m_currentCoin; }

protected:
    void Start() override;
    // A count cut short by hiding the object ends on the saved values, so the next change counts again.
    void OnDisable() override;

private:
    friend struct EditorValues<MoneyTopCanvas>;

    engine::Coroutine CoinCount();
    engine::Coroutine HardCount();
    void FinishCoinCount();
    void FinishHardCount();

    engine::Ref<engine::Text> m_coinText;
    engine::Ref<engine::Text> m_hardText;
    engine::Ref<engine::GameObject> m_hardPill;   // the count's whole pill, hidden with ShowHardPill
    engine::Ref<RectTransformPositionsLerp> m_posLerp;
    engine::Ref<RectTransformPositionsLerp> m_starPosLerp;
    engine::Ref<AutoScaleLoop> m_IconAutoScaleLoop;
    engine::Ref<AutoScaleLoop> m_TextAutoScaleLoop;
    engine::Ref<engine::ParticleSystem> m_coinParticleSystem;
    engine::Ref<AutoScaleLoop> m_hardIconScaleLoop;
    engine::Ref<AutoScaleLoop> m_hardTextScaleLoop;
    engine::Ref<engine::ParticleSystem> m_hardParticleSystem;
    engine::Ref<ShakeRectTfm> m_coinShakeTfm;
    engine::Ref<ShakeRectTfm> m_gemShakeTfm;
    float m_startCoin = 0.0f;
    float m_incCoin = 0.0f;
    float m_currentCoin = 0.0f;
    float m_startHard = 0.0f;
    float m_incHard = 0.0f;
    float m_currentHard = 0.0f;
    float m_timer = 1.75f;       // duration of the running coin count
    float m_hardTimer = 1.75f;   // its own duration for the second currency, so one count never stretches the other
    float m_coinT = 99.0f;       // elapsed time of each count; 99 = idle
    float m_hardT = 99.0f;
    bool m_starVisible = false;
    bool m_coinCounting = false;
    bool m_hardCounting = false;

    engine::Subscription m_coinsChange;
    engine::Subscription m_hardChange;
};

}  // namespace Tolvane::UI
