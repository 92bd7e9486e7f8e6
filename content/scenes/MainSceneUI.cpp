// Builds the main scene's user interface and wires its managers.
#include "content/scenes/MainSceneUI.h"

#include "content/screens/ScreenKit.h"
#include "engine/core/QuaternionMath.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Text.h"
#include "game/levels/GameManager.h"
#include "game/ui/InformationPopup.h"
#include "game/ui/MainSceneManager.h"
#include "game/ui/MainSceneUIManager.h"
#include "game/ui/ProcessingPopup.h"
#include "game/ui/RatingPopup.h"
#include "game/ui/UIEditorValues.h"

#include "content/screens/HomeScreens.h"
#include "content/screens/ResultScreens.h"
#include "content/screens/ShopScreens.h"
#include "content/screens/CheatScreens.h"
#include "content/screens/SettingsScreens.h"

namespace Tolvane {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace Screens;
namespace Shapes = engine::ShapeSprites;

// Called from inside namespace Tolvane, so a builder declared in Tolvane or in Tolvane::Screens is found.
void BuildScreenGroups(ScreenBuild& build) {
    // Every group works on the same ScreenBuild, whose lists BuildMainSceneUI passes to the UI
    // manager once all builders have run. A new group of screens has to be called from here to be
    // part of the scene.
    BuildHomeScreens(build);
    BuildResultScreens(build);
    BuildShopScreens(build);
    BuildCheatScreens(build);
    BuildSettingsScreens(build);
    (void)build;
}

// Returns the popup because the UI manager keeps it in a field of its own, m_processingPopup, set
// in BuildMainSceneUI.
UI::ProcessingPopup& BuildProcessingPopup(ScreenBuild& build) {
    GameObject& object = MakeScreenObject(build, "ProcessingPopup", Layer::Overlay);
    // The zero size is only a placeholder: the stretch that follows makes the backdrop cover the
    // popup's whole object.
    engine::Image& backdrop = MakeImage(object, "Backdrop", Vector2(0.0f), Vector2(0.0f), Palette::Dim, "",
                                        Anchor::Center, true);
    Stretch(backdrop.gameObject());
    engine::Image& card = MakeCard(object, "Card", Vector2(640.0f, 420.0f), Vector2(0.0f), Palette::Card);
    // Eight dots fading round a circle; the popup turns the whole wheel.
    GameObject& wheel = MakeNode(card.gameObject(), "Indicator", Vector2(150.0f), Vector2(0.0f, 60.0f));
    for (int i = 0; i < 8; ++i) {
        GameObject& arm = MakeNode(wheel, "Arm", Vector2(150.0f), Vector2(0.0f));
        // The arm is turned instead of working out a position for each dot. Eight steps of 45
        // degrees run from 0 to 315, so the dots are evenly spaced and the last does not land on
        // the first.
        arm.transform().setLocalRotation(engine::Quat::Euler(0.0f, 0.0f, 45.0f * static_cast<float>(i)));
        Color dot = Palette::Header;
        // Dividing by 7, the last index, makes the final dot fully opaque: the alpha is 0.25 for
        // dot 0, about 0.57 for dot 3 and 1 for dot 7.
        dot.a = 0.25f + 0.75f * static_cast<float>(i) / 7.0f;
        // Anchored to the top edge of its 150-unit arm and 8 units below it, so the arm's rotation
        // carries the dot round the circle.
        MakeImage(arm, "Dot", Vector2(34.0f), Vector2(0.0f, -8.0f), dot, std::string(Shapes::kCircle), Anchor::Top);
    }
    engine::Text& message = MakeText(card.gameObject(), "Message", "", Vector2(560.0f, 90.0f), Vector2(0.0f, -110.0f),
                                     TypeSize::Heading, Palette::TextDark);
    auto& popup = object.AddComponent<UI::ProcessingPopup>();
    // The popup keeps plain pointers to the text and the wheel, so both must live as long as it
    // does. They do as its descendants in the same object tree.
    EditorValues<UI::ProcessingPopup>::m_message(popup) = &message;
    EditorValues<UI::ProcessingPopup>::m_processIndicator(popup) = &wheel;
    // Hidden from the start, but only after the fields are set.
    object.SetActive(false);
    return popup;
}

// Builds two layouts in the same place on one card, first the question about liking the game and
// then the one about rating it. Just one is meant to show at a time, so the second starts
// inactive.
void BuildRatingPopup(ScreenBuild& build) {
    auto parts = MakePopup<UI::RatingPopup>(build, "RatingPopup", "Enjoying the run?", Vector2(900.0f, 820.0f));
    GameObject& card = parts.card;
    parts.popup.gameObject().AddComponent<UI::RatingAlertWindow>();

    GameObject& like = MakeNode(card, "LikeLayout", Vector2(900.0f, 700.0f), Vector2(0.0f, -40.0f));
    MakeIcon(like, Icon::Trophy, 220.0f, Vector2(0.0f, 150.0f));
    MakeText(like, "Question", "Do you like playing?", Vector2(780.0f, 110.0f), Vector2(0.0f, -40.0f), TypeSize::Heading);
    UI::PushButton& noLike = MakePushButton(like, "RatingNoLikeButton", "Not really", Vector2(360.0f, 150.0f),
                                            Vector2(-200.0f, -220.0f), Palette::Neutral);
    UI::PushButton& yesLike = MakePushButton(like, "RatingYesLikeButton", "Yes!", Vector2(360.0f, 150.0f),
                                             Vector2(200.0f, -220.0f), Palette::Primary);

    GameObject& rate = MakeNode(card, "RateLayout", Vector2(900.0f, 700.0f), Vector2(0.0f, -40.0f));
    GameObject& stars = MakeNode(rate, "Stars", Vector2(800.0f, 160.0f), Vector2(0.0f, 150.0f));
    for (int i = 0; i < 5; ++i) {
        // The centres lie at -300, -150, 0, 150 and 300, so the row is centred on its node. Stars
        // 130 wide leave gaps of 20 and span 730 of the node's 800 units.
        engine::Image& star = MakeImage(stars, "Star", Vector2(130.0f), Vector2(-300.0f + 150.0f * static_cast<float>(i), 0.0f),
                                        Palette::Star, std::string(Shapes::kStar));
        (void)star;
    }
    MakeText(rate, "Question", "Would you rate us?", Vector2(780.0f, 110.0f), Vector2(0.0f, -40.0f), TypeSize::Heading);
    // The buttons have the same size and positions as the pair in the first layout, so they do not
    // move when one layout replaces the other. At 360 wide and 200 either side of the centre, they
    // are 40 units apart.
    UI::PushButton& noRate = MakePushButton(rate, "RatingLaterButton", "Later", Vector2(360.0f, 150.0f),
                                            Vector2(-200.0f, -220.0f), Palette::Neutral);
    UI::PushButton& yesRate = MakePushButton(rate, "RatingRateButton", "Rate", Vector2(360.0f, 150.0f),
                                             Vector2(200.0f, -220.0f), Palette::Primary);
    // Without this the two layouts would be drawn over each other when the popup opens.
    rate.SetActive(false);

    using Values = EditorValues<UI::RatingPopup>;
    Values::m_likeLayout(parts.popup) = &like;
    Values::m_yesLikeButton(parts.popup) = &yesLike;
    Values::m_noLikeButton(parts.popup) = &noLike;
    // The field receives the row of stars, which is a child of the rate layout and so is hidden
    // along with it.
    Values::m_topLayout(parts.popup) = &stars;
    Values::m_rateLayout(parts.popup) = &rate;
    Values::m_yesRateButton(parts.popup) = &yesRate;
    Values::m_noRateButton(parts.popup) = &noRate;
}

// The title "Notice" and the empty message are only starting texts. The popup gets pointers to
// both, so they can be changed for each notice.
void BuildInformationPopup(ScreenBuild& build) {
    auto parts = MakePopup<UI::InformationPopup>(build, "InformationPopup", "Notice", Vector2(860.0f, 640.0f));
    engine::Text& message = MakeText(parts.card, "Message", "", Vector2(740.0f, 260.0f), Vector2(0.0f, 20.0f),
                                     TypeSize::Body, Palette::TextDark);
    UI::PushButton& ok = MakePushButton(parts.card, "InformationOkButton", "OK", Vector2(400.0f, 150.0f),
                                        Vector2(0.0f, -200.0f), Palette::Primary);
    EditorValues<UI::InformationPopup>::m_message(parts.popup) = &message;
    EditorValues<UI::InformationPopup>::m_title(parts.popup) = &parts.title;
    // The close button is a field of the base class AClosablePopup, so it is reached through that
    // class's EditorValues. OK serves as the button that closes the popup.
    EditorValues<UI::AClosablePopup>::m_closeButton(parts.popup) = &ok;
}

engine::Button& BuildCheatButton(GameObject& root) {
    // A small gear in the upper left corner; the cheat panel listens to it.
    GameObject& object = MakeNode(root, "CheatButton", Vector2(110.0f), Vector2(40.0f, -60.0f), Anchor::TopLeft);
    auto& face = object.AddComponent<engine::Image>();
    face.setColor(Color(0.0f, 0.0f, 0.0f, 0.25f));
    face.setSprite(std::string(Shapes::kCircle));
    MakeIcon(object, Icon::Gear, 70.0f, Vector2(0.0f));
    auto& button = object.AddComponent<engine::Button>();
    // The round face is the button's graphic, and the gear is only an icon on top of it.
    button.setTargetGraphic(&face);
    return button;
}

}  // namespace

