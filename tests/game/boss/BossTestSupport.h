// Fixture for the arena's tests: a runtime with an ApplicationManager (tuning, saved data), the one
// EditorValues door per arena component (field accessors by name), and helpers for objects and time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabels.h"
#include "game/boss/AnimationEvent.h"
#include "game/boss/Boss.h"
#include "game/boss/BossZone.h"
#include "game/boss/FXManager.h"
#include "game/boss/FinisherPart.h"
#include "game/boss/FinisherWall.h"
#include "game/boss/LightsPlayerFollow.h"
#include "game/boss/ScreenShakeHelper.h"
#include "game/core/CoreFixture.h"

// A static accessor named after the field: EditorValues<T>::m_field(component) is that field.
#define TOLVANE_EDITOR_FIELD(field) \
    static auto& field(Component& c) { return c.field; }

namespace Tolvane {

// These specializations are full ones, so their bodies are ordinary code: a field renamed in a
// component stops the build here, even if no test uses that accessor. They must be seen before a
// test first uses EditorValues for the same component.
template <>
struct EditorValues<ScreenShakeHelper> {
    using Component = ScreenShakeHelper;
    // The macro expands to a function taking Component&, so the alias above has to come first. The
    // result is a reference, so a test can assign the field as well as read it.
    TOLVANE_EDITOR_FIELD(m_noiseProfile)
    TOLVANE_EDITOR_FIELD(m_masterGain)
    TOLVANE_EDITOR_FIELD(m_cameraSetupList)
};

template <>
struct EditorValues<FXManager> {
    using Component = FXManager;
    TOLVANE_EDITOR_FIELD(m_fadeImg)
    TOLVANE_EDITOR_FIELD(m_fadeColors)
    TOLVANE_EDITOR_FIELD(m_emojibank)
    TOLVANE_EDITOR_FIELD(m_emojiImg)
    TOLVANE_EDITOR_FIELD(m_rewardText)
    TOLVANE_EDITOR_FIELD(m_horizontalBackground)
};

template <>
struct EditorValues<FinisherPart> {
    using Component = FinisherPart;
    // The accessor takes its name from the field letter by letter, so m_mileStonePart and
    // m_limitSprte must keep the component's own spelling.
    TOLVANE_EDITOR_FIELD(m_amountText)
    TOLVANE_EDITOR_FIELD(m_backGround)
    TOLVANE_EDITOR_FIELD(m_mileStonePart)
    TOLVANE_EDITOR_FIELD(m_limitSprte)
    TOLVANE_EDITOR_FIELD(m_glass)
};

template <>
struct EditorValues<FinisherWall> {
    using Component = FinisherWall;
    TOLVANE_EDITOR_FIELD(m_partCount)
    TOLVANE_EDITOR_FIELD(m_amountIncrementation)
    TOLVANE_EDITOR_FIELD(m_wall)
    TOLVANE_EDITOR_FIELD(m_finisherPartTemplate)
    TOLVANE_EDITOR_FIELD(m_finisherPartContainer)
    TOLVANE_EDITOR_FIELD(m_gemTemplate)
    TOLVANE_EDITOR_FIELD(m_highScoreMark)
};

template <>
struct EditorValues<Boss> {
    using Component = Boss;
    // The models and centres are wiring that a test fills in before the boss runs, while
    // m_heightIndex is running state: the flight tests read it to see how many parts have been
    // passed.
    TOLVANE_EDITOR_FIELD(m_baseModel)
    TOLVANE_EDITOR_FIELD(m_abTestModel)
    TOLVANE_EDITOR_FIELD(m_baseGravityCenter)
    TOLVANE_EDITOR_FIELD(m_abGravityCenter)
    TOLVANE_EDITOR_FIELD(m_posToReachToHighscore)
    TOLVANE_EDITOR_FIELD(m_heightIndex)
    TOLVANE_EDITOR_FIELD(m_positionConstraint)
};

template <>
struct EditorValues<BossZone> {
    using Component = BossZone;
    // m_battleReady and m_levelEnd are the fight's state flags. Tests wait on the first instead of
    // counting frames for the walk, and read the second to see whether the fight is stopped.
    TOLVANE_EDITOR_FIELD(m_attackSpeed)
    TOLVANE_EDITOR_FIELD(m_baseBossAnimator)
    TOLVANE_EDITOR_FIELD(m_ABbossAnimator)
    TOLVANE_EDITOR_FIELD(m_finisherWall)
    TOLVANE_EDITOR_FIELD(m_bossTransform)
    TOLVANE_EDITOR_FIELD(m_bossTargetPosition)
    TOLVANE_EDITOR_FIELD(m_ring)
    TOLVANE_EDITOR_FIELD(m_finisherVCamera)
    TOLVANE_EDITOR_FIELD(m_bossWinVCamera)
    TOLVANE_EDITOR_FIELD(m_bossBaseHealth)
    TOLVANE_EDITOR_FIELD(m_timer)
    TOLVANE_EDITOR_FIELD(m_battleReady)
    TOLVANE_EDITOR_FIELD(m_levelEnd)
};

template <>
struct EditorValues<LightsPlayerFollow> {
    using Component = LightsPlayerFollow;
    TOLVANE_EDITOR_FIELD(m_isFollowing)
    TOLVANE_EDITOR_FIELD(m_startRotation)
};

template <>
struct EditorValues<AnimationEvent> {
    using Component = AnimationEvent;
    // The relay reaches its arena through this field, so a test that adds a relay by hand has to
    // set it before sending clip events.
    TOLVANE_EDITOR_FIELD(m_bossZone)
};

}  // namespace Tolvane

