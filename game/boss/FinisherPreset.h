// One finisher: the character's finishing move and the boss's reaction to it. GameAssets holds them all,
// indexed like the shop's finisher items; entry 5 is the boss's own finisher. Read by the character and the arena.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Template.h"
#include "engine/tween/Ease.h"

namespace Tolvane {

// The presets' contents are authoring data; these are the defaults of a preset content leaves unset.
struct FinisherPreset {
    int32_t animIndex = 0;                 // the character's animator float "FinisherIndex"
    float timeScale = 0.0f;                // global time scale reached by the slow motion
    engine::Ease ease = engine::Ease::InCubic;   // easing of the slow-motion tween
    float delay = 0.0f;                    // seconds of the approach before the finishing animation
    float offsetZ = 0.0f;                  // approach along local forward (added by the character, subtracted by the boss)
    float offsetX = 0.0f;                  // approach along local right
    float rotationY = 0.0f;                // degrees about up during the approach (0.4 s)
    engine::AnimatorUpdateMode updateMode = engine::AnimatorUpdateMode::Normal;
    float bossAnimSpeed = 0.3f;            // boss animator speed after its knock-out
    float slowtimeDuration = 1.5f;         // seconds of the slow-motion tween
    engine::TemplateRef impactPs;          // at the finishing hit
    engine::TemplateRef trailPs;           // behind the flying boss
    std::vector<engine::TemplateRef> chargePs;   // on the character before the hit
    int32_t chargeTransformIndex = 0;      // which hit point carries the charge effects
    std::vector<engine::TemplateRef> miscPs;     // extra effects the character's animation plays on the boss
    engine::Color mainColor{0.0f, 0.0f, 0.0f, 0.0f};   // speed lines' start colour during the flight
};

// The boss's own finisher, used when it defeats the character; the array holds at least six presets.
inline constexpr int kBossFinisherPresetIndex = 5;

}  // namespace Tolvane
