// The sea's colour: four global shader parameters that the water materials read. A gate's colour spreads
// over the water in a growing circle while the fog takes its hue; at the boss the water and fog fade to the
// boss colours and the water sinks. One active per scene, on the water's object.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "game/levels/EditorValues.h"

namespace Tolvane {

class WaterManager : public engine::Component {
public:
    static inline engine::Event<> onWaterColoured;   // a spread completed; nobody listens

    // The shader parameter identifiers (the engine addresses global parameters by name).
    static constexpr std::string_view MainColor = "MainColor";
    static constexpr std::string_view SecondaryColor = "SecondaryColor";
    static constexpr std::string_view ColouriseOrigin = "ColoriseOrigin";
    static constexpr std::string_view ColouriseDistance = "ColoriseDistance";

    // ColorChangeArea.onColorChanged; only with waterColorationActive: the slot's water colour spreads.
    void ColouriseWater(int colorIndex, engine::Vector3 origin);
    // Spread from origin to (fog end × 1.25)² over duration (InCubic), then the colour becomes the main
    // one; the fog takes the colour's hue in the second half (InOutSine).
    void ColouriseWaterRough(const engine::Color& secondaryColor, engine::Vector3 origin, float duration);
    // The cheat panel's onWaterColorChange: "MainColor" at once.
    void ColoriseWaterInstant(const engine::Color& color);
    // Level.onBossReached: water to m_bossWaterColor and fog to m_startFogColor over 2 s; duration unused.
    void ResetWaterColor(engine::Vector3 pos, float duration);
    // Level.onBossReached: the water object to pos.y − 2 over duration, OutQuad.
    void MoveWaterVertically(engine::Vector3 pos, float duration);
    // The cheat panel's onWaterColorToggle: the start fog becomes fogColor entry 0 (flag) or 1.
    void OnWaterColorToggle(bool flag);
    void OnWaterColoured() { onWaterColoured.Invoke(); }

protected:
    void Awake() override;       // the subscriptions
    void OnEnable() override;    // applies the start fog and water values
    // Development shortcut: space colours from slot 0 at the origin and swaps the two start colours.
    void Update() override;
    void OnDestroy() override;   // "ColoriseDistance" 0, "MainColor" m_mainColor

private:
    friend struct EditorValues<WaterManager>;

    // Left to the implementer: all colours and the spread duration are authoring data.
    engine::Color m_mainColor;
    engine::Color m_bossWaterColor;
    engine::Color m_secondaryColor;
    float m_duration = 0.0f;   // seconds of a spread
    engine::Color m_startFogColor;

    std::vector<engine::Subscription> m_subscriptions;
};

}  // namespace Tolvane
