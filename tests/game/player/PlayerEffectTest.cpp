// Model flashes and colour blends on a renderer's own materials, and the footstep relay.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "../../engine/core/RuntimeFixture.h"
#include "engine/core/ColorMath.h"
#include "engine/render/Renderer.h"
#include "game/player/PlayerEffect.h"
#include "game/player/WalkAnimationEventCaller.h"

namespace Tolvane {
// Checks how PlayerEffect writes flash strength, flash colour and body colour to a renderer's
// materials while frames are stepped. Highlight and ChangeColor set the flash colour at once, so
// it can be read straight after the call, whereas the strength and the blended body colour move
// only as frames pass. The fixture keeps hold of the shared material to show that the changes go
// to the renderer's own materials. The last test stands apart and checks which animation events
// are relayed as footsteps.
template <>
struct EditorValues<PlayerEffect> {
    static void Set(PlayerEffect& e, engine::Renderer& r, float duration) {
        e.m_renderer = &r;
        e.m_highlightDuration = duration;
    }
};
}  // namespace Tolvane

namespace {

using engine::Color;
using Tolvane::PlayerEffect;

struct EffectFixture : enginetest::RuntimeFixture {
    // The order of these members matters: the renderer and the effect are added to model while
    // they are initialised, so model must come before them.
    std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>();
    engine::GameObject& model = runtime.CreateGameObject("Model");
    engine::MeshRenderer& renderer = model.AddComponent<engine::MeshRenderer>();
    PlayerEffect& effect = model.AddComponent<PlayerEffect>();

