// Content's doors to the gameplay components' editor values: one EditorValues<T> specialisation per
// component the template builders author. Only content (and the content tests, which link it) include this
// header; game tests keep their own doors and never link content, so each type has one definition per program.
#pragma once

#include "content/templates/ContentFinaleEditorValues.h"
#include "engine/camera/VirtualCamera.h"
#include "game/levels/GameManager.h"
#include "game/levels/Level.h"
#include "game/levels/ObstacleManager.h"
#include "game/levels/WaterManager.h"
#include "game/levels/WaterPool.h"
#include "game/objects/Block.h"
#include "game/objects/BlockLine.h"
#include "game/objects/BonusCollider.h"
#include "game/objects/ColorChangeArea.h"
#include "game/objects/ColoredUnit.h"
#include "game/objects/Gem.h"
#include "game/objects/MovingColoredUnit.h"
#include "game/objects/PendulumMovement.h"
#include "game/objects/RotatingTrapMovement.h"
#include "game/objects/SawMovement.h"
#include "game/objects/TrapPhysics.h"
#include "game/player/InputManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerEffect.h"
#include "game/track/BezierSpline.h"

#include "content/templates/EditorValueField.h"

namespace Tolvane {

// Gives the template builders direct access to component fields through static accessors, so a
// builder can fill in a component it has just added, as BuildUnit does with
// EditorValues<ColoredUnit>::m_baseModel(unit) = base. Each specialisation declares Component
// before its fields, because the function the macro generates takes a Component&.
// EditorValueField.h has to be included after ContentFinaleEditorValues.h: that header ends by
// undefining the macro, and the second include brings it back. The accessor bodies name real
// members, so a component's full header is needed here and a forward declaration would not
// compile.
template <>
struct EditorValues<Level> {
    using Component = Level;
    // Becomes static auto& m_obstacleManager(Component& c), which returns c.m_obstacleManager. The
    // result refers to the member itself, so an assignment writes straight into the Level without
    // passing through one of its methods. Accessor and member share one name, so renaming the
    // member means changing this line and the calls that use it.
    TOLVANE_CONTENT_FIELD(m_obstacleManager)
    TOLVANE_CONTENT_FIELD(m_player)
    TOLVANE_CONTENT_FIELD(m_startVCamera)
    TOLVANE_CONTENT_FIELD(m_levelVCameras)
    TOLVANE_CONTENT_FIELD(m_wallVCamera)
    TOLVANE_CONTENT_FIELD(m_environments)
};

template <>
struct EditorValues<ObstacleManager> {
    using Component = ObstacleManager;
    // The accessor is ordinary code outside the component, so if the member is private, the
    // component has to befriend its EditorValues specialisation.
    TOLVANE_CONTENT_FIELD(m_spline)
};

template <>
struct EditorValues<GameManager> {
    using Component = GameManager;
    TOLVANE_CONTENT_FIELD(m_directionalLight)
};

template <>
struct EditorValues<WaterPool> {
    using Component = WaterPool;
    // Each accessor reaches one stored field and updates nothing else: writing m_waterElements
    // leaves m_elementsLength as it was, so a builder sets both.
    TOLVANE_CONTENT_FIELD(m_waterElements)
    TOLVANE_CONTENT_FIELD(m_elementsLength)
    TOLVANE_CONTENT_FIELD(m_environmentTypeIndex)
};

template <>
struct EditorValues<WaterManager> {
    using Component = WaterManager;
    TOLVANE_CONTENT_FIELD(m_mainColor)
    TOLVANE_CONTENT_FIELD(m_bossWaterColor)
    TOLVANE_CONTENT_FIELD(m_secondaryColor)
    TOLVANE_CONTENT_FIELD(m_duration)
    TOLVANE_CONTENT_FIELD(m_startFogColor)
};

template <>
struct EditorValues<Player> {
    using Component = Player;
    // The model-dependent fields come in ten pairs, m_base and m_AB versions of Animator,
    // Renderer, HitPSs, WalkPSs, PlayerEffect, Crown, GravityCenter, Model, FXs and WalkFXs. A
    // field added to one set usually needs its partner in the other.
    TOLVANE_CONTENT_FIELD(m_health)
    TOLVANE_CONTENT_FIELD(m_body)
    TOLVANE_CONTENT_FIELD(m_model)
    TOLVANE_CONTENT_FIELD(m_rigidbody)
    TOLVANE_CONTENT_FIELD(m_splineToFollow)
    TOLVANE_CONTENT_FIELD(m_gravity)
    TOLVANE_CONTENT_FIELD(m_baseAnimator)
    TOLVANE_CONTENT_FIELD(m_baseRenderer)
    TOLVANE_CONTENT_FIELD(m_baseHitPSs)
    TOLVANE_CONTENT_FIELD(m_baseWalkPSs)
    TOLVANE_CONTENT_FIELD(m_basePlayerEffect)
    TOLVANE_CONTENT_FIELD(m_baseCrown)
    TOLVANE_CONTENT_FIELD(m_baseGravityCenter)
    TOLVANE_CONTENT_FIELD(m_projector)
    TOLVANE_CONTENT_FIELD(m_speedLine)
    TOLVANE_CONTENT_FIELD(m_brickWallCollisionFX)
    TOLVANE_CONTENT_FIELD(m_magnetObject)
    TOLVANE_CONTENT_FIELD(m_ABAnimator)
    TOLVANE_CONTENT_FIELD(m_ABRenderer)
    TOLVANE_CONTENT_FIELD(m_ABHitPSs)
    TOLVANE_CONTENT_FIELD(m_ABWalkPSs)
    TOLVANE_CONTENT_FIELD(m_ABPlayerEffect)
    TOLVANE_CONTENT_FIELD(m_ABCrown)
    TOLVANE_CONTENT_FIELD(m_ABGravityCenter)
    TOLVANE_CONTENT_FIELD(m_baseModel)
    TOLVANE_CONTENT_FIELD(m_baseFXs)
    TOLVANE_CONTENT_FIELD(m_baseWalkFXs)
    TOLVANE_CONTENT_FIELD(m_ABModel)
    TOLVANE_CONTENT_FIELD(m_ABFXs)
    TOLVANE_CONTENT_FIELD(m_ABWalkFXs)
    TOLVANE_CONTENT_FIELD(m_collider)
    TOLVANE_CONTENT_FIELD(m_colorChangeFx)
};

template <>
struct EditorValues<PlayerEffect> {
    using Component = PlayerEffect;
    TOLVANE_CONTENT_FIELD(m_renderer)
    TOLVANE_CONTENT_FIELD(m_highlightDuration)
};

// The specialisation stays in Tolvane beside the others, while the component is in
// InputControllers, so both the argument and the alias need the qualified name.
template <>
struct EditorValues<InputControllers::InputManager> {
    using Component = InputControllers::InputManager;
    TOLVANE_CONTENT_FIELD(m_slideArea)
    TOLVANE_CONTENT_FIELD(m_sensitivity)
};

template <>
struct EditorValues<ColoredUnit> {
    using Component = ColoredUnit;
    // BuildUnit fills all four: the model fields take the whole pivot with body, head and legs,
    // while the renderer fields take just the body part, whose white paint lets the unit's colour
    // show.
    TOLVANE_CONTENT_FIELD(m_baseModel)
    TOLVANE_CONTENT_FIELD(m_ABModel)
    TOLVANE_CONTENT_FIELD(m_baseRenderer)
    TOLVANE_CONTENT_FIELD(m_abRenderer)
};

template <>
struct EditorValues<MovingColoredUnit> {
    using Component = MovingColoredUnit;
    // Holds only what the moving unit adds. The model and renderer fields are reached through
    // EditorValues<ColoredUnit>, which accepts a MovingColoredUnit because BuildUnit passes either
    // type as a ColoredUnit&.
    TOLVANE_CONTENT_FIELD(m_animator)
    TOLVANE_CONTENT_FIELD(m_speed)
};

template <>
struct EditorValues<ColorChangeArea> {
    using Component = ColorChangeArea;
    TOLVANE_CONTENT_FIELD(m_mainColor)
    TOLVANE_CONTENT_FIELD(m_circle)
    TOLVANE_CONTENT_FIELD(m_dust)
    TOLVANE_CONTENT_FIELD(m_aura)
    TOLVANE_CONTENT_FIELD(m_pulse)
    TOLVANE_CONTENT_FIELD(m_panel)
};

template <>
struct EditorValues<BonusCollider> {
    using Component = BonusCollider;
    TOLVANE_CONTENT_FIELD(m_absorptionDelay)
    TOLVANE_CONTENT_FIELD(m_bodyTransform)
    TOLVANE_CONTENT_FIELD(m_colliderTransform)
    TOLVANE_CONTENT_FIELD(m_absorbtionFx)
};

template <>
struct EditorValues<Block> {
    using Component = Block;
    // An accessor name may repeat across specialisations, as m_renderer does here, in Gem and in
    // PlayerEffect; the class in front of it decides which component it accepts.
    TOLVANE_CONTENT_FIELD(m_renderer)
    TOLVANE_CONTENT_FIELD(m_particles)
    TOLVANE_CONTENT_FIELD(m_wallTranformLeft)
    TOLVANE_CONTENT_FIELD(m_wallTranformRight)
};

template <>
struct EditorValues<BlockLine> {
    using Component = BlockLine;
    TOLVANE_CONTENT_FIELD(m_blockTemplate)
};

template <>
struct EditorValues<Gem> {
    using Component = Gem;
    TOLVANE_CONTENT_FIELD(m_renderer)
    TOLVANE_CONTENT_FIELD(m_collisionPS)
    TOLVANE_CONTENT_FIELD(m_endPS)
    TOLVANE_CONTENT_FIELD(m_isWallGem)
};

template <>
struct EditorValues<TrapPhysics> {
    using Component = TrapPhysics;
    // Names are case-sensitive copies of the members: m_rigidBody here, but m_rigidbody in Player.
    TOLVANE_CONTENT_FIELD(m_collider)
    TOLVANE_CONTENT_FIELD(m_rigidBody)
    TOLVANE_CONTENT_FIELD(m_hitFx)
    TOLVANE_CONTENT_FIELD(m_expulsionForce)
    TOLVANE_CONTENT_FIELD(m_shakeForce)
};

template <>
struct EditorValues<SawMovement> {
    using Component = SawMovement;
    // The two bounds are independent references, so keeping the minimum below the maximum is up to
    // the builder that writes them.
    TOLVANE_CONTENT_FIELD(m_minXPosition)
    TOLVANE_CONTENT_FIELD(m_maxXPosition)
    TOLVANE_CONTENT_FIELD(m_duration)
    TOLVANE_CONTENT_FIELD(m_rotationSpeed)
    TOLVANE_CONTENT_FIELD(m_body)
    TOLVANE_CONTENT_FIELD(m_visual)
};

template <>
struct EditorValues<PendulumMovement> {
    using Component = PendulumMovement;
    TOLVANE_CONTENT_FIELD(m_minRotation)
    TOLVANE_CONTENT_FIELD(m_maxRotation)
    TOLVANE_CONTENT_FIELD(m_rotationDuration)
    TOLVANE_CONTENT_FIELD(m_body)
};

template <>
struct EditorValues<RotatingTrapMovement> {
    using Component = RotatingTrapMovement;
    TOLVANE_CONTENT_FIELD(m_rotationDuration)
    TOLVANE_CONTENT_FIELD(m_body)
};

}  // namespace Tolvane

#undef TOLVANE_CONTENT_FIELD
