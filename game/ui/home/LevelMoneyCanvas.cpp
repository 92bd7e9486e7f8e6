// The run's money counter: fed by Level::onGemCollected from its first frame, counting in half a second.
#include "game/ui/home/LevelMoneyCanvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/core/CoinMath.h"
#include "game/core/MathHelper.h"
#include "game/ui/AUIManager.h"
#include "game/levels/Level.h"
#include "game/ui/home/AutoScaleLoop.h"
#include "game/ui/home/RectTransformPositionsLerp.h"
#include "game/ui/home/ShakeRectTfm.h"

namespace Tolvane::UI {

namespace {

// Counts the run's money up on screen. Each gem event sets a start, an increment and a clock in
// UpdateCoinsDisplay; Count then steps the text every frame, and FinishCount writes the exact end
// value. m_counting allows one coroutine at a time, so a gem that arrives during a count redirects
// the running loop.
constexpr float kCountSeconds = 0.5f;
// Longer than kCountSeconds, so the clock reads as past its end while nothing is counting.
constexpr float kIdle = 99.0f;

std::string Short(float value) {
    return Helpers::MathHelper::ConvertToEngineeringNotation(CoinsFromReal(static_cast<double>(value)), 3, 3);
}

void SetLoops(const engine::Ref<AutoScaleLoop>& a, const engine::Ref<AutoScaleLoop>& b, bool on) {
    for (const auto* loop : {&a, &b})
        if (*loop) on ? (*loop)->StartLoop() : (*loop)->StopLoop();
}

}  // namespace

void LevelMoneyCanvas::Start() {
    m_currentCoin = 0.0f;
    m_coinT = kIdle;
    if (m_coinText) m_coinText->setText(Short(0.0f));
    m_gemCollected = Level::onGemCollected.Subscribe([this](uint64_t o, uint64_t n) { UpdateCoinsDisplay(o, n); });
}

void LevelMoneyCanvas::OnDisable() {
    StopAllCoroutines();
    // A stopped coroutine never reaches FinishCount. Without this call m_counting would stay true
    // and later gems would start no count.
    if (m_counting) FinishCount();
}

void LevelMoneyCanvas::SetVisible(bool visible) {
    m_visible = visible;
    if (m_posLerp) m_posLerp->SetPos(visible ? 1 : 0, false);
    if (m_coinText) m_coinText->setText(Short(m_currentCoin));
}

void LevelMoneyCanvas::Init() {
    m_currentCoin = 0.0f;
    if (m_coinText) m_coinText->setText("0");
}

void LevelMoneyCanvas::UpdateCoinsDisplay(uint64_t oldValue, uint64_t newValue) {
    m_startCoin = static_cast<float>(oldValue);
    // Converted before subtracting, because unsigned subtraction would wrap if the new value were
    // smaller.
    m_incCoin = static_cast<float>(newValue) - static_cast<float>(oldValue);
    m_timer = kCountSeconds;
    m_coinT = 0.0f;
    if (m_coinParticleSystem) m_incCoin > 0.0f ? m_coinParticleSystem->Play() : m_coinParticleSystem->Stop();
    if (m_counting) return;
    // With the object inactive, the display jumps straight to the end value instead of starting a
    // coroutine.
    if (!gameObject().activeInHierarchy()) {
        FinishCount();
        return;
    }
    m_counting = true;
    StartCoroutine(Count());
}

engine::Coroutine LevelMoneyCanvas::Count() {
    SetLoops(m_IconAutoScaleLoop, m_TextAutoScaleLoop, true);
    while (m_coinT < m_timer) {
        // Whole coins only: from 10 to 15, after 0.25 of 0.5 seconds, 12.5 is cut to 12.
        m_currentCoin = std::trunc(m_startCoin + m_coinT / m_timer * m_incCoin);
        if (m_coinText) m_coinText->setText(Short(m_currentCoin));
        co_await engine::NextFrame();
        m_coinT += engine::Time::deltaTime();
    }
    FinishCount();
}

void LevelMoneyCanvas::FinishCount() {
    m_counting = false;
    m_coinT = kIdle;
    m_currentCoin = m_startCoin + m_incCoin;
    if (m_coinText) m_coinText->setText(Short(m_currentCoin));
    SetLoops(m_IconAutoScaleLoop, m_TextAutoScaleLoop, false);
    if (m_coinParticleSystem) m_coinParticleSystem->Stop();
}

void LevelMoneyCanvas::ShakeCoinDisplay() {
    if (m_coinShakeTfm) m_coinShakeTfm->Shake();
}

}  // namespace Tolvane::UI
