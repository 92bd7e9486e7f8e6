// The sea's colour: the gate spreads, the boss-arena fade and the water's sinking, through the four global
// shader parameters and the fog.
#include "game/levels/WaterManager.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderWorld.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/ApplicationManager.h"
#include "game/core/CheatCanvas.h"
#include "game/levels/GameManager.h"
#include "game/levels/Level.h"
#include "game/levels/WaterColours.h"
#include "game/objects/ColorChangeArea.h"
#include "game/objects/ColorCollection.h"

namespace Tolvane {

// Drives the water's look through global shader parameters and the scene fog. Awake subscribes to
// colour gates, the boss event and the cheat panel, and their handlers start tweens or write a
// parameter directly. A gate's slot goes through ColouriseWater to a colour and then to
// ColouriseWaterRough, which animates the spread and makes that colour the main one at its end.
// The m_ colours are starting values: spreads and fades change only the global parameters and fog,
// so the two can differ while a level runs.
void WaterManager::Awake() {
    m_subscriptions.push_back(ColorChangeArea::onColorChanged.Subscribe(
        [this](int colorIndex, engine::Vector3 origin) { ColouriseWater(colorIndex, origin); }));
    m_subscriptions.push_back(
        Level::onBossReached.Subscribe([this](engine::Vector3 pos, float duration) { ResetWaterColor(pos, duration); }));
    m_subscriptions.push_back(Level::onBossReached.Subscribe(
        [this](engine::Vector3 pos, float duration) { MoveWaterVertically(pos, duration); }));
    m_subscriptions.push_back(CheatCanvas::onWaterColorToggle.Subscribe([this](bool flag) { OnWaterColorToggle(flag); }));
    m_subscriptions.push_back(
        CheatCanvas::onWaterColorChange.Subscribe([this](engine::Color color) { ColoriseWaterInstant(color); }));
}

void WaterManager::OnEnable() {
    engine::RenderSettings::setFogColor(m_startFogColor);
    engine::Shader::SetGlobalColor(MainColor, m_mainColor);
    engine::Shader::SetGlobalColor(SecondaryColor, m_secondaryColor);
    engine::Shader::SetGlobalFloat(ColouriseDistance, 0.0f);
}

// The swap touches only the stored fields. The spread just started takes its colour from the
// palette, and the swapped values reach the shader at the next OnEnable or, for the main colour,
// in OnDestroy.
void WaterManager::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Space)) return;
    ColouriseWater(0, engine::Vector3(0.0f));
    std::swap(m_mainColor, m_secondaryColor);
}

void WaterManager::OnDestroy() {
    // Without a current runtime the parameters are left alone.
    if (!engine::Runtime::TryCurrent()) return;
    engine::Shader::SetGlobalFloat(ColouriseDistance, 0.0f);
    engine::Shader::SetGlobalColor(MainColor, m_mainColor);
}

void WaterManager::ColouriseWater(int colorIndex, engine::Vector3 origin) {
    const GameSettings& game = ApplicationManager::config().game;
    if (!game.waterColorationActive) return;
    const Level* level = GameManager::level();
    // Slots run from 0 to 2, matching the three palette entries. This check must come before the
    // cast to size_t, which would turn a negative index into a huge one.
    if (!level || !level->currentLevelInfo() || colorIndex < 0 || colorIndex > 2) return;
    // Water colours lie in groups of three per palette index: preset 2 with colorPaletteIndex 1
    // gives entry 2 + 1 × 3 = 5.
    const auto preset = static_cast<int>(level->currentLevelInfo()->colorPalette[static_cast<size_t>(colorIndex)]);
    ColouriseWaterRough(ColorCollection::ReturnWaterColor(preset + game.colorPaletteIndex * 3), origin, m_duration);
}

void WaterManager::ColouriseWaterRough(const engine::Color& secondaryColor, engine::Vector3 origin, float duration) {
    engine::Shader::SetGlobalFloat(ColouriseDistance, 0.0f);
    engine::Shader::SetGlobalColor(SecondaryColor, secondaryColor);
    engine::Shader::SetGlobalVector(ColouriseOrigin, engine::Vector4(origin, 0.0f));
    // The tweened value is a squared distance. With a fog end of 100 it ends at 125² = 15625;
    // halfway through, InCubic gives an eighth of that, about 44, or 35% of the final radius.
    engine::Tweens::To([](float value) { engine::Shader::SetGlobalFloat(ColouriseDistance, value); }, 0.0f,
                       ColouriseSpreadEnd(engine::RenderSettings::fogEndDistance()), duration)
        .SetEase(engine::Ease::InCubic)
        .SetLink(gameObject())
        .OnComplete([this, secondaryColor] {
            // The colour is captured by value because this runs long after the caller's reference
            // may have gone. m_mainColor keeps its old value.
            engine::Shader::SetGlobalColor(MainColor, secondaryColor);
            OnWaterColoured();
        });
    // The target is fixed now, from the fog as the spread begins. For a 2 s spread the fog waits 1
    // s, then changes over 1 s, so both finish together.
    const engine::Color fogTarget = FogTowards(engine::RenderSettings::fogColor(), secondaryColor);
    engine::Tweens::To([] { return engine::RenderSettings::fogColor(); },
                       [](engine::Color c) { engine::RenderSettings::setFogColor(c); }, fogTarget, duration * 0.5f)
        .SetDelay(duration * 0.5f)
        .SetEase(engine::Ease::InOutSine)
        .SetLink(gameObject());
}

void WaterManager::ColoriseWaterInstant(const engine::Color& color) { engine::Shader::SetGlobalColor(MainColor, color); }

void WaterManager::ResetWaterColor(engine::Vector3 /*pos*/, float /*duration*/) {
    engine::Shader::SetGlobalFloat(ColouriseDistance, 0.0f);
    // Starts from the live parameter, not m_mainColor, since finished spreads have changed only
    // the parameter.
    engine::Tweens::To([] { return engine::Shader::GetGlobalColor(MainColor); },
                       [](engine::Color c) { engine::Shader::SetGlobalColor(MainColor, c); }, m_bossWaterColor, 2.0f)
        .SetEase(engine::Ease::InOutSine)
        .SetLink(gameObject());
    engine::Tweens::To([] { return engine::RenderSettings::fogColor(); },
                       [](engine::Color c) { engine::RenderSettings::setFogColor(c); }, m_startFogColor, 2.0f)
        .SetEase(engine::Ease::InOutSine)
        .SetLink(gameObject());
}

void WaterManager::MoveWaterVertically(engine::Vector3 pos, float duration) {
    engine::Tweens::MoveY(transform(), pos.y - 2.0f, duration).SetEase(engine::Ease::OutQuad);
}

void WaterManager::OnWaterColorToggle(bool flag) {
    const std::vector<engine::Color>& fog = ApplicationManager::config().game.fogColor;
    const size_t entry = flag ? 0 : 1;
    // Only stored here: the fog itself changes at the next OnEnable or ResetWaterColor. If the
    // list has no such entry, the previous start fog stays.
    if (entry < fog.size()) m_startFogColor = fog[entry];
}

}  // namespace Tolvane
