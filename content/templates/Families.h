// The template families content authors, one builder per family (effects, character, crowd, gates, blocks
// and walls, traps, pickups, brick walls, finisher, boss arena, level). AuthorTemplates (ContentTemplates.h)
// calls them in dependency order; tests reach single families through here.
#pragma once

#include <memory>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/camera/NoiseProfile.h"
#include "engine/core/ColorMath.h"
#include "engine/core/Template.h"
#include "game/boss/FinisherPreset.h"

namespace engine {
class GameObject;
}

namespace Tolvane {
class Player;
}

namespace Tolvane::Content {

// --- effects (EffectTemplates.cpp) ----------------------------------------------------------------------
// One-shot effects that destroy themselves when done, and the finishers' looks, one entry per finisher.
struct EffectTemplates {
    engine::TemplateRef smokeBurst;       // the boss lands
    engine::TemplateRef fireWork;         // the climax
    engine::TemplateRef confettiShower;   // the boss arena's win
    engine::TemplateRef winConfetti;      // under the main camera on a win
    engine::TemplateRef colorChange;      // a ColorControlParticleSystem: the character takes a gate's colour
    engine::TemplateRef brickDust;        // the character breaks a brick wall
    engine::TemplateRef trapHit;          // an invincible character knocks a trap part away
    engine::TemplateRef starBurst;        // a star is collected
    std::vector<engine::TemplateRef> impacts;   // finishing hit, per finisher
    std::vector<engine::TemplateRef> trails;    // behind the flying boss, per finisher
    std::vector<engine::TemplateRef> charges;   // on the fist before the hit, per finisher
    std::vector<engine::TemplateRef> miscs;     // extra effects a finisher plays on the boss
    std::vector<engine::Color> colors;          // each finisher look's signature colour
};
inline constexpr int kFinisherLooks = 6;
EffectTemplates AuthorEffects();
// The colour table: one gradient per preset index with three keys (body, water, second environment's water).
std::vector<engine::Gradient> ColourTable();
// The camera shake's noise: a soft positional and rotational wobble that the shake gains scale.
std::shared_ptr<const engine::NoiseProfile> ShakeNoiseProfile();

// --- character (CharacterTemplate.cpp, CharacterController.cpp) -----------------------------------------
inline constexpr int kPunchCount = 4;
inline constexpr int kDanceCount = 13;   // one per dance item of the shop
std::shared_ptr<const engine::AnimatorController> CharacterController();
// The "Player" child of `parent`: both model sets, contact volume, effects.
Player& BuildCharacter(engine::GameObject& parent, const EffectTemplates& fx);

// --- track elements ------------------------------------------------------------------------------------
engine::TemplateRef AuthorColoredUnit();         // CrowdTemplates.cpp
engine::TemplateRef AuthorMovingColoredUnit();   // CrowdTemplates.cpp
engine::TemplateRef AuthorColorChangeArea();     // GateTemplates.cpp

struct TrackPieces {   // BlockTemplates.cpp
    engine::TemplateRef wall, borderWall, blockLine, slope, fireField;
};
TrackPieces AuthorTrackPieces();

struct TrapTemplates {   // TrapTemplates.cpp
    engine::TemplateRef saw, pendulum, rotating, staticTrap;
};
TrapTemplates AuthorTraps(const EffectTemplates& fx);

engine::TemplateRef AuthorGem(bool wallGem);                        // PickupTemplates.cpp
engine::TemplateRef AuthorStarPickup(const EffectTemplates& fx);    // PickupTemplates.cpp
engine::TemplateRef AuthorBrickWallArea();                          // BrickWallTemplates.cpp

// --- finale (FinisherTemplates.cpp, BossTemplates.cpp) --------------------------------------------------
engine::TemplateRef AuthorFinisherWall();
// Six or more; entry kBossFinisherPresetIndex is the boss's own.
std::vector<FinisherPreset> AuthorFinisherPresets(const EffectTemplates& fx);
std::shared_ptr<const engine::AnimatorController> BossController();
engine::TemplateRef AuthorBossZone(bool superBoss, const EffectTemplates& fx, const engine::TemplateRef& finisherWall);

// --- level (LevelTemplate.cpp) ---------------------------------------------------------------------------
engine::TemplateRef AuthorLevel(const EffectTemplates& fx);

}  // namespace Tolvane::Content
