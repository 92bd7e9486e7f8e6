// "MainScene": the scene objects the game runs among, and its user interface, whose home screen loads
// the saved level and starts the run.
#include "content/scenes/MainScene.h"

#include "content/scenes/MainSceneUI.h"
#include "content/templates/ContentEditorValues.h"
#include "content/templates/Families.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/QuaternionMath.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SceneLights.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/objects/ColorCollection.h"
#include "game/player/SlideArea.h"
#include "game/player/TouchManager.h"

namespace Tolvane {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Anchors on two opposite corners of the parent with no size delta make the rect exactly as large
// as its parent, and it follows when the parent's size changes.
engine::RectTransform& Stretch(engine::GameObject& object) {
    auto& rect = engine::RectTransform::Require(object);
    rect.setAnchorMin(Vector2(0.0f, 0.0f));
    rect.setAnchorMax(Vector2(1.0f, 1.0f));
    rect.setSizeDelta(Vector2(0.0f, 0.0f));
    return rect;
}

// Leaves the anchors at their defaults, so the position is an offset from them in canvas units.
engine::GameObject& UiChild(engine::Runtime& rt, engine::GameObject& parent, const char* name, Vector2 size, Vector2 at) {
    engine::GameObject& object = rt.CreateGameObject(name, &parent.transform());
    auto& rect = engine::RectTransform::Require(object);
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(at);
    return object;
}

void BuildCamera(engine::Runtime& rt) {
    engine::GameObject& object = rt.CreateGameObject("Main Camera");
    object.setTag("MainCamera");
    object.transform().setPosition(Vector3(0.0f, 6.0f, 10.0f));
    auto& camera = object.AddComponent<engine::Camera>();
    // Well beyond the fog's end distance of 260 set in BuildMainScene, so distant objects are lost
    // in the fog before the clip plane can cut them off.
    camera.farClipPlane = 600.0f;
    auto& brain = object.AddComponent<engine::CameraBrain>();
    // The shop's camera is the only one before the first level arrives; the level's first view must not
    // swoop in from it, and leaving the shop returns to the home view at once as its card slides away.
    brain.customBlends().push_back({"ShopCamera", "StartCamera", {engine::CameraBlendStyle::Cut, 0.0f}});
    auto& shake = object.AddComponent<ScreenShakeHelper>();
    // EditorValues gives access to the component's own field, so assigning to its result sets the
    // value on this one component.
    EditorValues<ScreenShakeHelper>::m_noiseProfile(shake) = Content::ShakeNoiseProfile();
    EditorValues<ScreenShakeHelper>::m_masterGain(shake) = 1.0f;
}

// Returns the follower rather than the light, because BuildMainScene hands it to the game manager.
LightsPlayerFollow& BuildLight(engine::Runtime& rt) {
    engine::GameObject& object = rt.CreateGameObject("Directional Light");
    object.transform().setRotation(engine::Quat::Euler(50.0f, -30.0f, 0.0f));
    auto& light = object.AddComponent<engine::Light>();
    light.type = engine::LightType::Directional;
    light.color = Color(1.0f, 0.96f, 0.9f);
    light.intensity = 1.0f;
    auto& follow = object.AddComponent<LightsPlayerFollow>();
    // The same angles as the object's starting rotation above. Change the two together, or the
    // follower's base rotation no longer matches the light as built.
    EditorValues<LightsPlayerFollow>::m_baseOffsetRotation(follow) = engine::Quat::Euler(50.0f, -30.0f, 0.0f);
    return follow;
}

// The overlay canvas: the slide area under everything, the fade, the emoji and the reward banner.
void BuildOverlay(engine::Runtime& rt) {
    // Sorting order 10 keeps this canvas below the screen canvas, which uses 20. Both scale from
    // the same 1080 by 1920 reference with the same match value, so a canvas unit has the same
    // size in each.
    engine::GameObject& root = rt.CreateGameObject("Overlay");
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.setSortingOrder(10);
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.setReferenceResolution(Vector2(1080.0f, 1920.0f));
    scaler.setMatchWidthOrHeight(0.5f);

    // Created before its siblings, which puts it beneath them. The images and text that follow
    // therefore switch off their raycast target, or they would take the touches meant for the
    // slide.
    engine::GameObject& slideObject = rt.CreateGameObject("SlideArea", &root.transform());
    Stretch(slideObject);
    auto& slide = slideObject.AddComponent<InputControllers::SlideArea>();
    // Has no parent, so it stands beside the canvas and not in it. With the sensitivity set below,
    // a slide across the full reference width of 1080 units gives 1080 * 0.0085, about 9.2 road
    // units.
    engine::GameObject& inputObject = rt.CreateGameObject("InputManager");
    auto& input = inputObject.AddComponent<InputControllers::InputManager>();
    EditorValues<InputControllers::InputManager>::m_slideArea(input) = slide;
    // Road units per canvas unit of slide. It scales the slide itself, so the body's turn, which compares
    // the slide with the run, sees road units too; the configured sensitivity stays 1 on top of it.
    EditorValues<InputControllers::InputManager>::m_sensitivity(input) = 0.0085f;
    inputObject.AddComponent<InputControllers::TouchManager>();

    engine::GameObject& fadeObject = rt.CreateGameObject("Fade", &root.transform());
    Stretch(fadeObject);
    auto& fade = fadeObject.AddComponent<engine::Image>();
    // Matters most here, since this image covers the whole canvas and would block the slide area
    // completely, even while transparent.
    fade.setRaycastTarget(false);
    auto& emoji = UiChild(rt, root, "Emoji", Vector2(220.0f, 220.0f), Vector2(0.0f, 420.0f)).AddComponent<engine::Image>();
    emoji.setColor(Color(1.0f, 1.0f, 1.0f, 0.0f));   // shown by FXManager::PlayEmoji
    emoji.setRaycastTarget(false);
    // Starts with no height, so nothing of it shows until it is given one. Its width is the full
    // reference width.
    auto& background = UiChild(rt, root, "RewardBackground", Vector2(1080.0f, 0.0f), Vector2(0.0f, 200.0f)).AddComponent<engine::Image>();
    background.setColor(Color(0.0f, 0.0f, 0.0f, 0.55f));
    background.setRaycastTarget(false);
    // Sits at the same position as the background and is created after it, so the text is drawn on
    // top of the band.
    auto& reward = UiChild(rt, root, "RewardText", Vector2(900.0f, 160.0f), Vector2(0.0f, 200.0f)).AddComponent<engine::Text>();
    reward.setFontSize(96);
    reward.setColor(Color(1.0f, 0.85f, 0.2f));
    reward.setRaycastTarget(false);

    // Added last because its fields point at the widgets built above.
    auto& fx = root.AddComponent<FXManager>();
    fx.canvas = canvas;
    using Values = EditorValues<FXManager>;
    Values::m_fadeImg(fx) = fade;
    // Both entries are white and differ only in alpha, so a blend between them changes the opacity
    // and not the hue.
    Values::m_fadeColors(fx) = {Color(1.0f, 1.0f, 1.0f, 0.0f), Color(1.0f, 1.0f, 1.0f, 1.0f)};
    Values::m_emojibank(fx) = {"emoji_grin", "emoji_strong", "emoji_star_eyes", "emoji_ouch", "emoji_dizzy",
                               "emoji_gem", "emoji_money"};
    Values::m_emojiImg(fx) = emoji;
    Values::m_rewardText(fx) = reward;
    Values::m_horizontalBackground(fx) = background;
    fx.horizontalMoveCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // Rises from 0 to 1 in the first 15% of the time, holds at 1 until 85%, then falls back to 0.
    // At time 0.5 the value is 1.
    fx.backgroundScaleCurve = engine::AnimationCurve({{0.0f, 0.0f}, {0.15f, 1.0f}, {0.85f, 1.0f}, {1.0f, 0.0f}});
}

}  // namespace