#undef TOLVANE_EDITOR_FIELD

namespace boss_test {

// A part as content builds it: panel, label under its holder, milestone decoration, separator and glass.
inline engine::TemplateRef PartTemplate() {
    // The builder captures nothing and takes the runtime from the root it is given, so the
    // template does not depend on the fixture that asked for it.
    return std::make_shared<engine::Template>(engine::Template{"FinisherPart", [](engine::GameObject& root) {
        engine::Runtime& rt = root.runtime();
        auto& part = root.AddComponent<Tolvane::FinisherPart>();
        Tolvane::EditorValues<Tolvane::FinisherPart>::m_backGround(part) = &rt.CreateGameObject("Panel", &root.transform()).AddComponent<engine::SpriteRenderer>();
        engine::GameObject& holder = rt.CreateGameObject("LabelHolder", &root.transform());
        Tolvane::EditorValues<Tolvane::FinisherPart>::m_amountText(part) = &rt.CreateGameObject("Label", &holder.transform()).AddComponent<engine::TextLabel3D>();
        engine::GameObject& milestone = rt.CreateGameObject("Milestone", &root.transform());
        Tolvane::EditorValues<Tolvane::FinisherPart>::m_mileStonePart(part) = &milestone;
        // The glass hangs under the milestone object, not under the root, so it follows that
        // object's transform.
        Tolvane::EditorValues<Tolvane::FinisherPart>::m_glass(part) = &rt.CreateGameObject("Glass", &milestone.transform()).AddComponent<engine::MeshRenderer>();
        Tolvane::EditorValues<Tolvane::FinisherPart>::m_limitSprte(part) = &rt.CreateGameObject("Limit", &root.transform()).AddComponent<engine::SpriteRenderer>();
    }});
}


// CoreTest supplies the runtime, the configuration and StepFrames; this layer adds what the
// arena's tests share.
class BossTest : public core_test::CoreTest {
protected:
    // The application is up before a test body runs. A fixture that overrides this calls it first,
    // because its own set-up may already create objects in the runtime.
    void SetUp() override { LaunchAndStart(); }

    // Without a parent the object is created at the top level. The pointer is tested before its
    // transform is taken, so null is a valid argument.
    engine::GameObject& Object(const std::string& name, engine::GameObject* parent = nullptr) {
        return runtime->CreateGameObject(name, parent ? &parent->transform() : nullptr);
    }
    // Frames of 1/60 s until at least `seconds` of game time have passed.
    void StepSeconds(float seconds) {
        // The end is measured on the game clock, so a lowered time scale means more frames for the
        // same seconds. The last frame may run past the end by up to one step, so tests leave a
        // margin around the moment they check.
        const float end = engine::Time::time() + seconds;
        while (engine::Time::time() < end) StepFrames(1);
    }
    // An animator whose machine knows every parameter the arena writes, with one idle state.
    static std::shared_ptr<const engine::AnimatorController> BossController() {
        // No transitions are added, so the machine stays in its idle state and consumes no
        // trigger. A trigger that the arena arms can therefore be read back with GetBool until the
        // test resets it.
        auto c = std::make_shared<engine::AnimatorController>("Boss");
        for (const char* t : {"Attack", "KO", "HeadHit", "StomachHit", "FallFlat"}) c->AddTrigger(t);
        for (const char* b : {"BattleReady", "Flying", "Finisher", "Dance"}) c->AddBool(b);
        c->AddFloat("Speed");
        c->AddInt("AttackAnim");
        c->AddState({"Idle", 1.0f, true});
        return c;
    }
};

}  // namespace boss_test