    explicit EffectFixture(Color body = Color::Red()) {
        shared->SetColor(PlayerEffect::COLOR, body);
        // The second slot gets a separate copy, made after the body colour is set so that both
        // slots start alike. Two slots let the tests see whether an effect reaches every material.
        renderer.setSharedMaterials({shared, std::make_shared<engine::Material>(*shared)});
        Tolvane::EditorValues<PlayerEffect>::Set(effect, renderer, 0.4f);   // 0.1 s rise, 0.3 s fall
    }
    float Amount(size_t i = 0) { return renderer.materials()[i]->GetFloat(PlayerEffect::AMOUNT); }
    // Reads the second slot, so a flash written only to the first material would be noticed.
    Color Flash() { return renderer.materials()[1]->GetColor(PlayerEffect::HIGHLIGHT_COLOR); }
};

// Compares in hue, saturation and value because the flash rule is stated that way. Hue runs from 0
// to 1: red is 0, green 1/3 and blue 2/3.
void ExpectHsv(const Color& c, float h, float s, float v) {
    float H = 0, S = 0, V = 0;
    engine::ColorMath::RGBToHSV(c, H, S, V);
    EXPECT_NEAR(H, h, 1e-4f);
    EXPECT_NEAR(S, s, 1e-4f);
    EXPECT_NEAR(V, v, 1e-4f);
}

TEST(PlayerEffect, FlashColoursFollowTheBodyOrTheGivenColour) {
    struct Case { bool positiv; Color given; bool overrideColor; float h, s, v; };
    // A negative flash has saturation 1 and value 0.25, a positive one 0.22 and 1; only the hue
    // comes from a colour. For red that gives (0.25, 0, 0) and (1, 0.78, 0.78). Rows two and three
    // agree because red and white both have hue 0, so the green row is the one that shows the
    // override at work.
    const Case cases[] = {
        {false, Color::White(), false, 0.0f, 1.0f, 0.25f},      // dark red from the red body
        {true, Color::White(), false, 0.0f, 0.22f, 1.0f},       // pale red from the red body
        {true, Color::White(), true, 0.0f, 0.22f, 1.0f},        // white has hue 0: a pale red tint
        {true, Color::Green(), true, 1.0f / 3.0f, 0.22f, 1.0f}, // the given colour wins
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps a running flash from affecting the next.
        EffectFixture f;
        f.effect.Highlight(c.positiv, c.given, 1.0f, c.overrideColor);
        ExpectHsv(f.Flash(), c.h, c.s, c.v);
    }
}

TEST(PlayerEffect, FlashRisesThenFallsOnEveryMaterialButNotTheShared) {
    EffectFixture f;
    f.effect.Highlight(true, Color::White(), 0.8f, false);
    float peak = 0.0f;
    // The rise ends after about 6 frames, so the other 6 fall within the 0.3 s descent and the
    // last strength must lie below the peak.
    for (int i = 0; i < 12; ++i) {   // 0.2 s, past the quarter of the duration
        f.StepFrames(1);
        peak = std::max(peak, f.Amount(0));
        EXPECT_FLOAT_EQ(f.Amount(0), f.Amount(1));
    }
    EXPECT_NEAR(peak, 0.8f, 0.01f);
    EXPECT_LT(f.Amount(0), peak);   // falling
    f.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(f.Amount(0), 0.0f);
    EXPECT_FLOAT_EQ(f.Amount(1), 0.0f);
    EXPECT_FLOAT_EQ(f.shared->GetFloat(PlayerEffect::AMOUNT), 0.0f);
    EXPECT_EQ(f.shared->GetColor(PlayerEffect::HIGHLIGHT_COLOR), Color::Clear()) << "the shared material stays untouched";
}

TEST(PlayerEffect, ASecondFlashStartsFromTheStrengthReached) {
    EffectFixture f;
    f.effect.Highlight(true, Color::White(), 1.0f, false);
    f.StepFrames(3);   // 0.05 s: half-way up
    const float reached = f.Amount();
    // These bounds make sure the second flash interrupts a rise in progress; with a strength near
    // 0, a restart from 0 could go unnoticed.
    ASSERT_GT(reached, 0.1f);
    ASSERT_LT(reached, 0.9f);
    f.effect.Highlight(false, Color::White(), 1.0f, false);
    f.StepFrames(1);
    EXPECT_GE(f.Amount(), reached);   // no jump back to 0
    f.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(f.Amount(), 0.0f);   // the first flash stayed paused, the second fell to 0
}

TEST(PlayerEffect, ChangeColorBlendsTheBodyWithALightFlashOfTheNewColour) {
    EffectFixture f(Color::Red());
    f.effect.ChangeColor(Color::Blue());
    ExpectHsv(f.Flash(), 2.0f / 3.0f, 0.22f, 1.0f);
    f.StepSeconds(0.25);
    // Part of the way through, both the old red and the new blue must be present, which rules out
    // a jump to the target.
    const Color mid = f.renderer.materials()[1]->GetColor(PlayerEffect::COLOR);
    EXPECT_GT(mid.b, 0.0f);
    EXPECT_GT(mid.r, 0.0f);
    f.StepSeconds(0.4);
    EXPECT_EQ(f.renderer.materials()[0]->GetColor(PlayerEffect::COLOR), Color::Blue());
    EXPECT_EQ(f.shared->GetColor(PlayerEffect::COLOR), Color::Red());
}

TEST(PlayerEffect, OverlappingBlendsEndOnTheLaterColour) {
    EffectFixture f(Color::Red());
    f.effect.ChangeColor(Color::Blue());
    f.StepFrames(6);
    f.effect.ChangeColor(Color::Green());   // starts from the blend's current colour
    // Read before another frame runs: blue is already mixed in, so the second call has not put the
    // body back to red.
    const Color start = f.renderer.materials()[0]->GetColor(PlayerEffect::COLOR);
    EXPECT_GT(start.b, 0.0f);
    // Six frames, 0.1 s, lie between the calls, so the first blend is now 0.55 s old and the
    // second 0.45 s. If both still wrote the colour, the first one's end could leave blue behind.
    f.StepSeconds(0.45);   // the first blend has ended, the second still runs
    EXPECT_NE(f.renderer.materials()[0]->GetColor(PlayerEffect::COLOR), Color::Blue());
    f.StepSeconds(0.2);
    EXPECT_EQ(f.renderer.materials()[0]->GetColor(PlayerEffect::COLOR), Color::Green());
}

TEST(WalkAnimationEventCaller, RelaysTheTwoFootstepsOnly) {
    enginetest::RuntimeFixture f;
    auto& caller = f.runtime.CreateGameObject("Walker").AddComponent<Tolvane::WalkAnimationEventCaller>();
    std::vector<bool> steps;
    // The event is static and outlives the test. The subscription is declared after steps, so it
    // is destroyed before the vector its lambda writes to.
    auto sub = Tolvane::WalkAnimationEventCaller::onWalk.Subscribe([&](bool left) { steps.push_back(left); });
    EXPECT_TRUE(caller.OnAnimationEvent(engine::AnimationEvent(0.0f, "LeftStep")));
    EXPECT_TRUE(caller.OnAnimationEvent(engine::AnimationEvent(0.0f, "RightStep")));
    // The return value tells whether the name was recognised; an unknown one gives false and adds
    // no step.
    EXPECT_FALSE(caller.OnAnimationEvent(engine::AnimationEvent(0.0f, "Jump")));
    EXPECT_EQ(steps, (std::vector<bool>{true, false}));
}

}  // namespace