// The order follows the references: the light's follower must exist before the game manager that
// receives it, and the manager before the user interface that is built around it.
void BuildMainScene(engine::Runtime& rt) {
    engine::RenderSettings::setFog(true);
    engine::RenderSettings::setFogColor(Color(0.75f, 0.88f, 0.98f));
    // Objects nearer than 60 units stay clear, and the fog thickens from there to 260.
    engine::RenderSettings::setFogStartDistance(60.0f);
    engine::RenderSettings::setFogEndDistance(260.0f);
    engine::RenderSettings::setAmbientLight(Color(0.55f, 0.6f, 0.7f));

    BuildCamera(rt);
    LightsPlayerFollow& light = BuildLight(rt);
    rt.CreateGameObject("ColorCollection").AddComponent<ColorCollection>().colors = Content::ColourTable();
    BuildOverlay(rt);

    engine::GameObject& managerObject = rt.CreateGameObject("GameManager");
    auto& manager = managerObject.AddComponent<GameManager>();
    // The manager's fields are filled before the interface is built, so the builder receives a
    // manager that already has its light and its win effect.
    EditorValues<GameManager>::m_directionalLight(manager) = light;
    manager.particleWinTemplate = Content::AuthorEffects().winConfetti;
    BuildMainSceneUI(rt, manager);
}

}  // namespace Tolvane
