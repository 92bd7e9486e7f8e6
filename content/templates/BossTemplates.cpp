// The boss arenas (the little arena of every level and the big one of bonus levels): the ring, the boss on
// its way in with both model sets, its name plate with nickname and flag, the finisher wall, the boss
// cameras and effects. The boss's animator controller lives here too.
#include <string>

#include "content/templates/CharacterRig.h"
#include "content/templates/ContentEditorValues.h"
#include "content/templates/Families.h"
#include "content/templates/Figure.h"
#include "content/templates/FlagPicture.h"
#include "content/templates/Looks.h"
#include "engine/anim/Animator.h"
#include "engine/render/Primitives.h"
#include "engine/render/SceneLights.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boss/PositionConstraint.h"
#include "game/player/PlayerEffect.h"

namespace Tolvane::Content {

namespace {

using engine::AnimationEvent;
using engine::AnimatorCondition;
using engine::AnimatorStateTransition;
using engine::Color;
using engine::Primitives;
using engine::Vector3;
using Mode = engine::AnimatorConditionMode;

constexpr int kBossAttacks = 4;
// Seconds of one boss punch clip; the blow lands halfway.
constexpr float kBossPunchLength = 0.34f;
// The finisher wall's distance behind the arena's centre: past the ring's back ropes and clear of the
// biggest boss standing at its fight place.
constexpr float kWallDistance = 7.5f;
// From the flying boss, in its own axes: far enough in front that the whole width of the wall fits a
// portrait screen.
constexpr Vector3 kFinisherCameraOffset(0.0f, 2.0f, 15.0f);

AnimatorStateTransition Timed(std::string from, std::string to) {
    AnimatorStateTransition t(std::move(from), std::move(to));
    t.hasExitTime = true;
    t.exitTime = 1.0f;
    t.duration = 0.1f;
    return t;
}

struct BossSet {
    engine::GameObject* model = nullptr;
    engine::GameObject* fxs = nullptr;
    engine::Animator* animator = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    PlayerEffect* effect = nullptr;
    engine::GameObject* crown = nullptr;
    engine::GameObject* gravityCenter = nullptr;
    engine::GameObject* trailContainer = nullptr;
    engine::ParticleSystem* stunStars = nullptr;
    engine::BlobShadowProjector* projector = nullptr;
    std::vector<engine::Ref<engine::ParticleSystem>> hits;
};

BossSet BuildBossSet(engine::GameObject& boss, BossZone& zone, const char* name, const FigureStyle& style,
                     const std::shared_ptr<const engine::AnimatorController>& controller) {
    BossSet set;
    Figure figure = BuildFigure(boss, name, style);
    set.model = figure.root;
    auto& animator = figure.root->AddComponent<engine::Animator>();
    animator.setRuntimeAnimatorController(controller);
    figure.pose->animator = animator;
    EditorValues<Tolvane::AnimationEvent>::m_bossZone(figure.root->AddComponent<Tolvane::AnimationEvent>()) = zone;
    auto& effect = figure.root->AddComponent<PlayerEffect>();
    EditorValues<PlayerEffect>::m_renderer(effect) = figure.body;
    EditorValues<PlayerEffect>::m_highlightDuration(effect) = 0.4f;
    set.animator = &animator;
    set.renderer = figure.body;
    set.effect = &effect;
    set.crown = figure.crown;
    set.gravityCenter = figure.gravityCenter;
    auto& shadow = figure.root->AddComponent<engine::BlobShadowProjector>();
    shadow.size = 1.4f;
    set.projector = &shadow;

    set.fxs = &Child(boss, std::string(name) + "FXs");
    // Hits 0 and 1 are the boss's blows from either fist; 2 is its finishing blow.
    for (int i = 0; i < 3; ++i) {
        EffectLook spark;
        spark.color = i == 2 ? Color(1.0f, 0.3f, 0.2f) : Color(1.0f, 0.85f, 0.6f);
        spark.burst = i == 2 ? 60 : 25;
        spark.speed = i == 2 ? 10.0f : 6.0f;
        spark.size = 0.25f;
        spark.lifetime = 0.4f;
        spark.world = true;
        set.hits.emplace_back(AddEffect(*figure.hitPoints[static_cast<size_t>(i == 2 ? 1 : i)], spark));
    }
    set.trailContainer = &Child(*set.fxs, "Trail", Vector3(0.0f, 0.95f, 0.0f));
    EffectLook stars;
    stars.color = Color(1.0f, 0.95f, 0.3f);
    stars.loop = true;
    stars.burst = 0;
    stars.rate = 10.0f;
    stars.speed = 0.8f;
    stars.size = 0.2f;
    stars.radius = 0.5f;
    set.stunStars = &Effect(*set.fxs, "StunStars", stars, Vector3(0.0f, 2.1f, 0.0f));
    return set;
}

// The name plate above the boss: a small world-space canvas with the nickname and a flag.
void BuildNamePlate(engine::GameObject& parent, Boss& boss, PositionConstraint& constraint) {
    // At its anchor, which the constraint keeps above the boss's head.
    engine::GameObject& plate = Child(parent, "NamePlate", Vector3(0.0f), Vector3(0.0f), Vector3(0.01f));
    auto& canvas = plate.AddComponent<engine::Canvas>();
    canvas.setRenderMode(engine::RenderMode::WorldSpace);
    engine::RectTransform::Require(plate).setSizeDelta(engine::Vector2(320.0f, 80.0f));
    auto& group = plate.AddComponent<engine::CanvasGroup>();
    group.setAlpha(0.0f);   // fades in when the boss comes into sight
    engine::GameObject& nameObject = Child(plate, "Name");
    engine::RectTransform::Require(nameObject).setSizeDelta(engine::Vector2(240.0f, 60.0f));
    engine::RectTransform::Require(nameObject).setAnchoredPosition(engine::Vector2(30.0f, 0.0f));
    auto& name = nameObject.AddComponent<engine::Text>();
    name.setFontSize(40);
    name.setColor(Color::White());
    engine::GameObject& flagObject = Child(plate, "Flag");
    engine::RectTransform::Require(flagObject).setSizeDelta(engine::Vector2(60.0f, 40.0f));
    engine::RectTransform::Require(flagObject).setAnchoredPosition(engine::Vector2(-130.0f, 0.0f));
    auto& flag = flagObject.AddComponent<engine::Image>();
    flagObject.AddComponent<FlagPicture>();   // paints the flag the boss draws from the catalogue
    EditorValues<Boss>::m_originCanvasGroup(boss) = group;
    EditorValues<Boss>::m_bossName(boss) = name;
    EditorValues<Boss>::m_bossIcon(boss) = flag;
    EditorValues<Boss>::m_positionConstraint(boss) = constraint;
}

engine::VirtualCamera& ArenaCamera(engine::GameObject& root, const char* name, Vector3 offset, int priority) {
    auto& camera = Child(root, name).AddComponent<engine::VirtualCamera>();
    camera.setPriority(priority);
    camera.body().bindingMode = engine::CameraBindingMode::TargetSpace;
    camera.body().followOffset = offset;
    camera.body().damping = Vector3(0.5f);
    camera.aim().damping = 0.2f;
    return camera;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> BossController() {
    auto c = std::make_shared<engine::AnimatorController>("Boss");
    for (const char* t : {"Attack", "KO", "HeadHit", "StomachHit", "FallFlat"}) c->AddTrigger(t);
    for (const char* b : {"BattleReady", "Flying", "Finisher", "Dance"}) c->AddBool(b);
    c->AddFloat("Speed");
    c->AddInt("AttackAnim");
    c->AddState({"Idle", 1.2f, true});
    c->AddState({"Fight", 0.9f, true});
    // A punch and its way back to the guard (kBossPunchLength + the 0.1 s blend) must fit the fastest
    // authored rhythm: a blow that is asked for while the last one still plays waits for it, so a longer
    // clip caps the blows at one per cycle whatever the level's attack speed.
    for (int i = 0; i < kBossAttacks; ++i) {
        AnimationEvent hit(kBossPunchLength * 0.5f, "OnBossHit");   // seconds into the clip
        hit.intParameter = i % 2;
        c->AddState({"Punch" + std::to_string(i), kBossPunchLength, false, {hit}});
    }
    c->AddState({"HitHead", 0.35f});
    c->AddState({"HitStomach", 0.35f});
    c->AddState({"KO", 1.0f});
    c->AddState({"Flying", 0.8f, true});
    c->AddState({"FallFlat", 0.8f});
    c->AddState({"Finisher0", 1.4f, false, {AnimationEvent(0.84f, "OnFinisherContactPlayer")}});
    c->AddState({"Dance0", 1.1f, true});
    c->setDefaultState("Idle");

    c->AddTransition({"Idle", "Fight", {AnimatorCondition(Mode::If, "BattleReady")}});
    c->AddTransition({"Fight", "Idle", {AnimatorCondition(Mode::IfNot, "BattleReady")}});
    for (int i = 0; i < kBossAttacks; ++i) {
        const std::string punch = "Punch" + std::to_string(i);
        c->AddTransition({"Fight", punch, {AnimatorCondition(Mode::If, "Attack"),
                                           AnimatorCondition(Mode::Equals, "AttackAnim", static_cast<float>(i))}});
        c->AddTransition(Timed(punch, "Fight"));
    }
    // An attack cuts a flinch short: a character punching fast would otherwise keep the boss flinching
    // and silence it.
    for (const char* flinch : {"HitHead", "HitStomach"})
        for (int i = 0; i < kBossAttacks; ++i)
            c->AddTransition({flinch, "Punch" + std::to_string(i),
                              {AnimatorCondition(Mode::If, "Attack"),
                               AnimatorCondition(Mode::Equals, "AttackAnim", static_cast<float>(i))}});
    c->AddTransition({"Fight", "HitHead", {AnimatorCondition(Mode::If, "HeadHit")}});
    c->AddTransition({"Fight", "HitStomach", {AnimatorCondition(Mode::If, "StomachHit")}});
    c->AddTransition(Timed("HitHead", "Fight"));
    c->AddTransition(Timed("HitStomach", "Fight"));
    c->AddTransition(AnimatorStateTransition::FromAnyState("KO", {AnimatorCondition(Mode::If, "KO")}));
    c->AddTransition({"KO", "Flying", {AnimatorCondition(Mode::If, "Flying")}});
    c->AddTransition({"Flying", "FallFlat", {AnimatorCondition(Mode::If, "FallFlat")}});
    c->AddTransition({"Fight", "Finisher0", {AnimatorCondition(Mode::If, "Finisher")}});
    c->AddTransition({"Finisher0", "Dance0", {AnimatorCondition(Mode::If, "Dance")}});
    c->AddTransition({"Fight", "Dance0", {AnimatorCondition(Mode::If, "Dance")}});
    return c;
}

engine::TemplateRef AuthorBossZone(bool superBoss, const EffectTemplates& fx, const engine::TemplateRef& finisherWall) {
    auto controller = BossController();
    auto floorMesh = Primitives::Cylinder(7.0f, 0.4f, 32);
    auto postMesh = Primitives::Cylinder(0.2f, 2.2f, 12);
    auto ropeMesh = Primitives::Box(Vector3(9.0f, 0.08f, 0.08f));
    auto floor = Paint(superBoss ? Color(0.35f, 0.2f, 0.45f) : Color(0.3f, 0.45f, 0.7f), "ArenaFloor");
    auto post = Paint(Color(0.95f, 0.95f, 0.95f), "ArenaPost");
    auto rope = Paint(superBoss ? Color(1.0f, 0.8f, 0.2f) : Color(0.95f, 0.25f, 0.3f), "ArenaRope");
    const std::string name = superBoss ? "BigBossZone" : "LittleBossZone";
    return MakeTemplate(name, [=](engine::GameObject& root) {
        auto& zone = root.AddComponent<BossZone>();
        using Values = EditorValues<BossZone>;
        Values::m_isSuperBoss(zone) = superBoss;
        Values::m_bossColor(zone) = superBoss ? Color(0.55f, 0.2f, 0.75f) : Color(0.85f, 0.2f, 0.2f);
        Values::m_attackSpeed(zone) = 0.75f;

        // The ring: open while the character arrives, closed by ropes once the fight is on.
        engine::GameObject& ring = Child(root, "Ring");
        Part(ring, "Floor", floorMesh, floor, Vector3(0.0f, -0.2f, 0.0f));
        engine::GameObject& open = Child(ring, "OpenArena");
        engine::GameObject& closed = Child(ring, "ClosedArena");
        for (int i = 0; i < 4; ++i) {
            const float sx = (i % 2 == 0) ? -1.0f : 1.0f, sz = (i < 2) ? -1.0f : 1.0f;
            Part(open, "Post" + std::to_string(i), postMesh, post, Vector3(4.5f * sx, 1.1f, 4.5f * sz));
            Part(closed, "Post" + std::to_string(i), postMesh, post, Vector3(4.5f * sx, 1.1f, 4.5f * sz));
        }
        for (int side = 0; side < 4; ++side) {
            const float yaw = 90.0f * static_cast<float>(side);
            engine::GameObject& edge = Child(closed, "Ropes" + std::to_string(side), Vector3(0.0f), Vector3(0.0f, yaw, 0.0f));
            for (int h = 0; h < 3; ++h)
                Part(edge, "Rope" + std::to_string(h), ropeMesh, rope, Vector3(0.0f, 0.6f + 0.6f * h, 4.5f));
        }
        closed.SetActive(false);
        EffectLook dust;
        dust.color = Color(0.95f, 0.9f, 0.8f, 0.8f);
        dust.burst = 60;
        dust.speed = 5.0f;
        dust.size = 0.6f;
        dust.radius = 5.0f;
        dust.shape = engine::ParticleSystemShapeType::Edge;
        Values::m_ring(zone) = ring;
        Values::m_openArena(zone) = open;
        Values::m_closedArena(zone) = closed;
        Values::m_ringFx(zone) = &Effect(ring, "RingFx", dust, Vector3(0.0f, 0.3f, 0.0f));

        engine::GameObject& playerTarget = Child(root, "PlayerTarget", Vector3(0.0f, 0.0f, -1.6f));
        engine::GameObject& bossTarget = Child(root, "BossTarget", Vector3(0.0f, 0.0f, 1.6f));
        engine::GameObject& focus = Child(root, "CameraFocus", Vector3(0.0f, 1.5f, 0.0f));
        Values::m_playerTargetPosition(zone) = playerTarget;
        Values::m_bossTargetPosition(zone) = bossTarget;
        Values::m_cameraFocusPoint(zone) = focus;

        // The boss waits at the back of the arena, facing the road.
        engine::GameObject& bossTransform = Child(root, "BossStart", Vector3(0.0f, 0.0f, 10.0f), Vector3(0.0f, 180.0f, 0.0f));
        engine::GameObject& bossObject = Child(bossTransform, "Boss");
        auto& boss = bossObject.AddComponent<Boss>();
        zone.boss = boss;
        Values::m_bossTransform(zone) = bossTransform;
        FigureStyle baseStyle;
        baseStyle.body = Color::White();   // tinted with the arena's boss colour
        baseStyle.limbs = Color(0.2f, 0.12f, 0.12f);
        FigureStyle altStyle = baseStyle;
        altStyle.boxy = true;
        altStyle.skin = Color(0.45f, 0.45f, 0.5f);
        altStyle.accent = Color(1.0f, 0.2f, 0.2f);
        const BossSet base = BuildBossSet(bossObject, zone, "BaseModel", baseStyle, controller);
        const BossSet alt = BuildBossSet(bossObject, zone, "AltModel", altStyle, controller);
        Values::m_baseBossAnimator(zone) = base.animator;
        Values::m_baseBossRenderer(zone) = base.renderer;
        Values::m_baseHitPSs(zone) = base.hits;
        Values::m_baseBossEffect(zone) = base.effect;
        Values::m_baseCrown(zone) = base.crown;
        Values::m_baseProjector(zone) = base.projector;
        Values::m_ABbossAnimator(zone) = alt.animator;
        Values::m_ABbossRenderer(zone) = alt.renderer;
        Values::m_ABHitPSs(zone) = alt.hits;
        Values::m_ABBossEffect(zone) = alt.effect;
        Values::m_ABCrown(zone) = alt.crown;
        Values::m_abProjector(zone) = alt.projector;
        // The boss wears its crown from the start; it loses it in the climax.
        if (base.crown) base.crown->SetActive(true);
        if (alt.crown) alt.crown->SetActive(true);

        using BossValues = EditorValues<Boss>;
        BossValues::m_smokeBurstCollision(boss) = fx.smokeBurst;
        BossValues::m_fireWork(boss) = fx.fireWork;
        BossValues::m_baseModel(boss) = base.model;
        BossValues::m_abTestModel(boss) = alt.model;
        BossValues::m_baseFXs(boss) = base.fxs;
        BossValues::m_abFXs(boss) = alt.fxs;
        BossValues::m_baseTrailContainer(boss) = base.trailContainer;
        BossValues::m_abTrailContainer(boss) = alt.trailContainer;
        BossValues::m_baseGravityCenter(boss) = base.gravityCenter;
        BossValues::m_abGravityCenter(boss) = alt.gravityCenter;
        BossValues::m_baseStunStar(boss) = base.stunStars;
        BossValues::m_abStunStar(boss) = alt.stunStars;
        BossValues::m_posToReachToHighscore(boss) = 0.0f;
        // The name plate rides the active model's gravity centre.
        engine::GameObject& plateAnchor = Child(bossObject, "PlateAnchor");
        auto& constraint = plateAnchor.AddComponent<PositionConstraint>();
        constraint.translationOffset = Vector3(0.0f, 1.6f, 0.0f);
        constraint.AddSource({base.gravityCenter, 1.0f});
        constraint.AddSource({alt.gravityCenter, 1.0f});
        BuildNamePlate(plateAnchor, boss, constraint);

        // The wall of multipliers stands behind the ring, behind the boss as the finisher camera sees it,
        // with its panels towards the boss. The zone raises it by zeroing its local position, so it hangs
        // from an anchor at its place: directly under the zone it would rise in the middle of the ring.
        engine::GameObject& wallAnchor = Child(root, "FinisherWallAnchor", Vector3(0.0f, 0.0f, kWallDistance));
        engine::GameObject& wallObject = Child(wallAnchor, "FinisherWall");
        finisherWall->build(wallObject);
        Values::m_finisherWall(zone) = wallObject.GetComponent<FinisherWall>();

        Values::m_bossVCamera(zone) = ArenaCamera(root, "BossCamera", Vector3(4.0f, 4.0f, -9.0f), 8);
        // In front of the boss (its forward faces the road), level with it as it rises: the boss against
        // the coloured panels, with the parts it is about to break above it and the broken ones below.
        auto& finisherCamera = ArenaCamera(root, "FinisherCamera", kFinisherCameraOffset, 5);
        finisherCamera.aim().trackedObjectOffset = Vector3(0.0f, kFinisherCameraOffset.y, 0.0f);
        Values::m_finisherVCamera(zone) = finisherCamera;
        auto& winCamera = ArenaCamera(root, "BossWinCamera", Vector3(0.0f, 3.0f, -7.0f), 0);
        winCamera.setFollow(&bossObject.transform());
        winCamera.setLookAt(&bossObject.transform());
        Values::m_bossWinVCamera(zone) = winCamera;
        Values::m_confettiShowerTemplate(zone) = fx.confettiShower;

        const EffectLook lines = SpeedLinesLook(-20.0f, 3.0f);
        Values::m_speedLine(zone) = &Effect(bossObject, "SpeedLines", lines, Vector3(0.0f, 3.0f, 0.0f));
        Values::m_bossBaseHealth(zone) = 2700.0f;
    });
}

}  // namespace Tolvane::Content
