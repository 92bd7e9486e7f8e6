// Flashes and colour blends written on a model renderer's own material instances, so shared materials
// stay untouched. The character calls them on its active model, the boss arena on the boss models.
#include "game/player/PlayerEffect.h"

#include <memory>
#include <vector>

#include "engine/core/ColorMath.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace Tolvane {

namespace {

using Materials = std::vector<std::shared_ptr<engine::Material>>;

void WriteFloat(const Materials& materials, const char* name, float value) {
    for (const auto& m : materials)
        if (m) m->SetFloat(name, value);
}

void WriteColor(const Materials& materials, const char* name, const engine::Color& value) {
    for (const auto& m : materials)
        if (m) m->SetColor(name, value);
}

// Light: a pale, bright tint of the hue; dark: the same colour at value 0.25.
engine::Color FlashColor(const engine::Color& base, bool positiv) {
    float h = 0.0f, s = 0.0f, v = 0.0f;
    engine::ColorMath::RGBToHSV(base, h, s, v);
    return positiv ? engine::ColorMath::HSVToRGB(h, 0.22f, 1.0f) : engine::ColorMath::HSVToRGB(h, s, 0.25f);
}

}  // namespace

void PlayerEffect::Highlight(bool positiv, const engine::Color& color, float power, bool overrideColor) {
    if (m_highlightTween.IsActive()) m_highlightTween.Pause();   // never resumed: the new flash takes over
    if (!m_renderer) return;
    const Materials& materials = m_renderer->materials();
    if (materials.empty() || !materials[0]) return;

    const engine::Color base = overrideColor ? color : materials[0]->GetColor(COLOR);
    WriteColor(materials, HIGHLIGHT_COLOR, FlashColor(base, positiv));

    // Starting from the current strength lets quick flashes blend into each other without a jump.
    const float start = materials[0]->GetFloat(AMOUNT);
    engine::Ref<engine::Renderer> renderer = m_renderer;
    auto write = [renderer](float amount) {
        if (renderer) WriteFloat(renderer->materials(), AMOUNT, amount);
    };
    const float rise = m_highlightDuration * 0.25f;
    const float fall = m_highlightDuration * 0.75f;
    m_highlightTween = engine::Tweens::To(write, start, power, rise)
                           .SetEase(engine::Ease::InOutSine)
                           .SetLink(gameObject())
                           .OnComplete([this, write, power, fall] {
                               m_highlightTween = engine::Tweens::To(write, power, 0.0f, fall)
                                                      .SetEase(engine::Ease::InOutSine)
                                                      .SetLink(gameObject());
                           });
}

void PlayerEffect::ChangeColor(const engine::Color& color) {
    if (!m_renderer) return;
    const Materials& materials = m_renderer->materials();
    if (materials.empty() || !materials[0]) return;
    m_currentColor = materials[0]->GetColor(COLOR);
    Highlight(true, color, 1.0f, true);
    // Each blend owns its own value, so a later blend does not cut an earlier one short; the later ends last.
    engine::Ref<engine::Renderer> renderer = m_renderer;
    engine::Tweens::To(
        [this, renderer](engine::Color c) {
            m_currentColor = c;
            if (renderer) WriteColor(renderer->materials(), COLOR, c);
        },
        m_currentColor, color, 0.5f)
        .SetEase(engine::Ease::OutSine)
        .SetLink(gameObject());
}

}  // namespace Tolvane
