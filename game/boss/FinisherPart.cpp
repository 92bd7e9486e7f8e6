// One numbered part of the finisher wall: layout, label and colours, its break, and the climax blink.
#include "game/boss/FinisherPart.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/async/Coroutine.h"
#include "engine/core/ColorMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Cultures.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabels.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/boss/BossAssets.h"
#include "game/core/ApplicationManager.h"

namespace Tolvane {

namespace {

// "0.0" in the current culture (the invariant "." before one is chosen).
std::string OneDecimal(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
    std::string text = buffer;
    if (const engine::CultureInfo* culture = ApplicationManager::currentCulture) {
        // snprintf normally writes a point, which is swapped for the culture's separator: 2.5
        // becomes "2,5" where that is a comma. If no point is found, the text is returned as it
        // is.
        if (const auto dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, culture->decimalSeparator);
    }
    return text;
}

// Index 0 also divides by 10, but its amount is 1, so the second test keeps the bottom part from
// being a milestone.
bool IsMilestone(int index, float amount) { return index % 10 == 0 && amount > 1.0f; }

}  // namespace

void FinisherPart::Init(int index, float height, float amountIncrementation, float startingHue) {
    transform().setLocalPosition(engine::Vector3(0.0f, static_cast<float>(index) * height, 0.0f));
    if (auto* panel = m_backGround.get()) {
        panel->transform().setLocalScale(engine::Vector3(10.0f, height, 1.0f));
        panel->transform().setLocalPosition(engine::Vector3(0.0f, height * 0.5f, 0.0f));
    }
    if (auto* label = m_amountText.get()) {
        // The label's parent is moved, not the label, so the label's own local offset is kept.
        if (engine::Transform* holder = label->transform().parent())
            holder->setLocalPosition(engine::Vector3(0.0f, height * 0.5f, -0.5f));
    }

    m_index = index;
    // Adding 1 makes the bottom part x1.0. With a step of 0.1 part 10 is x2.0, with 0.2 it is
    // x3.0. The milestone test below reads this amount, so it must be set first.
    m_amount = static_cast<float>(index) * amountIncrementation + 1.0f;
    if (auto* label = m_amountText.get()) label->text = "x" + OneDecimal(m_amount);

    const bool milestone = IsMilestone(index, m_amount);
    if (auto* decoration = m_mileStonePart.get()) decoration->SetActive(milestone);
    if (auto* glass = m_glass.get()) glass->setEnabled(milestone);

    // fmod wraps the hue back into 0 to 1: index 20 with a starting hue of 0.9 gives 0.3 + 0.9 =
    // 1.2, which becomes 0.2.
    const float hue = std::fmod(static_cast<float>(index) * 0.015f + startingHue, 1.0f);
    // The vivid colour is only stored here, for the flash and the blinks to settle on; until then
    // the panel shows the paler, darker shade of the same hue.
    m_color = engine::ColorMath::HSVToRGB(hue, 0.8f, 1.0f);
    if (auto* panel = m_backGround.get()) panel->color = engine::ColorMath::HSVToRGB(hue, 0.3f, 0.8f);

    if (auto* separator = m_limitSprte.get()) {
        separator->setEnabled(index > 0);
        if (milestone) {
            engine::Vector3 scale = separator->transform().localScale();
            // The extra width is added to the current scale, so each further Init on the same
            // milestone would widen its line again.
            scale.x += 0.8f;
            separator->transform().setLocalScale(scale);
        }
    }
}

void FinisherPart::Activate() {
    // Raised before the milestone check below, so ordinary parts report their index too.
    onPartPassed.Invoke(m_index);
    if (auto* panel = m_backGround.get()) {
        panel->color = engine::Color::White();
        engine::Tweens::To([panel] { return panel->color; }, [panel](engine::Color c) { panel->color = c; }, m_color,
                           0.25f)
            .SetEase(engine::Ease::OutSine)
            .SetTarget(*panel);
    }
    // Init disabled the separator of part 0, so there is nothing to fade on it.
    if (m_index > 0) {
        if (auto* separator = m_limitSprte.get()) {
            engine::Tweens::To([separator] { return separator->color.a; },
                               [separator](float a) { separator->color.a = a; }, 0.0f, 0.1f)
                .SetEase(engine::Ease::OutSine)
                .SetTarget(*separator);
        }
    }
    // The decoration's active state, set by Init, serves as the milestone flag. A part with no
    // decoration assigned therefore skips everything below.
    const auto* decoration = m_mileStonePart.get();
    if (!decoration || !decoration->activeSelf()) return;

    for (const auto& burst : m_confettiBursts)
        if (burst) burst->Play();
    if (auto* glass = m_glass.get()) glass->setEnabled(false);
    if (auto* shatter = m_glassPs.get()) shatter->Play();
    // A short hit-stop on the break, recovering on real time whatever the time scale does meanwhile.
    engine::Time::setTimeScale(0.3f);
    // Time stays at 0.3 for the 0.2 s delay, then climbs to 1 in another 0.2 s, about 0.4 real
    // seconds in all.
    engine::Tweens::To([] { return engine::Time::timeScale(); }, [](float s) { engine::Time::setTimeScale(s); }, 1.0f,
                       0.2f)
        .SetDelay(0.2f)
        .SetEase(engine::Ease::InQuad)
        .SetUpdate(true);
    HapticPulse(engine::HapticType::RigidImpact);
    onMilestoneBreak.Invoke();
}

void FinisherPart::Lock() {
    // Activate's flash may still be writing the panel colour for up to 0.25 s and would fight the
    // blinks, so it is paused before they start.
    if (auto* panel = m_backGround.get()) engine::Tweens::Pause(engine::TweenKey(*panel));
    if (auto* label = m_amountText.get())
        engine::Tweens::Scale(label->transform(), 3.0f, 1.0f).SetEase(engine::Ease::OutBounce);
    StartCoroutine(BlinkCoroutine());
}

engine::Coroutine FinisherPart::BlinkCoroutine() {
    for (int blink = 0; blink < 3; ++blink) {
        if (auto* panel = m_backGround.get()) panel->color = engine::Color::White();
        co_await engine::Seconds(0.1f);
        // The panel is looked up again after each wait, as it may have gone in the meantime. Every
        // blink ends on m_color, so the part is left in its own colour.
        if (auto* panel = m_backGround.get()) panel->color = m_color;
        co_await engine::Seconds(0.1f);
    }
}

}  // namespace Tolvane
