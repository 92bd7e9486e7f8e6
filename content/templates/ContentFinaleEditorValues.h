// Content's editor-value doors for the finale's components (arena, boss, finisher wall and parts, brick wall,
// effects, shake and light), split from ContentEditorValues.h, which includes this header. Same rule: content
// and the content tests only, one specialisation per type.
#pragma once

#include "game/boss/AnimationEvent.h"
#include "game/boss/Boss.h"
#include "game/boss/BossZone.h"
#include "game/boss/BrickWallArea.h"
#include "game/boss/FXManager.h"
#include "game/boss/FinisherPart.h"
#include "game/boss/FinisherWall.h"
#include "game/boss/LightsPlayerFollow.h"
#include "game/boss/ScreenShakeHelper.h"

#include "content/templates/EditorValueField.h"

namespace Tolvane {

template <>
struct EditorValues<BrickWallArea> {
    using Component = BrickWallArea;
    TOLVANE_CONTENT_FIELD(m_elementHeight)
    TOLVANE_CONTENT_FIELD(m_BricksTemplateA)
    TOLVANE_CONTENT_FIELD(m_BricksTemplateB)
};

template <>
struct EditorValues<BossZone> {
    using Component = BossZone;
    // Six fields exist once per boss model: animator, renderer, hit particles, effect, crown and
    // projector. The prefix of the second set varies between m_ABboss, m_ABBoss, m_AB and m_ab, so
    // copy each name from BossZone letter for letter; a wrong case fails to compile here, not at
    // run time.
    TOLVANE_CONTENT_FIELD(m_attackSpeed)
    TOLVANE_CONTENT_FIELD(m_isSuperBoss)
    TOLVANE_CONTENT_FIELD(m_bossColor)
    TOLVANE_CONTENT_FIELD(m_baseBossAnimator)
    TOLVANE_CONTENT_FIELD(m_baseBossRenderer)
    TOLVANE_CONTENT_FIELD(m_baseHitPSs)
    TOLVANE_CONTENT_FIELD(m_baseBossEffect)
    TOLVANE_CONTENT_FIELD(m_finisherWall)
    TOLVANE_CONTENT_FIELD(m_bossTransform)
    TOLVANE_CONTENT_FIELD(m_playerTargetPosition)
    TOLVANE_CONTENT_FIELD(m_bossTargetPosition)
    TOLVANE_CONTENT_FIELD(m_cameraFocusPoint)
    TOLVANE_CONTENT_FIELD(m_ring)
    TOLVANE_CONTENT_FIELD(m_ringFx)
    TOLVANE_CONTENT_FIELD(m_bossVCamera)
    TOLVANE_CONTENT_FIELD(m_finisherVCamera)
    TOLVANE_CONTENT_FIELD(m_bossWinVCamera)
    TOLVANE_CONTENT_FIELD(m_confettiShowerTemplate)
    TOLVANE_CONTENT_FIELD(m_speedLine)
    TOLVANE_CONTENT_FIELD(m_ABbossAnimator)
    TOLVANE_CONTENT_FIELD(m_ABbossRenderer)
    TOLVANE_CONTENT_FIELD(m_ABHitPSs)
    TOLVANE_CONTENT_FIELD(m_ABBossEffect)
    TOLVANE_CONTENT_FIELD(m_baseCrown)
    TOLVANE_CONTENT_FIELD(m_ABCrown)
    TOLVANE_CONTENT_FIELD(m_baseProjector)
    TOLVANE_CONTENT_FIELD(m_abProjector)
    TOLVANE_CONTENT_FIELD(m_openArena)
    TOLVANE_CONTENT_FIELD(m_closedArena)
    TOLVANE_CONTENT_FIELD(m_bossBaseHealth)
    TOLVANE_CONTENT_FIELD(m_damages)
};

template <>
struct EditorValues<Boss> {
    using Component = Boss;
    // Model, trail container, FXs, gravity center and stun star come in pairs, one for each boss
    // model. The partner of m_baseModel is m_abTestModel, while the other four simply swap m_base
    // for m_ab.
    TOLVANE_CONTENT_FIELD(m_smokeBurstCollision)
    TOLVANE_CONTENT_FIELD(m_fireWork)
    TOLVANE_CONTENT_FIELD(m_positionConstraint)
    TOLVANE_CONTENT_FIELD(m_originCanvasGroup)
    TOLVANE_CONTENT_FIELD(m_bossName)
    TOLVANE_CONTENT_FIELD(m_bossIcon)
    TOLVANE_CONTENT_FIELD(m_posToReachToHighscore)
    TOLVANE_CONTENT_FIELD(m_baseModel)
    TOLVANE_CONTENT_FIELD(m_abTestModel)
    TOLVANE_CONTENT_FIELD(m_baseTrailContainer)
    TOLVANE_CONTENT_FIELD(m_abTrailContainer)
    TOLVANE_CONTENT_FIELD(m_baseFXs)
    TOLVANE_CONTENT_FIELD(m_abFXs)
    TOLVANE_CONTENT_FIELD(m_baseGravityCenter)
    TOLVANE_CONTENT_FIELD(m_abGravityCenter)
    TOLVANE_CONTENT_FIELD(m_baseStunStar)
    TOLVANE_CONTENT_FIELD(m_abStunStar)
};

template <>
struct EditorValues<FinisherWall> {
    using Component = FinisherWall;
    // AuthorTemplates creates the finisher wall template once and hands it to both boss zones, so
    // a value set while building that wall applies to the little and the big arena alike.
    TOLVANE_CONTENT_FIELD(m_partCount)
    TOLVANE_CONTENT_FIELD(m_amountIncrementation)
    TOLVANE_CONTENT_FIELD(m_wall)
    TOLVANE_CONTENT_FIELD(m_finisherPartTemplate)
    TOLVANE_CONTENT_FIELD(m_finisherPartContainer)
    TOLVANE_CONTENT_FIELD(m_gemTemplate)
    TOLVANE_CONTENT_FIELD(m_highScoreMark)
};

template <>
struct EditorValues<FinisherPart> {
    using Component = FinisherPart;
    // The spelling follows the member, m_limitSprte included, because the macro pastes one name
    // both as the accessor and as the field it reads. Changing it here alone would not compile.
    TOLVANE_CONTENT_FIELD(m_amountText)
    TOLVANE_CONTENT_FIELD(m_backGround)
    TOLVANE_CONTENT_FIELD(m_mileStonePart)
    TOLVANE_CONTENT_FIELD(m_confettiBursts)
    TOLVANE_CONTENT_FIELD(m_limitSprte)
    TOLVANE_CONTENT_FIELD(m_glass)
    TOLVANE_CONTENT_FIELD(m_glassPs)
};

template <>
struct EditorValues<AnimationEvent> {
    using Component = AnimationEvent;
    TOLVANE_CONTENT_FIELD(m_bossZone)
};

template <>
struct EditorValues<ScreenShakeHelper> {
    using Component = ScreenShakeHelper;
    // Like the other accessors, these need an existing component: a builder calls AddComponent
    // first and passes the reference it gets back.
    TOLVANE_CONTENT_FIELD(m_noiseProfile)
    TOLVANE_CONTENT_FIELD(m_masterGain)
};

template <>
struct EditorValues<FXManager> {
    using Component = FXManager;
    TOLVANE_CONTENT_FIELD(m_fadeImg)
    TOLVANE_CONTENT_FIELD(m_fadeColors)
    TOLVANE_CONTENT_FIELD(m_emojibank)
    TOLVANE_CONTENT_FIELD(m_emojiImg)
    TOLVANE_CONTENT_FIELD(m_rewardText)
    TOLVANE_CONTENT_FIELD(m_horizontalBackground)
};

template <>
struct EditorValues<LightsPlayerFollow> {
    using Component = LightsPlayerFollow;
    // Even a single field needs its own specialisation, since the accessor's parameter type is
    // fixed by that specialisation's Component.
    TOLVANE_CONTENT_FIELD(m_baseOffsetRotation)
};

}  // namespace Tolvane

#undef TOLVANE_CONTENT_FIELD
