// Colour table, crowd units, colour gates and the tinted burst: palette addressing with the bank shift,
// once-only unit contacts and how each kind of unit goes away, and gates that announce every pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/QuaternionMath.h"
#include "engine/core/Template.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/core/CheatCanvas.h"
#include "game/objects/ColorControlParticleSystem.h"
#include "game/objects/ObjectEditorValues.h"
#include "game/objects/ObjectsFixture.h"

namespace objects_test {
namespace {

using Tolvane::ColorPreset;
using Tolvane::EditorValues;
using Tolvane::LevelDesign;

// The tuning state is written by the cheat panel only; the tests stand in for it.
struct TuningDoor : Tolvane::CheatCanvas {
    // The index is static and would carry over into later tests, which is why the fixture's
    // destructor resets the tuning state.
    static void SetEnviro(int index) { m_enviroIndex = index; }
};

// Slots index this array, and the bank then shifts the preset by three: slot 1 is preset 1 in bank
// 0 and preset 4 in bank 1.
constexpr std::array<ColorPreset, 3> kPalette{ColorPreset::Red, ColorPreset::Yellow, ColorPreset::Green};

// Sets the slot alone and leaves the other fields at their defaults. Tests that need a speed or a
// sweep fill those in themselves.
LevelDesign::Element SlotElement(int slot) {
    LevelDesign::Element e;
    e.colorIndex = slot;
    return e;
}

class ColorObjectsTest : public ObjectsTest {
protected:
    ~ColorObjectsTest() override { Tolvane::CheatCanvas::ResetTuningState(); }

