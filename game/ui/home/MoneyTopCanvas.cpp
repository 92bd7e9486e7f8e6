// The coin overlay's counting: one timed sequence per currency, restarted in place by a change mid-count.
#include "game/ui/home/MoneyTopCanvas.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/core/ApplicationManager.h"
#include "game/core/CoinMath.h"
#include "game/core/MathHelper.h"
#include "game/ui/AUIManager.h"
#include "game/ui/home/AutoScaleLoop.h"
#include "game/ui/home/RectTransformPositionsLerp.h"
#include "game/ui/home/ShakeRectTfm.h"

namespace Tolvane::UI {

namespace {

// Shows two currency totals and animates their changes. Start draws the saved values and
// subscribes to both change events; each event stores a start value, a signed difference and a
// duration, then sets the elapsed time to 0. A coroutine per currency reads those fields every
// frame, so a new event can redirect a running count without starting another. Both ways out,
// running to the end and being disabled, go through the finish methods, which show the saved total
// and clear the counting flag.
constexpr float kCountSeconds = 1.75f;
constexpr float kDecreaseSeconds = 1.0f;
constexpr float kSingleHardSeconds = 0.5f;
constexpr float kIdle = 99.0f;

std::string Short(uint64_t value) { return Helpers::MathHelper::ConvertToEngineeringNotation(value, 3, 3); }

uint64_t Whole(float value) { return CoinsFromReal(static_cast<double>(value)); }

void SetLoops(const engine::Ref<AutoScaleLoop>& a, const engine::Ref<AutoScaleLoop>& b, bool on) {
    for (const auto* loop : {&a, &b})
        if (*loop) on ? (*loop)->StartLoop() : (*loop)->StopLoop();
}

}  // namespace

void MoneyTopCanvas::Start() {
    // Idle lies above every duration used here, so an idle count fails the loop condition in
    // CoinCount and HardCount.
    m_coinT = m_hardT = kIdle;
    m_currentCoin = static_cast<float>(ApplicationManager::datas().softCurrency());
    InstantUpdateCoinDisplay();
    m_coinsChange = ApplicationManager::onCoinsChange.Subscribe([this](uint64_t o, uint64_t n) { UpdateCoinsDisplay(o, n); });
    m_hardChange = ApplicationManager::onHardChange.Subscribe([this](uint64_t o, uint64_t n) { UpdateHardDisplay(o, n); });
}

void MoneyTopCanvas::OnDisable() {
    // The coroutines stop first, so no suspended count can resume after its finish method has run.
    // A counting flag left true would make the next change return early, with no coroutine to
    // carry it.
    StopAllCoroutines();
    if (m_coinCounting) FinishCoinCount();
    if (m_hardCounting) FinishHardCount();
}

void MoneyTopCanvas::SetVisible(bool visible) {
    m_visible = visible;
    if (m_posLerp) m_posLerp->SetPos(visible ? 1 : 0, false);
    InstantUpdateCoinDisplay();
}

void MoneyTopCanvas::SetStarVisible(bool visible) {
    m_starVisible = visible;
    if (m_starPosLerp) m_starPosLerp->SetPos(visible ? 1 : 0, false);
}

void MoneyTopCanvas::InstantUpdateCoinDisplay() {
    const GameDatas& datas = ApplicationManager::datas();
    if (m_coinText) m_coinText->setText(Short(datas.softCurrency()));
    if (m_hardText) m_hardText->setText(" " + std::to_string(datas.hardCurrency()));
    ShowHardPill(datas.hardCurrency() > 0);
}

void MoneyTopCanvas::ShowHardPill(bool shown) {
    if (engine::GameObject* pill = m_hardPill.get(); pill && pill->activeSelf() != shown) pill->SetActive(shown);
}

void MoneyTopCanvas::UpdateCoinsDisplay(uint64_t oldValue, uint64_t newValue) {
    m_startCoin = static_cast<float>(oldValue);
    // Both totals are converted before subtracting because unsigned subtraction would wrap on a
    // spend. Going from 200 to 50 gives -150, which reads 125 halfway through the count.
    m_incCoin = static_cast<float>(newValue) - static_cast<float>(oldValue);
    m_timer = kCountSeconds;
    m_coinT = 0.0f;
    // An unchanged total takes the else branch too: one second, no particles.
    if (m_incCoin > 0.0f) {
        if (m_coinParticleSystem) m_coinParticleSystem->Play();
    } else {
        m_timer = kDecreaseSeconds;
        if (m_coinParticleSystem) m_coinParticleSystem->Stop();
    }
    if (m_coinCounting) return;   // the running count carries on from elapsed 0 with the new values
    // With the object inactive the count is skipped: the finish method writes the saved total at
    // once, returns the elapsed time to idle and stops the particles started above.
    if (!gameObject().activeInHierarchy()) {
        FinishCoinCount();
        return;
    }
    m_coinCounting = true;
    StartCoroutine(CoinCount());
}

engine::Coroutine MoneyTopCanvas::CoinCount() {
    SetLoops(m_IconAutoScaleLoop, m_TextAutoScaleLoop, true);
    while (m_coinT < m_timer) {
        // From 100 to 200 over 1.75 s, an elapsed 0.875 s gives 100 + 0.5 * 100 = 150.
        const uint64_t value = Whole(m_startCoin + m_coinT / m_timer * m_incCoin);
        m_currentCoin = static_cast<float>(value);
        if (m_coinText) m_coinText->setText(Short(value));
        co_await engine::NextFrame();
        // Time is added after the wait, so the first pass draws the old value exactly. The loop
        // ends before drawing the last value; FinishCoinCount does that.
        m_coinT += engine::Time::deltaTime();
    }
    FinishCoinCount();
}

void MoneyTopCanvas::FinishCoinCount() {
    m_coinCounting = false;
    m_coinT = kIdle;
    // The total is read from the saved data, not from start plus difference, because a float holds
    // every whole number only up to 16,777,216.
    const uint64_t saved = ApplicationManager::datas().softCurrency();
    m_currentCoin = static_cast<float>(saved);
    if (m_coinText) m_coinText->setText(Short(saved));
    SetLoops(m_IconAutoScaleLoop, m_TextAutoScaleLoop, false);
    if (m_coinParticleSystem) m_coinParticleSystem->Stop();
}

void MoneyTopCanvas::UpdateHardDisplay(uint64_t oldValue, uint64_t newValue) {
    // The pill is switched before the count, so a first gain is seen counting up from 0, while
    // spending the last unit hides it at once.
    ShowHardPill(newValue > 0);
    m_startHard = static_cast<float>(oldValue);
    m_incHard = static_cast<float>(newValue) - static_cast<float>(oldValue);
    // Going from 4 to 5 takes 0.5 s, from 4 to 6 takes 1.75 s; a decrease replaces either below.
    m_hardTimer = newValue == oldValue + 1 ? kSingleHardSeconds : kCountSeconds;
    m_hardT = 0.0f;
    if (m_incHard > 0.0f) {
        if (m_hardParticleSystem) m_hardParticleSystem->Play();
    } else {
        m_hardTimer = kDecreaseSeconds;
        if (m_hardParticleSystem) m_hardParticleSystem->Stop();
    }
    if (m_hardCounting) return;
    if (!gameObject().activeInHierarchy()) {
        FinishHardCount();
        return;
    }
    m_hardCounting = true;
    StartCoroutine(HardCount());
}

// Uses its own elapsed time, duration and flag, so it can overlap a coin count without disturbing
// it.
engine::Coroutine MoneyTopCanvas::HardCount() {
    SetLoops(m_hardIconScaleLoop, m_hardTextScaleLoop, true);
    while (m_hardT < m_hardTimer) {
        const uint64_t value = Whole(m_startHard + m_hardT / m_hardTimer * m_incHard);
        m_currentHard = static_cast<float>(value);
        if (m_hardText) m_hardText->setText(Short(value));
        co_await engine::NextFrame();
        m_hardT += engine::Time::deltaTime();
    }
    FinishHardCount();
}

void MoneyTopCanvas::FinishHardCount() {
    m_hardCounting = false;
    m_hardT = kIdle;
    const uint64_t saved = ApplicationManager::datas().hardCurrency();
    m_currentHard = static_cast<float>(saved);
    if (m_hardText) m_hardText->setText(Short(saved));
    SetLoops(m_hardIconScaleLoop, m_hardTextScaleLoop, false);
    if (m_hardParticleSystem) m_hardParticleSystem->Stop();
}

void MoneyTopCanvas::ShakeCoinDisplay() {
    if (m_coinShakeTfm) m_coinShakeTfm->Shake();
}

void MoneyTopCanvas::ShakeGemDisplay() {
    if (m_gemShakeTfm) m_gemShakeTfm->Shake();
}

}  // namespace Tolvane::UI
