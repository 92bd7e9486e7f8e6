// One numbered part of the finisher wall: its multiplier label, coloured panel, separator line and, every
// tenth part, a milestone with glass and confetti. Broken by the flying boss; the highest broken one locks.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "game/levels/EditorValues.h"

namespace engine {
class GameObject;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;
class TextLabel3D;
}  // namespace engine

namespace Tolvane {

class FinisherPart : public engine::Component {
public:
    // A milestone part broke.
    static inline engine::Event<> onMilestoneBreak;
    // The boss passed a part (any part, milestone or not), with the part's index.
    static inline engine::Event<int> onPartPassed;

    // Layout at index × height; amount = index × amountIncrementation + 1, label "x" + amount ("0.0",
    // current culture); milestone when index is a multiple of 10 and amount > 1; colour hue
    // (index × 0.015 + startingHue) mod 1 at saturation 0.8, value 1 (panel: 0.3, 0.8).
    void Init(int index, float height, float amountIncrementation, float startingHue);
    // The boss passed it: panel flash, separator fade, milestone effects with a short hit-stop.
    void Activate();
    // The climax part: panel tweens paused, label grows to 3 (OutBounce), three blinks.
    void Lock();

    int index() const { return m_index; }
    void setIndex(int value) { m_index = value; }
    float amount() const { return m_amount; }
    void setAmount(float value) { m_amount = value; }
    engine::Color color() const { return m_color; }
    void setColor(const engine::Color& value) { m_color = value; }

private:
    friend struct EditorValues<FinisherPart>;

    engine::Coroutine BlinkCoroutine();

    engine::Ref<engine::TextLabel3D> m_amountText;   // the rich-text label; its parent holds it in place
    engine::Ref<engine::SpriteRenderer> m_backGround;
    engine::Ref<engine::GameObject> m_mileStonePart;
    std::vector<engine::Ref<engine::ParticleSystem>> m_confettiBursts;
    engine::Ref<engine::SpriteRenderer> m_limitSprte;
    engine::Ref<engine::MeshRenderer> m_glass;
    engine::Ref<engine::ParticleSystem> m_glassPs;
    int m_index = 0;        // `index`
    float m_amount = 0.0f;  // `amount`
    engine::Color m_color;  // `color`
};

}  // namespace Tolvane