    // The renderer is wired here, so Configure has to come after this call for the tint to have a
    // target. With moving set, the result may be cast back to MovingColoredUnit.
    Tolvane::ColoredUnit& MakeUnit(bool moving = false) {
        engine::GameObject& go = Make(moving ? "MovingUnit" : "Unit");
        // The cast gives both branches of the conditional the same reference type. Without it they
        // would not bind to one variable.
        Tolvane::ColoredUnit& unit = moving ? static_cast<Tolvane::ColoredUnit&>(go.AddComponent<Tolvane::MovingColoredUnit>())
                                            : go.AddComponent<Tolvane::ColoredUnit>();
        auto& renderer = Make("Body", &go.transform()).AddComponent<engine::MeshRenderer>();
        EditorValues<Tolvane::ColoredUnit>::baseRenderer(unit) = &renderer;
        return unit;
    }
    // Reads the tint from the renderer's property block, where the unit puts it, and not from the
    // material, which units may share.
    static engine::Color Tint(Tolvane::ColoredUnit& unit) {
        auto* r = EditorValues<Tolvane::ColoredUnit>::baseRenderer(unit).get();
        engine::MaterialPropertyBlock block;
        r->GetPropertyBlock(block);
        return block.GetColor(Tolvane::ColoredUnit::COLOR);
    }
};

TEST_F(ColorObjectsTest, TableLookupsReadTheKeysAndTheEnvironmentPicksTheWaterKey) {
    MakeColorTable();
    EXPECT_EQ(Tolvane::ColorCollection::ReturnColor(4), PresetColor(4));
    // The test table encodes its own addresses: the channel tells the key and the strength tells
    // the preset, so blue at 0.4 means key 2 of preset 4.
    EXPECT_EQ(Tolvane::ColorCollection::ReturnColor(4, 2), engine::Color(0, 0, 0.4f));
    EXPECT_EQ(Tolvane::ColorCollection::ReturnWaterColor(4), engine::Color(0, 0.4f, 0));
    TuningDoor::SetEnviro(1);
    // Environment 1 moves the water lookup to key 2, the same colour that was read directly above.
    EXPECT_EQ(Tolvane::ColorCollection::ReturnWaterColor(4), engine::Color(0, 0, 0.4f));
}

TEST_F(ColorObjectsTest, AMissingPresetOrKeyIsLoggedByIndexAndReadsWhite) {
    // With a table this short, preset 5 lies past the end, while preset 1 exists and merely lacks
    // key 3. The two failures are logged with different messages.
    MakeColorTable(3);
    EXPECT_EQ(Tolvane::ColorCollection::ReturnColor(5), engine::Color::White());
    EXPECT_TRUE(LogContains("no gradient for preset 5"));
    EXPECT_EQ(Tolvane::ColorCollection::ReturnColor(1, 3), engine::Color::White());
    EXPECT_TRUE(LogContains("preset 1 has no colour key 3"));
}

TEST_F(ColorObjectsTest, UnitsAndGatesDrawTheirSlotThroughTheLevelPaletteAndTheConfiguredBank) {
    struct Case {
        int bank, slot, preset;
    };
    for (const Case c : {Case{0, 0, 0}, Case{0, 2, 2}, Case{1, 0, 3}, Case{1, 1, 4}}) {
        // The bank is read at start-up, so each case needs a full restart. The colour table is
        // made again after the launch and before anything is configured.
        Stop();
        remote["ColorPalette"] = std::to_string(c.bank);   // the remote switch sets the bank at start-up
        LaunchAndStart();
        MakeColorTable();
        Tolvane::ColoredUnit& unit = MakeUnit();
        unit.Configure(SlotElement(c.slot), 10.0f, kPalette);
        // The unit goes on reporting the slot it was given. The bank changes the drawn colour and
        // leaves the index used for matching untouched.
        EXPECT_EQ(unit.colorIndex(), c.slot);
        EXPECT_EQ(Tint(unit), PresetColor(c.preset)) << "bank " << c.bank << " slot " << c.slot;

        auto& gate = Make("Gate").AddComponent<Tolvane::ColorChangeArea>();
        gate.Configure(SlotElement(c.slot), kPalette);
        EXPECT_EQ(gate.Color(), PresetColor(c.preset)) << "bank " << c.bank << " slot " << c.slot;
    }
}

TEST_F(ColorObjectsTest, AUnitReportsOnceToThePlayerOnlyThenShrinksAwayAndIsDestroyed) {
    MakeColorTable();
    Tolvane::ColoredUnit& unit = MakeUnit();
    unit.Configure(SlotElement(1), 0.0f, kPalette);
    // Read from the configuration and not written as a number, so a change of tuning does not
    // break the test.
    const float baseValue = Tolvane::ApplicationManager::config().game.baseUnitValue;
    EXPECT_FLOAT_EQ(unit.value(), baseValue);
    std::vector<std::pair<int, float>> reports;
    auto sub = Tolvane::ColoredUnit::onUnitCollide.Subscribe([&](int slot, float v) { reports.emplace_back(slot, v); });
    // Watches the unit without owning it, because the unit reference itself must not be used after
    // the object has been destroyed.
    engine::Ref<engine::GameObject> go(unit.gameObject());

    // A contact with something else must be ignored and must not use up the single report that is
    // due to the player.
    Enter(unit, MakeCollider("Untagged"));
    EXPECT_TRUE(reports.empty());
    auto& player = MakeCollider("Player", engine::Vector3(0, 0, 3));
    Enter(unit, player);
    Enter(unit, player);   // a second contact in the same step
    // An assertion that stops the test, since the next line would index an empty list if no report
    // had come.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], std::make_pair(1, baseValue));

    StepSeconds(0.3f);
    EXPECT_FALSE(go) << "a static unit is destroyed once it has shrunk";
}

TEST_F(ColorObjectsTest, AMovingUnitWalksTowardsTheCharacterOnceActivatedAndStopsWhenTouched) {
    MakeColorTable();
    auto& unit = static_cast<Tolvane::MovingColoredUnit&>(MakeUnit(true));
    // The second argument is the unit's distance along the level. It is stored and readable
    // through dist, and does not place the unit.
    unit.Configure(SlotElement(0), 42.0f, kPalette);
    EXPECT_FLOAT_EQ(unit.dist(), 42.0f);
    // Facing -z (towards a character coming from -z), it walks towards -z.
    unit.transform().setRotation(engine::Quat::Euler(0, 180, 0));

    StepSeconds(0.5f);
    EXPECT_NEAR(unit.transform().position().z, 0.0f, 1e-5f) << "not activated: it stands";
    unit.Activate();
    // The second activation must change nothing. Were the walk started twice, the unit would cover
    // about 8 units in the second below and not 4.
    unit.Activate();
    EXPECT_TRUE(unit.canMove());
    StepSeconds(1.0f);
    // The unit walks along its own negative z axis. The half turn about y points that axis to
    // world +z, so the position rises from 0 to about 4.
    const float walked = unit.transform().position().z;
    EXPECT_NEAR(walked, 4.0f, 0.25f) << "backwards in its own frame at 4 units per second";

    Enter(unit, MakeCollider("Player", unit.transform().position()));
    const float touchedAt = unit.transform().position().z;
    // One frame after the touch the unit is still active, as it shrinks first. The tolerance
    // leaves room for a last bit of walking but not for a walk that goes on.
    StepFrames(1);
    EXPECT_TRUE(unit.gameObject().activeSelf());
    EXPECT_NEAR(unit.transform().position().z, touchedAt, 0.6f);
    StepSeconds(0.3f);
    EXPECT_FALSE(unit.gameObject().activeSelf()) << "a moving unit is deactivated, not destroyed";
    EXPECT_FALSE(unit.gameObject().destroyRequested());
}

TEST_F(ColorObjectsTest, AMovingUnitSweepsSidewaysAtItsElementsSpeedAndWavelength) {
    MakeColorTable();
    auto& unit = static_cast<Tolvane::MovingColoredUnit&>(MakeUnit(true));
    LevelDesign::Element e = SlotElement(1);
    e.width = 1.0f;    // amplitude
    e.lenght = 8.0f;   // walked units per sweep
    e.value = 8;       // units per second
    // At 8 units per second and 8 units per sweep, one full sweep takes exactly one second. The
    // sideways offset is the width times the sine of the walked share: after 0.25 s it has walked
    // 2 of 8 units, a quarter turn, so x is 1.
    unit.Configure(e, 30.0f, kPalette);
    unit.Activate();
    struct Sample {
        float seconds;   // since activation
        float x, z;
    } samples[] = {
        {0.25f, 1.0f, -2.0f},   // a quarter sweep: full amplitude to the right
        {0.5f, 0.0f, -4.0f},    // back on its own line
        {0.75f, -1.0f, -6.0f},  // and to the left
    };
    float elapsed = 0.0f;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.seconds);
        // Sample times count from activation, so each pass steps by the difference from the one
        // before.
        StepSeconds(s.seconds - elapsed);
        elapsed = s.seconds;
        EXPECT_NEAR(unit.transform().position().x, s.x, 0.1f);
        // The tolerance of 0.2 units equals 0.025 s of walking at this speed, enough to absorb the
        // rounding of the time to whole frames.
        EXPECT_NEAR(unit.transform().position().z, s.z, 0.2f);
    }
}

