// Every gameplay header together in one translation unit (each also compiles alone), and the values that
// content, shaders and saved data rely on: the shake presets' numbering and the material and shader names.

#include "game/boss/AnimationEvent.h"
#include "game/boss/Boss.h"
#include "game/boss/BossZone.h"
#include "game/boss/BrickWallArea.h"
#include "game/boss/FXManager.h"
#include "game/boss/FinisherPart.h"
#include "game/boss/FinisherPreset.h"
#include "game/boss/FinisherWall.h"
#include "game/boss/LightsPlayerFollow.h"
#include "game/boss/ScreenShakeHelper.h"
#include "game/boss/ShakePreset.h"
#include "game/levels/EditorValues.h"
#include "game/levels/GameManager.h"
#include "game/levels/InfiniteScroller.h"
#include "game/levels/Level.h"
#include "game/levels/LockCameraX.h"
#include "game/levels/LookAtLevelCamera.h"
#include "game/levels/ObstacleManager.h"
#include "game/levels/WaterManager.h"
#include "game/levels/WaterPool.h"
#include "game/objects/ActivateInBonusLevel.h"
#include "game/objects/Autorotate.h"
#include "game/objects/Block.h"
#include "game/objects/BlockLine.h"
#include "game/objects/BonusCollider.h"
#include "game/objects/ColorChangeArea.h"
#include "game/objects/ColorCollection.h"
#include "game/objects/ColorControlParticleSystem.h"
#include "game/objects/ColoredUnit.h"
#include "game/objects/Gem.h"
#include "game/objects/MovingColoredUnit.h"
#include "game/objects/PendulumMovement.h"
#include "game/objects/RotatingTrapMovement.h"
#include "game/objects/SawMovement.h"
#include "game/objects/StarPickup.h"
#include "game/objects/Trap.h"
#include "game/objects/TrapPhysics.h"
#include "game/player/InputManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerEffect.h"
#include "game/player/PlayerLogicSave.h"
#include "game/player/SlideArea.h"
#include "game/player/TouchManager.h"
#include "game/player/WalkAnimationEventCaller.h"

#include <gtest/gtest.h>

#include <string_view>

namespace Tolvane {
namespace {

// The expected values are literals, not taken from the headers, so a change on the C++ side alone
// fails here. Inserting a preset between Light and Subtle, for example, would move Subtle to 2.
TEST(GameplayHeaders, PresetNumberingAndTheNamesShadersRead) {
    struct Case {
        ShakePreset preset;
        int value;
    };
    // The cast gives the enumerator's underlying number, which is what must stay fixed; renaming
    // an enumerator would not change it.
    for (const Case& c : {Case{ShakePreset::Light, 0}, Case{ShakePreset::Subtle, 1}, Case{ShakePreset::Hard, 2},
                          Case{ShakePreset::Explosion, 3}})
        EXPECT_EQ(static_cast<int>(c.preset), c.value);
    // This index is a constant of its own and lies outside the 0 to 3 checked above, so the loop
    // does not cover it.
    EXPECT_EQ(kBossFinisherPresetIndex, 5);

    // The string_view makes this a comparison of characters. Between two plain C strings EXPECT_EQ
    // would compare addresses, which can differ for equal text.
    EXPECT_EQ(std::string_view(PlayerEffect::COLOR), "_Color");
    EXPECT_EQ(std::string_view(PlayerEffect::AMOUNT), "_Amount");
    EXPECT_EQ(std::string_view(PlayerEffect::HIGHLIGHT_COLOR), "_HighlightColor");
    // A separate constant from PlayerEffect::COLOR with the same text, so each needs its own
    // check: changing one leaves the other as it was.
    EXPECT_EQ(std::string_view(ColoredUnit::COLOR), "_Color");
    // The water names have no leading underscore, unlike the player and unit names above.
    EXPECT_EQ(WaterManager::MainColor, "MainColor");
    EXPECT_EQ(WaterManager::SecondaryColor, "SecondaryColor");
    // The identifier keeps its own spelling; the shader parameter is spelt "Colorise".
    EXPECT_EQ(WaterManager::ColouriseOrigin, "ColoriseOrigin");
    // The distance has the same split in spelling, so bringing the string into line with its
    // identifier would fail here.
    EXPECT_EQ(WaterManager::ColouriseDistance, "ColoriseDistance");
}

}  // namespace
}  // namespace Tolvane