// Builds the canvas and its root first, then the screens, and the managers last, because the
// managers are wired to what the builders produced.
MainSceneUI BuildMainSceneUI(engine::Runtime& rt, GameManager& gameManager) {
    GameObject& canvasObject = rt.CreateGameObject("ScreenCanvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.setSortingOrder(20);   // over the overlay's slide area and effects
    auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
    scaler.setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.setReferenceResolution(Vector2(1080.0f, 1920.0f));
    scaler.setMatchWidthOrHeight(0.5f);

    // The screens hang under this stretched node and not directly under the canvas, so the whole
    // interface has one common parent.
    GameObject& root = rt.CreateGameObject("UIRoot", &canvasObject.transform());
    Stretch(root);
    // The three lists start empty and are read only after the last builder has returned.
    ScreenBuild build{rt, root, {}, {}, {}};
    BuildScreenGroups(build);
    BuildRatingPopup(build);
    BuildInformationPopup(build);
    UI::ProcessingPopup& processing = BuildProcessingPopup(build);
    engine::Button& cheat = BuildCheatButton(root);

    auto& ui = canvasObject.AddComponent<UI::MainSceneUIManager>();
    using Manager = EditorValues<UI::AUIManager>;
    // A screen that joins the lists after these lines would not reach the manager. These fields
    // belong to the base class AUIManager, while the cheat button below belongs to
    // MainSceneUIManager, hence the two EditorValues types.
    Manager::m_panels(ui) = build.panels;
    Manager::m_popups(ui) = build.popups;
    Manager::m_topCanvases(ui) = build.topCanvases;
    Manager::m_processingPopup(ui) = &processing;
    EditorValues<UI::MainSceneUIManager>::m_cheatButton(ui) = &cheat;

    // Ties the two halves together: this component holds both the game manager passed in and the
    // UI manager made above. It sits on an object of its own, outside the canvas.
    auto& scene = rt.CreateGameObject("MainSceneManager").AddComponent<UI::MainSceneManager>();
    scene.gameManager = &gameManager;
    EditorValues<UI::ASceneManager>::m_UIManager(scene) = &ui;
    return MainSceneUI{scene, ui, root};
}

}  // namespace Tolvane
