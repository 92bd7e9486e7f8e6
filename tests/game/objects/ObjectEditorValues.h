// The editor-value doors the track-object tests use, one specialisation per component (kept in one header so
// every test file sees the same definition). Each hands out references to the component's editor fields.
#pragma once

#include "game/boss/BrickWallArea.h"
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

namespace Tolvane {

// Turns component fields into static functions that return references, so a test can both read a
// field and assign it. The component type selects the specialisation, and the component itself is
// passed as the argument, so nothing is stored here. Templated test code relies on equal names
// across specialisations: a helper written for any trap calls EditorValues<T>::body and compiles
// only where that function exists. Each returned reference is valid only as long as its component.
template <>
struct EditorValues<ColoredUnit> {
    // The & in auto& matters: plain auto would return a copy, and an assignment made through the
    // call would be lost.
    static auto& baseModel(ColoredUnit& u) { return u.m_baseModel; }
    static auto& abModel(ColoredUnit& u) { return u.m_ABModel; }
    static auto& baseRenderer(ColoredUnit& u) { return u.m_baseRenderer; }
    static auto& abRenderer(ColoredUnit& u) { return u.m_abRenderer; }
};

template <>
struct EditorValues<MovingColoredUnit> {
    static auto& speed(MovingColoredUnit& u) { return u.m_speed; }
};

template <>
struct EditorValues<ColorChangeArea> {
    static auto& circle(ColorChangeArea& a) { return a.m_circle; }
    static auto& dust(ColorChangeArea& a) { return a.m_dust; }
    static auto& aura(ColorChangeArea& a) { return a.m_aura; }
    static auto& pulse(ColorChangeArea& a) { return a.m_pulse; }
};

template <>
struct EditorValues<BonusCollider> {
    static auto& absorptionDelay(BonusCollider& b) { return b.m_absorptionDelay; }
    static auto& body(BonusCollider& b) { return b.m_bodyTransform; }
    static auto& collider(BonusCollider& b) { return b.m_colliderTransform; }
    // Callers use the short name only, so the field's own spelling, m_absorbtionFx, is confined to
    // this line.
    static auto& fx(BonusCollider& b) { return b.m_absorbtionFx; }
};

template <>
struct EditorValues<Block> {
    static auto& renderer(Block& b) { return b.m_renderer; }
    static auto& particles(Block& b) { return b.m_particles; }
    static auto& left(Block& b) { return b.m_wallTranformLeft; }
    static auto& right(Block& b) { return b.m_wallTranformRight; }
};

template <>
struct EditorValues<BlockLine> {
    static auto& blockTemplate(BlockLine& l) { return l.m_blockTemplate; }
};

template <>
struct EditorValues<SawMovement> {
    // MakeTrap in the trap movement tests assigns through body for saws, pendulums and rotating
    // bars alike, so the name has to stay the same in all three specialisations.
    static auto& body(SawMovement& s) { return s.m_body; }
    // Separate from body because MakeTrap fills only the body; a saw test assigns the visual
    // itself, either to the same object or to a separate blade.
    static auto& visual(SawMovement& s) { return s.m_visual; }
};

template <>
struct EditorValues<PendulumMovement> {
    static auto& body(PendulumMovement& p) { return p.m_body; }
};

template <>
struct EditorValues<RotatingTrapMovement> {
    static auto& body(RotatingTrapMovement& r) { return r.m_body; }
    // Lets a test read the start angle the component drew at random, from which it computes the
    // direction expected later.
    static auto& yRotation(RotatingTrapMovement& r) { return r.m_yRotation; }
};

template <>
struct EditorValues<Gem> {
    static auto& renderer(Gem& g) { return g.m_renderer; }
    static auto& collisionPS(Gem& g) { return g.m_collisionPS; }
    static auto& endPS(Gem& g) { return g.m_endPS; }
    static auto& isWallGem(Gem& g) { return g.m_isWallGem; }
};

template <>
struct EditorValues<TrapPhysics> {
    static auto& rigidBody(TrapPhysics& t) { return t.m_rigidBody; }
    static auto& hitFx(TrapPhysics& t) { return t.m_hitFx; }
};

template <>
struct EditorValues<BrickWallArea> {
    static auto& elementHeight(BrickWallArea& w) { return w.m_elementHeight; }
    static auto& rowA(BrickWallArea& w) { return w.m_BricksTemplateA; }
    static auto& rowB(BrickWallArea& w) { return w.m_BricksTemplateB; }
    static auto& bricks(BrickWallArea& w) { return w.m_bricks; }
    static auto& stairs(BrickWallArea& w) { return w.m_stairs; }
};

}  // namespace Tolvane
