// The running character: a rounded figure and, for the model swap, a boxy robot, each with its animator,
// colour effect, crown, hit and footstep effects; the contact volume tagged "Player"; shadow, speed lines and
// the bonus levels' magnet.
#include <string>

#include "content/templates/AccessoryWear.h"
#include "content/templates/CharacterRig.h"
#include "content/templates/ContentEditorValues.h"
#include "content/templates/Families.h"
#include "content/templates/Figure.h"
#include "content/templates/Looks.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SceneLights.h"
#include "game/objects/BonusCollider.h"
#include "game/player/WalkAnimationEventCaller.h"

namespace Tolvane::Content {

namespace {

using engine::Color;
using engine::Vector3;
using Values = EditorValues<Player>;

// Builds the character's object tree and hands its parts to the Player component. BuildCharacter
// creates the root with its Player first, because each model set's event relay needs a reference
// to it, then the steered body with the contact volume and shadow. BuildModelSet runs twice under
// the same Model object and returns a ModelSet of plain pointers into the tree. Those pointers own
// nothing and serve only to carry the parts to the end of BuildCharacter, where they are written
// into Player's base and AB fields.
struct ModelSet {
    engine::GameObject* model = nullptr;
    engine::Animator* animator = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    PlayerEffect* effect = nullptr;
    engine::GameObject* crown = nullptr;
    engine::GameObject* gravityCenter = nullptr;
    engine::GameObject* fxs = nullptr;
    engine::GameObject* walkFxs = nullptr;
    // Same order as the figure's hitPoints, so an index into one fits the other.
    std::vector<engine::Ref<engine::ParticleSystem>> hits;
    // Left foot first, then right.
    std::vector<engine::Ref<engine::ParticleSystem>> walks;
};

// Builds one figure under the given model object, adds its components and effects, and collects
// what Player needs to switch between looks. Both calls pass the same Player and controller, so
// the two looks run the same states and report their clip events to one place.
ModelSet BuildModelSet(engine::GameObject& model, Player& player, const char* name, const FigureStyle& style,
                       const std::shared_ptr<const engine::AnimatorController>& controller) {
    ModelSet set;
    Figure figure = BuildFigure(model, name, style);
    engine::GameObject& root = *figure.root;
    set.model = &root;
    auto& animator = root.AddComponent<engine::Animator>();
    animator.setRuntimeAnimatorController(controller);
    // Without this reference ClipPose returns early and the figure is never posed.
    figure.pose->animator = animator;
    set.animator = &animator;
    // The equipped accessory rides on the head, inside the torso so it follows the pose.
    root.AddComponent<AccessoryWear>().anchor = Child(*figure.pose->torso.get(), "AccessoryPoint", Vector3(0.0f, 0.8f, 0.0f));
    root.AddComponent<WalkAnimationEventCaller>();
    root.AddComponent<CharacterClipRelay>().player = player;
    auto& effect = root.AddComponent<PlayerEffect>();
    // The colour effect works on the same body renderer that Player receives through set.renderer.
    EditorValues<PlayerEffect>::m_renderer(effect) = figure.body;
    EditorValues<PlayerEffect>::m_highlightDuration(effect) = 0.4f;
    set.effect = &effect;
    set.renderer = figure.body;
    set.crown = figure.crown;
    set.gravityCenter = figure.gravityCenter;

    // Hit sparks ride the fists and the head; the FX holders switch with the model set.
    set.fxs = &Child(root, "FXs");
    for (size_t i = 0; i < figure.hitPoints.size(); ++i) {
        EffectLook spark;
        // Hit points 0 and 1 get a white burst of 18, those from index 2 on a larger yellow one of
        // 30.
        spark.color = i >= 2 ? Color(1.0f, 0.95f, 0.5f) : Color(1.0f, 1.0f, 1.0f);
        spark.burst = i >= 2 ? 30 : 18;
        spark.speed = 6.0f;
        spark.size = 0.2f;
        spark.lifetime = 0.35f;
        spark.world = true;
        set.hits.emplace_back(AddEffect(*figure.hitPoints[i], spark));
    }
    set.walkFxs = &Child(root, "WalkFXs");
    for (engine::GameObject* foot : {figure.leftFoot, figure.rightFoot}) {
        EffectLook dust;
        dust.color = Color(0.9f, 0.88f, 0.82f, 0.8f);
        dust.burst = 6;
        dust.speed = 1.2f;
        dust.size = 0.3f;
        dust.lifetime = 0.5f;
        dust.world = true;
        set.walks.emplace_back(AddEffect(*foot, dust));
    }
    return set;
}

}  // namespace

// The returned Player belongs to the tree under parent; the caller gets a reference, not
// ownership.
Player& BuildCharacter(engine::GameObject& parent, const EffectTemplates& fx) {
    engine::GameObject& root = Child(parent, "Player");
    root.setTag("Player");
    auto& body = root.AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, so the physics step does not pull the character down; Player
    // is given its own gravity value of 15 below.
    body.setIsKinematic(true);
    body.setUseGravity(false);
    Player& player = root.AddComponent<Player>();

    engine::GameObject& bodyObject = Child(root, "Body");
    // The contact volume rides on the body, which the steering moves across the road (the root stays on the
    // centre line); resized with the character's health. Track objects know it by its tag.
    bodyObject.setTag("Player");
    auto& contact = bodyObject.AddComponent<engine::BoxCollider>();
    contact.setIsTrigger(true);
    contact.setSize(Vector3(1.0f, 1.82f, 1.0f));
    // Half the height of 1.82, so the box stands on the body's origin and reaches from y = 0 to
    // 1.82. A change of height needs the centre moved with it.
    contact.setCenter(Vector3(0.0f, 0.91f, 0.0f));
    auto& shadow = bodyObject.AddComponent<engine::BlobShadowProjector>();
    shadow.size = 1.2f;
    engine::GameObject& model = Child(bodyObject, "Model");

    // One read-only controller serves both animators.
    const auto controller = CharacterController();
    // Only the body colour is set here; the other style values keep their defaults.
    FigureStyle baseStyle;
    baseStyle.body = Color(0.95f, 0.95f, 0.95f);
    FigureStyle altStyle;
    altStyle.boxy = true;
    altStyle.body = Color(0.75f, 0.78f, 0.82f);
    altStyle.skin = Color(0.55f, 0.6f, 0.66f);
    altStyle.limbs = Color(0.15f, 0.15f, 0.18f);
    altStyle.accent = Color(0.2f, 0.95f, 1.0f);
    const ModelSet base = BuildModelSet(model, player, "BaseModel", baseStyle, controller);
    const ModelSet alt = BuildModelSet(model, player, "AltModel", altStyle, controller);

    const EffectLook lines = SpeedLinesLook(-18.0f, 2.5f);
    // Hangs from the root rather than the body, so the lines stay on the centre line, 6 units
    // ahead, while the character steers sideways.
    engine::ParticleSystem& speedLine = Effect(root, "SpeedLines", lines, Vector3(0.0f, 1.5f, 6.0f));

    // The magnet is also a child of the root, not of the steered body, which is why BonusCollider
    // is given both the body and the magnet's own object.
    engine::GameObject& magnet = Child(root, "Magnet");
    auto& magnetBody = magnet.AddComponent<engine::Rigidbody>();
    magnetBody.setIsKinematic(true);
    magnetBody.setUseGravity(false);
    auto& magnetVolume = magnet.AddComponent<engine::SphereCollider>();
    magnetVolume.setIsTrigger(true);
    magnetVolume.setRadius(4.0f);
    auto& bonus = magnet.AddComponent<BonusCollider>();
    EditorValues<BonusCollider>::m_bodyTransform(bonus) = bodyObject;
    EditorValues<BonusCollider>::m_colliderTransform(bonus) = magnet;
    EffectLook pull;
    pull.color = Color(0.6f, 0.9f, 1.0f, 0.6f);
    pull.loop = true;
    // No opening burst: the looping effect emits a steady 30 instead.
    pull.burst = 0;
    pull.rate = 30.0f;
    pull.speed = -4.0f;
    // Equal to the trigger sphere's radius, so the visible pull matches the reach; change the two
    // together.
    pull.radius = 4.0f;
    EditorValues<BonusCollider>::m_absorbtionFx(bonus) = &Effect(magnet, "Pull", pull);

    Values::m_body(player) = bodyObject;
    Values::m_model(player) = model;
    Values::m_rigidbody(player) = body;
    Values::m_gravity(player) = 15.0f;
    // The ten base fields take the members of the base set, and the ten AB fields below mirror
    // them from the alt set. A new ModelSet member needs a line in both blocks, or the two looks
    // would no longer be equipped alike.
    Values::m_baseAnimator(player) = base.animator;
    Values::m_baseRenderer(player) = base.renderer;
    Values::m_baseHitPSs(player) = base.hits;
    Values::m_baseWalkPSs(player) = base.walks;
    Values::m_basePlayerEffect(player) = base.effect;
    Values::m_baseCrown(player) = base.crown;
    Values::m_baseGravityCenter(player) = base.gravityCenter;
    Values::m_baseModel(player) = base.model;
    Values::m_baseFXs(player) = base.fxs;
    Values::m_baseWalkFXs(player) = base.walkFxs;
    Values::m_ABAnimator(player) = alt.animator;
    Values::m_ABRenderer(player) = alt.renderer;
    Values::m_ABHitPSs(player) = alt.hits;
    Values::m_ABWalkPSs(player) = alt.walks;
    Values::m_ABPlayerEffect(player) = alt.effect;
    Values::m_ABCrown(player) = alt.crown;
    Values::m_ABGravityCenter(player) = alt.gravityCenter;
    Values::m_ABModel(player) = alt.model;
    Values::m_ABFXs(player) = alt.fxs;
    Values::m_ABWalkFXs(player) = alt.walkFxs;
    Values::m_projector(player) = shadow;
    Values::m_speedLine(player) = speedLine;
    Values::m_brickWallCollisionFX(player) = fx.brickDust;
    Values::m_magnetObject(player) = magnet;
    Values::m_collider(player) = contact;
    Values::m_colorChangeFx(player) = fx.colorChange;
    // Half the contact box's starting width of 1.
    player.radius = 0.5f;
    // Grows from nothing, overshoots to 1.1 at 60 % of the time and settles at full size.
    player.scaleCurve = engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 2.5f}, {0.6f, 1.1f}, {1.0f, 1.0f}});
    // The counterpart has no overshoot: it eases from 0 to 1.
    player.deScaleCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // The star's swell: up by the full 0.4 in a third of the time, a small dip below the size, and back to
    // rest at the end, since the tween's end value is the size plus the swell.
    player.invincibleBounceCurve =
        engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 5.0f}, {0.3f, 1.0f}, {0.65f, -0.12f}, {1.0f, 0.0f}});
    // Begins rising only at input 0.5: 0.75 gives 0.5, and 1 gives the full value.
    player.speedLineInterpolationCurve = engine::AnimationCurve::Linear(0.5f, 0.0f, 1.0f, 1.0f);
    return player;
}

}  // namespace Tolvane::Content