TEST_F(ColorObjectsTest, AGateAnnouncesEveryPassAndTintsItsEffectsKeepingTheAuraAlpha) {
    MakeColorTable();
    engine::GameObject& go = Make("Gate");
    go.transform().setPosition(engine::Vector3(1, 2, 30));
    auto& gate = go.AddComponent<Tolvane::ColorChangeArea>();
    auto effect = [&](const char* name) {
        engine::Template idle{name, [](engine::GameObject& root) {
                                  // Switched off while the template is being built, so that an
                                  // effect found playing later was started by the gate and not by
                                  // itself.
                                  root.AddComponent<engine::ParticleSystem>().main().playOnAwake = false;
                              }};
        return runtime->Instantiate(idle, &go.transform()).GetComponent<engine::ParticleSystem>();
    };
    auto* circle = effect("circle");
    auto* aura = effect("aura");
    auto* pulse = effect("pulse");
    // The aura gets an alpha of its own before Configure, so the check can tell a replaced colour
    // from a replaced tint: red, green and blue come from the preset and 0.25 stays.
    aura->main().startColor = engine::Color(1, 1, 1, 0.25f);
    EditorValues<Tolvane::ColorChangeArea>::circle(gate) = circle;
    EditorValues<Tolvane::ColorChangeArea>::aura(gate) = aura;
    EditorValues<Tolvane::ColorChangeArea>::pulse(gate) = pulse;

    gate.Configure(SlotElement(2), kPalette);
    EXPECT_EQ(circle->main().startColor.color, PresetColor(2));
    EXPECT_EQ(aura->main().startColor.color, engine::Color(0.2f, 0, 0, 0.25f));
    // Configure tints but starts nothing. The effects begin to play with Initialise.
    EXPECT_FALSE(circle->isPlaying());
    gate.Initialise();
    EXPECT_TRUE(circle->isPlaying());

    std::vector<std::pair<int, engine::Vector3>> passes;
    auto sub = Tolvane::ColorChangeArea::onColorChanged.Subscribe(
        [&](int slot, engine::Vector3 at) { passes.emplace_back(slot, at); });
    Enter(gate, MakeCollider("Enemy"));
    auto& player = MakeCollider("Player");
    Enter(gate, player);
    Enter(gate, player);
    ASSERT_EQ(passes.size(), 2u) << "a gate keeps no record of having been passed";
    EXPECT_EQ(passes[1].first, 2);
    // The announced position is the gate's own. The player's collider was made without that
    // position, so the two cannot be confused.
    EXPECT_EQ(passes[1].second, engine::Vector3(1, 2, 30));
    EXPECT_TRUE(pulse->isPlaying());
}

TEST_F(ColorObjectsTest, TheColourBurstBlendsEveryEffectBetweenWhiteAndItsColour) {
    engine::GameObject& root = Make("Burst");
    auto& burst = root.AddComponent<Tolvane::ColorControlParticleSystem>();
    auto& main = root.AddComponent<engine::ParticleSystem>();
    auto& child = Make("sparks", &root.transform()).AddComponent<engine::ParticleSystem>();
    // Colouring goes through this list, so an effect left out of it would keep its own colour.
    burst.particles = {&main, &child};
    const engine::Color green(0, 1, 0);
    burst.SetColor(green);
    EXPECT_EQ(burst.Color(), green);
    for (engine::ParticleSystem* ps : {&main, &child}) {
        EXPECT_TRUE(ps->colorOverLifetime().enabled);
        // In this mode each particle takes a colour between the two ends, so the minimum and the
        // maximum both have to be set.
        EXPECT_EQ(ps->colorOverLifetime().color.mode, engine::ParticleSystemGradientMode::TwoColors);
        EXPECT_EQ(ps->colorOverLifetime().color.colorMin, engine::Color::White());
        EXPECT_EQ(ps->colorOverLifetime().color.colorMax, green);
    }
    burst.Play();
    EXPECT_TRUE(main.isPlaying());
    EXPECT_TRUE(child.isPlaying()) << "the root plays with its children";
}

}  // namespace
}  // namespace objects_test
