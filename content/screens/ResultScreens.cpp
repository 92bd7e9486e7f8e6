// The result screens, built with the house kit. Each popup's Animator is only a clock: its states' clip
// events call the popup's AE methods, and a small look component on the same object turns the look events
// ("...Look") into tweens, so timing lives in the controller and the popups' rules stay in game/ui/results.
#include "content/screens/ResultScreens.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/QuaternionMath.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Text.h"
#include "game/ui/PushButton.h"
#include "game/ui/UIEditorValues.h"
#include "game/ui/results/ItemUnlockPopup.h"
#include "game/ui/results/LeaveGamePopup.h"
#include "game/ui/results/LosePopup.h"
#include "game/ui/results/ResultEditorValues.h"
#include "game/ui/results/WinPopup.h"
#include "game/ui/shop/ItemIcon.h"

namespace Tolvane::Screens {

namespace {

using engine::AnimationEvent;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorState;
using engine::AnimatorStateTransition;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace Shapes = engine::ShapeSprites;

// Serves as both the length of the first state and the time of its event in the win and lose
// clocks, so the popup hears of its appearance at the very end of that state. The pop-in takes
// 0.22 s, which leaves about 0.23 s before anything else moves.
constexpr float kAppear = 0.45f;   // the kit's card pop-in, and a beat to read the title

// Works on a copy, so the shared palette constant keeps its own alpha.
Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

// The state and trigger names are plain strings that have to match those given to AddState and
// AddTrigger on the same controller; nothing here checks them.
AnimatorStateTransition OnTrigger(const char* from, const char* to, const char* trigger) {
    return AnimatorStateTransition(from, to, {{AnimatorConditionMode::If, trigger}});
}

AnimatorStateTransition AtEnd(const char* from, const char* to) {
    AnimatorStateTransition t(from, to);
    t.hasExitTime = true;
    t.exitTime = 1.0f;
    return t;
}

// Runs on unscaled time, like the tweens below, so a popup still plays while game time is slowed
// or stopped. The caller must store the returned animator in the popup's m_animator, since the
// popup sets its triggers there.
engine::Animator& AddClock(GameObject& popup, std::shared_ptr<AnimatorController> controller) {
    auto& animator = popup.AddComponent<engine::Animator>();
    animator.setUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    animator.setRuntimeAnimatorController(std::move(controller));
    return animator;
}

// Shows and hides parts of a popup on its clips' look events; everything is put back when it is shown.
class ResultPopupLook final : public engine::Component, public engine::AnimationEventReceiver {
public:
    // The three targets are optional: the lose and item unlock builders fill in card alone, and
    // the null tests below skip whatever was left unset.
    engine::Ref<engine::CanvasGroup> card;         // faded out by "HideLook" and "CloseLook"
    engine::Ref<engine::GameObject> popTarget;     // grown in by "MultiLook"
    engine::Ref<engine::GameObject> banner;        // shown by "HighscoreLook"

    // Returns true for a look event it has carried out and false for the rest, such as
    // "OnMoneyEarnAppearAE", which is meant for the popup on the same object. A look whose target
    // is unset also ends in false. The names are matched exactly, so a new look needs a branch
    // here as well as an event in a clock.
    bool OnAnimationEvent(const AnimationEvent& event) override {
        if (event.functionName == "MultiLook" && popTarget) {
            // Grows from the zero scale set in OnEnable. At 0.4 s it is done before the 0.5 s
            // "Multi" state ends and reports to the popup.
            engine::Tweens::Scale(popTarget->transform(), 1.0f, 0.4f).SetEase(engine::Ease::OutBack).SetUpdate(true);
            return true;
        }
        if (event.functionName == "HighscoreLook" && banner) {
            // Activated first, then set back to a small scale, because an earlier run leaves the
            // banner at full size. The 0.5 s growth fits inside the 0.6 s "Highscore" state.
            banner->SetActive(true);
            banner->transform().setLocalScale(Vector3(0.2f, 0.2f, 1.0f));
            engine::Tweens::Scale(banner->transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack).SetUpdate(true);
            return true;
        }
        if ((event.functionName == "HideLook" || event.functionName == "CloseLook") && card) {
            engine::CanvasGroup* group = card.get();
            // Fades from whatever alpha the group has now down to 0. The 0.3 s is tied to the
            // clocks: it equals the "Hidden" state of the lose popup, and it ends 0.05 s before
            // "OnCloseAE" in the item unlock popup.
            engine::Tweens::To([group] { return group->alpha(); }, [group](float a) { group->setAlpha(a); }, 0.0f, 0.3f)
                .SetTarget(*group)
                .SetUpdate(true);
            return true;
        }
        return false;
    }

protected:
    // The looks leave the card transparent, the multiplier grown and the banner visible, so a
    // popup shown a second time needs this reset. The null tests also cover an enable that comes
    // before the builder has filled in the fields.
    void OnEnable() override {
        if (card) card->setAlpha(1.0f);
        // Flat in x and y but 1 in z, so the later tween to a scale of 1 changes just the two
        // visible axes.
        if (popTarget) popTarget->transform().setLocalScale(Vector3(0.0f, 0.0f, 1.0f));
        if (banner) banner->SetActive(false);
    }
};

// The reaction face: the popup fades and scales the face's image; its features follow its alpha.
class FaceFeatures final : public engine::Component {
public:
    engine::Ref<engine::Image> face;
    engine::Ref<engine::CanvasGroup> features;

protected:
    // Copies the alpha late in the frame, after the regular updates, so the eyes and mouth don't
    // trail the face by a frame. The features need this because the image's own colour doesn't
    // reach its children.
    void LateUpdate() override {
        if (face && features) features->setAlpha(face->color().a);
    }
};

// A card's contents under one canvas group, so a look can fade them together.
engine::CanvasGroup& ContentGroup(GameObject& card) {
    // The popups' title ribbon is a child of the card too, so it fades along with the contents.
    return card.AddComponent<engine::CanvasGroup>();
}

// The builders call this last, which puts the blocker after the card among the popup's children
// and so on top of it. While it is active, no button below can be touched; the popup gets it as
// m_blockClickGO to switch.
engine::GameObject& MakeBlocker(GameObject& popupObject) {
    GameObject& blocker = MakeNode(popupObject, "BlockClick", Vector2(0.0f), Vector2(0.0f));
    Stretch(blocker);
    blocker.AddComponent<engine::Image>().setColor(Palette::Clear);   // catches every touch, draws nothing
    return blocker;
}

// A coin and its amount side by side, centred on `position`.
engine::Text& CoinAmount(GameObject& parent, Vector2 position, int fontSize) {
    const float height = static_cast<float>(fontSize) + 30.0f;   // a line of the amount, no taller
    GameObject& row = MakeNode(parent, "CoinAmount", Vector2(760.0f, height), position);
    // With a font size of 100 the coin is 95 wide and spans -257.5 to -162.5. The amount's box
    // runs from -140 to 340, so about 22 units lie between them.
    MakeIcon(row, Icon::Coin, fontSize * 0.95f, Vector2(-210.0f, 0.0f));
    // Aligned left so the first digit stays beside the coin while the number grows. The "0" is a
    // placeholder, and the returned label is what the popup writes the amount to.
    return MakeText(row, "Amount", "0", Vector2(480.0f, height), Vector2(100.0f, 0.0f), fontSize, Palette::TextDark,
                    engine::TextAnchor::MiddleLeft);
}

// --- win popup ---------------------------------------------------------------------------------------

std::shared_ptr<AnimatorController> WinClock() {
    // No transition leads into "Appear", so it plays once per showing. It also has no timed way
    // out: after its event at 0.45 s the clock waits there until the popup sets "Multi", then runs
    // through to "Idle".
    auto c = std::make_shared<AnimatorController>("WinPopup");
    c->AddTrigger("Multi").AddTrigger("Highscore");
    c->AddState(AnimatorState("Appear", kAppear, false, {AnimationEvent(kAppear, "OnMoneyEarnAppearAE")}));
    // The look starts at 0 and the popup is told at 0.5 s, so its next step begins with the
    // multiplier at full size.
    c->AddState(AnimatorState("Multi", 0.5f, false,
                              {AnimationEvent(0.0f, "MultiLook"), AnimationEvent(0.5f, "OnMultiplicatorAppearAE")}));
    c->AddState(AnimatorState("Idle", 1.0f, true));
    c->AddState(AnimatorState("Highscore", 0.6f, false, {AnimationEvent(0.0f, "HighscoreLook")}));
    c->AddTransition(OnTrigger("Appear", "Multi", "Multi"));
    c->AddTransition(AtEnd("Multi", "Idle"));
    // Accepted from "Idle" alone, so the banner can't appear before the multiplier has finished.
    // The transition back lets the clock rest in the loop again afterwards.
    c->AddTransition(OnTrigger("Idle", "Highscore", "Highscore"));
    c->AddTransition(AtEnd("Highscore", "Idle"));
    return c;
}

// Positions below are measured from the card's centre with y upwards; a height of 1180 puts the
// card's edges at 590 and -590. The V accessor fills in the popup's fields, which its own code
// relies on once it is shown.
void BuildWinPopup(ScreenBuild& build) {
    auto parts = MakePopup<UI::WinPopup>(build, "WinPopup", "LEVEL COMPLETE!", Vector2(920.0f, 1180.0f), Palette::Primary);
    UI::WinPopup& popup = parts.popup;
    GameObject& card = parts.card;
    using V = EditorValues<UI::WinPopup>;
    auto& look = popup.gameObject().AddComponent<ResultPopupLook>();
    V::m_animator(popup) = AddClock(popup.gameObject(), WinClock());

    // From the top: the stars, the high score ribbon under them, the coins earned, then the multiplier
    // that the buttons replace; no two of them share a line of the card.
    // Three stars that stay while the rest of the card changes.
    for (int i = 0; i < 3; ++i) {
        // Gives x of -170, 0 and 170 for the three stars.
        const float x = (static_cast<float>(i) - 1.0f) * 170.0f;
        const float size = i == 1 ? 160.0f : 120.0f;
        // The middle star is larger and sits 20 higher, which lines up the bottoms: 405 - 80 and
        // 385 - 60 are both 325.
        const float y = i == 1 ? 405.0f : 385.0f;
        // Made before its star, so it is drawn underneath and shows as a rim 8 units lower.
        MakeImage(card, "StarShadow", Vector2(size), Vector2(x, y - 8.0f), Palette::Shadow, std::string(Shapes::kStar));
        MakeImage(card, "Star", Vector2(size), Vector2(x, y), Palette::Star, std::string(Shapes::kStar));
    }

    // Covers y from -110 to 190. The ribbon above starts at 207, so the two stay apart even when
    // both are visible.
    GameObject& coins = MakeNode(card, "CoinsDisplay", Vector2(820.0f, 300.0f), Vector2(0.0f, 40.0f));
    MakeText(coins, "Earned", "COINS EARNED", Vector2(700.0f, 60.0f), Vector2(0.0f, 130.0f), TypeSize::Small,
             Palette::TextMuted);
    MakeCard(coins, "Well", Vector2(760.0f, 180.0f), Vector2(0.0f), Palette::CardInset, 90.0f);
    // The coins, the multiplier and the buttons have a canvas group each, so the popup can fade
    // one without touching the others.
    V::m_baseCoinsDiplayCG(popup) = coins.AddComponent<engine::CanvasGroup>();
    V::m_baseCoinsText(popup) = CoinAmount(coins, Vector2(0.0f), TypeSize::Title + 12);

    // Lies in the same area as the buttons: this node covers y from -450 to -50, the two buttons
    // -440 to -70. Their separate groups let one give way to the other, so neither should be moved
    // alone.
    GameObject& multiplier = MakeNode(card, "Multiplier", Vector2(820.0f, 400.0f), Vector2(0.0f, -250.0f));
    V::m_multiplierCG(popup) = multiplier.AddComponent<engine::CanvasGroup>();
    V::m_multiplierText(popup) = MakeText(multiplier, "SmallMultiplier", "X1.0", Vector2(600.0f, 60.0f),
                                         Vector2(0.0f, 135.0f), TypeSize::Small);
    // A node of its own, so that "MultiLook" scales the burst and the value together and leaves
    // the small multiplier above at its size.
    GameObject& big = MakeNode(multiplier, "BigMultiplier", Vector2(700.0f, 240.0f), Vector2(0.0f, -40.0f));
    MakeImage(big, "Burst", Vector2(300.0f), Vector2(0.0f), WithAlpha(Palette::Coin, 0.35f), std::string(Shapes::kStar));
    auto& bigText = MakeText(big, "Value", "X1.0", Vector2(700.0f, 240.0f), Vector2(0.0f), TypeSize::Huge, Palette::CoinDark);
    V::m_bigMultiplierText(popup) = bigText;
    look.popTarget = big;

    // Spans y from 207 to 317, between the coins and the lower edge of the stars at 325. A taller
    // ribbon would run into one of them.
    GameObject& banner = MakeNode(card, "HighscoreBanner", Vector2(720.0f, 110.0f), Vector2(0.0f, 262.0f));
    MakeCard(banner, "Ribbon", Vector2(640.0f, 96.0f), Vector2(0.0f), Palette::Danger, 48.0f);
    MakeIcon(banner, Icon::Trophy, 70.0f, Vector2(-250.0f, 0.0f));
    MakeText(banner, "Text", "NEW HIGH SCORE!", Vector2(470.0f, 90.0f), Vector2(30.0f, 0.0f), TypeSize::Small + 4,
             Palette::TextLight);
    look.banner = banner;

    // The container's anchored y 0 is the buttons' rest: the popup slides it up from 100 units below.
    GameObject& buttons = MakeNode(card, "Buttons", Vector2(820.0f, 1100.0f), Vector2(0.0f));
    // The container is centred on the card, so at rest the button positions below can be read as
    // card coordinates.
    V::m_buttonsContainer(popup) = engine::RectTransform::Require(buttons);
    V::m_buttonsCG(popup) = buttons.AddComponent<engine::CanvasGroup>();
    ButtonStyle advert;
    advert.advertButton = true;
    advert.shine = true;
    advert.fontSize = TypeSize::Title - 8;
    // The "0" stands in for the amount, but it must not be empty: MakePushButton creates a Text
    // for a non-empty label and would otherwise leave m_texts with nothing to write to.
    UI::PushButton& x3 = MakePushButton(buttons, "WinPopup_CollectX3Btn", "0", Vector2(660.0f, 190.0f),
                                        Vector2(0.0f, -165.0f), Palette::Advert, advert);
    // The amount keeps clear of the badge on the button's upper right corner.
    for (const auto& label : EditorValues<UI::PushButton>::m_texts(x3))
        if (label) label->rectTransform().setSizeDelta(Vector2(400.0f, label->rectTransform().sizeDelta().y));
    // Hung on the button's root, not on its face, whose mask would cut off the part that sticks
    // out 30 to the right and 20 above. Its left edge is at 660 + 30 - 150 = 540. The label starts
    // at 136 and, cut from 500 to 400 wide, ends at 536, just short of it.
    GameObject& badge = MakeNode(x3.gameObject(), "Badge", Vector2(150.0f, 90.0f), Vector2(30.0f, 20.0f), Anchor::TopRight);
    MakeCard(badge, "Face", Vector2(150.0f, 86.0f), Vector2(0.0f), Palette::Danger, 43.0f);
    MakeText(badge, "Text", "x3", Vector2(140.0f, 80.0f), Vector2(0.0f), TypeSize::Body, Palette::TextLight);
    V::m_collectX3Button(popup) = x3;
    ButtonStyle collect;
    collect.icon = Icon::Coin;
    UI::PushButton& close = MakePushButton(buttons, "WinPopup_CollectBtn", "0", Vector2(440.0f, 130.0f),
                                           Vector2(0.0f, -375.0f), Palette::Primary, collect);
    // Collecting the plain amount is the popup's way of closing, so this button fills the base
    // class's close slot, not one of WinPopup's own.
    EditorValues<UI::AClosablePopup>::m_closeButton(popup) = close;

    look.card = ContentGroup(card);
    V::m_blockClickGO(popup) = MakeBlocker(popup.gameObject());
}

// --- lose popup --------------------------------------------------------------------------------------

std::shared_ptr<AnimatorController> LoseClock() {
    // "Show" passes to "Shown" by itself, while "Hide" works from any state, so the popup can be
    // dismissed even during its appearance. In that case "OnAnimShowFinishedAE" at 0.45 s isn't
    // reached.
    auto c = std::make_shared<AnimatorController>("LosePopup");
    c->AddTrigger("Hide");
    c->AddState(AnimatorState("Show", kAppear, false, {AnimationEvent(kAppear, "OnAnimShowFinishedAE")}));
    c->AddState(AnimatorState("Shown", 1.0f, true));
    // Has no way out and no event for the popup. The card stays transparent until the next enable
    // resets it.
    c->AddState(AnimatorState("Hidden", 0.3f, false, {AnimationEvent(0.0f, "HideLook")}));
    c->AddTransition(AtEnd("Show", "Shown"));
    c->AddTransition(AnimatorStateTransition::FromAnyState("Hidden", {{AnimatorConditionMode::If, "Hide"}}));
    return c;
}

// A round yellow face with worried eyes and a downturned mouth.
engine::Image& MakeFace(GameObject& parent, Vector2 position) {
    // Hidden until the popup plays it.
    engine::Image& face = MakeImage(parent, "Emoji", Vector2(260.0f), position, WithAlpha(Palette::Coin, 0.0f),
                                    std::string(Shapes::kCircle));
    // Starts at zero scale as well as zero alpha, matching the popup's fade and growth; z stays 1.
    face.transform().setLocalScale(Vector3(0.0f, 0.0f, 1.0f));
    GameObject& features = MakeNode(face.gameObject(), "Features", Vector2(260.0f), Vector2(0.0f));
    auto& group = features.AddComponent<engine::CanvasGroup>();
    // Matches the face's starting alpha, so the features don't show before the first LateUpdate
    // copies it.
    group.setAlpha(0.0f);
    for (const float x : {-52.0f, 52.0f}) {
        MakeImage(features, "Eye", Vector2(34.0f, 48.0f), Vector2(x, 30.0f), Palette::TextDark, std::string(Shapes::kCircle));
        MakeImage(features, "Brow", Vector2(64.0f, 12.0f), Vector2(x, 82.0f), Palette::TextDark, Shapes::Rounded(6.0f))
            .transform()
            .setLocalRotation(engine::Quat::Euler(0.0f, 0.0f, x < 0.0f ? -14.0f : 14.0f));
    }
    MakeImage(features, "Mouth", Vector2(110.0f, 60.0f), Vector2(0.0f, -62.0f), Palette::TextDark, Shapes::Ring(12.0f));
    // Turns the ring into a downturned mouth. The ring spans y from -92 to -32 and the cover hides
    // everything below -70, leaving the upper arch. It must come after the mouth and share the
    // face's colour. Its lower corners are about 128 from the centre, just within the face's
    // radius of 130.
    MakeImage(features, "MouthCover", Vector2(130.0f, 40.0f), Vector2(0.0f, -90.0f), Palette::Coin, "");
    MakeImage(features, "Tear", Vector2(30.0f, 40.0f), Vector2(78.0f, -8.0f), Palette::Gem, std::string(Shapes::kCircle));
    auto& follow = face.gameObject().AddComponent<FaceFeatures>();
    follow.face = face;
    follow.features = group;
    return face;
}

// Follows the win popup's pattern of look, clock, fields, content group and blocker, but has no
// multiplier or banner, so the look handles just the fade.
void BuildLosePopup(ScreenBuild& build) {
    auto parts = MakePopup<UI::LosePopup>(build, "LosePopup", "OOPS!", Vector2(920.0f, 1100.0f), Palette::Danger);
    UI::LosePopup& popup = parts.popup;
    GameObject& card = parts.card;
    using V = EditorValues<UI::LosePopup>;
    auto& look = popup.gameObject().AddComponent<ResultPopupLook>();
    V::m_animator(popup) = AddClock(popup.gameObject(), LoseClock());

    // The knock-out mark, and the reaction face popping beside it when the emoji feature is on.
    GameObject& mark = MakeNode(card, "KnockOut", Vector2(300.0f), Vector2(0.0f, 270.0f));
    MakeImage(mark, "Disc", Vector2(250.0f), Vector2(0.0f), WithAlpha(Palette::Danger, 0.16f), std::string(Shapes::kCircle));
    MakeImage(mark, "Ring", Vector2(250.0f), Vector2(0.0f), Palette::Danger, Shapes::Ring(16.0f));
    MakeText(mark, "KO", "KO", Vector2(240.0f, 160.0f), Vector2(0.0f), TypeSize::Huge - 20, Palette::Danger);
    // The face spans x from 140 to 400, while the knock-out ring ends at 125, so they sit side by
    // side without touching.
    V::m_emoji(popup) = MakeFace(card, Vector2(270.0f, 330.0f));
    MakeText(card, "Message", "You got knocked out!", Vector2(800.0f, 80.0f), Vector2(0.0f, 80.0f), TypeSize::Body,
             Palette::TextMuted);
    GameObject& coins = MakeNode(card, "CoinsDisplay", Vector2(820.0f, 180.0f), Vector2(0.0f, -30.0f));
    MakeCard(coins, "Well", Vector2(620.0f, 160.0f), Vector2(0.0f), Palette::CardInset, 80.0f);
    V::m_baseCoinsText(popup) = CoinAmount(coins, Vector2(40.0f, 0.0f), TypeSize::Title);

    // The container's anchored y 0 is the buttons' rest: the popup slides it up from 100 units below.
    GameObject& buttons = MakeNode(card, "Buttons", Vector2(820.0f, 1000.0f), Vector2(0.0f));
    V::m_buttonContainer(popup) = engine::RectTransform::Require(buttons);
    V::m_buttonContainerCG(popup) = buttons.AddComponent<engine::CanvasGroup>();
    ButtonStyle advert;
    advert.advertButton = true;
    advert.shine = true;
    advert.bounce = true;
    // Covers y from -365 to -185, and the decline button -510 to -400. That leaves 35 units
    // between them and 40 to the card's lower edge at -550.
    V::m_retryButton(popup) = MakePushButton(buttons, "LosePopup_ReviveBtn", "REVIVE", Vector2(620.0f, 180.0f),
                                             Vector2(0.0f, -275.0f), Palette::Advert, advert);
    ButtonStyle quiet;
    quiet.fontSize = TypeSize::Body;
    // Giving up is closing: the button goes into the base class's slot, as the win popup's plain
    // collect does.
    EditorValues<UI::AClosablePopup>::m_closeButton(popup) = MakePushButton(
        buttons, "LosePopup_GiveUpBtn", "No thanks", Vector2(420.0f, 110.0f), Vector2(0.0f, -455.0f), Palette::Neutral, quiet);

    look.card = ContentGroup(card);
    V::m_blockClickGO(popup) = MakeBlocker(popup.gameObject());
}

// --- item unlock popup -------------------------------------------------------------------------------

std::shared_ptr<AnimatorController> ItemUnlockClock() {
    // Has no appearance state, as the frame's own pop-in covers that. "Open" loops until "Close"
    // is set, and "Closing" has no way out, so a second "Close" can't restart it.
    auto c = std::make_shared<AnimatorController>("ItemUnlockPopup");
    c->AddTrigger("Close");
    c->AddState(AnimatorState("Open", 1.0f, true));
    // The fade takes 0.3 s and the popup hears "OnCloseAE" at 0.35 s, once the card is gone. A
    // shorter state would cut the fade off.
    c->AddState(AnimatorState("Closing", 0.35f, false,
                              {AnimationEvent(0.0f, "CloseLook"), AnimationEvent(0.35f, "OnCloseAE")}));
    c->AddTransition(OnTrigger("Open", "Closing", "Close"));
    return c;
}

void BuildItemUnlockPopup(ScreenBuild& build) {
    auto parts = MakePopup<UI::ItemUnlockPopup>(build, "ItemUnlockPopup", "BOSS REWARD", Vector2(920.0f, 1200.0f),
                                                 Palette::Header);
    UI::ItemUnlockPopup& popup = parts.popup;
    GameObject& card = parts.card;
    using V = EditorValues<UI::ItemUnlockPopup>;
    auto& look = popup.gameObject().AddComponent<ResultPopupLook>();
    V::m_animator(popup) = AddClock(popup.gameObject(), ItemUnlockClock());

    MakeText(card, "Caption", "A new finisher is yours to claim!", Vector2(820.0f, 80.0f), Vector2(0.0f, 380.0f),
             TypeSize::Body - 6, Palette::TextMuted);
    // The glow is as wide as the node and the frame just 300, so the star's points show around it;
    // the picture leaves a margin of 30 inside the frame.
    GameObject& showcase = MakeNode(card, "Showcase", Vector2(420.0f), Vector2(0.0f, 130.0f));
    MakeImage(showcase, "Glow", Vector2(420.0f), Vector2(0.0f), WithAlpha(Palette::Star, 0.35f), std::string(Shapes::kStar));
    MakeCard(showcase, "Frame", Vector2(300.0f), Vector2(0.0f), Palette::CardInset, 60.0f);
    // The finisher's own picture, painted as the shop paints it when the popup is set up.
    engine::Image& icon = MakeImage(showcase, "Icon", Vector2(240.0f), Vector2(0.0f), WithAlpha(Palette::Clear, 0.0f), "");
    // The image starts with no visible colour, so nothing shows until the popup has painted the
    // item through this component.
    icon.gameObject().AddComponent<UI::ItemIcon>();
    V::m_icon(popup) = icon;

    // The unlock progress: this reward completes it.
    GameObject& progress = MakeNode(card, "Progress", Vector2(700.0f, 70.0f), Vector2(0.0f, -120.0f));
    MakeCard(progress, "Track", Vector2(680.0f, 56.0f), Vector2(0.0f), Palette::CardInset, 28.0f);
    // Leaves 8 units of track at either end and 7 above and below. Neither the fill nor the "100%"
    // is handed to the popup, so both are fixed decoration.
    MakeImage(progress, "Fill", Vector2(664.0f, 42.0f), Vector2(0.0f), Palette::Primary, Shapes::Rounded(21.0f));
    MakeText(progress, "Value", "100%", Vector2(300.0f, 56.0f), Vector2(0.0f), TypeSize::Small, Palette::TextLight);

    ButtonStyle tickStyle;
    tickStyle.fontSize = TypeSize::Small;
    tickStyle.labelColour = Palette::TextDark;
    // A push button dressed as a checkbox: the box is laid over its left side, and the popup
    // receives the button and the tick separately.
    UI::PushButton& equip = MakePushButton(card, "WinPopUp_Tournament_autoEquipBtn", "Equip now",
                                           Vector2(380.0f, 96.0f), Vector2(0.0f, -230.0f), Palette::CardInset, tickStyle);
    GameObject& box = MakeNode(equip.gameObject(), "Box", Vector2(64.0f), Vector2(-150.0f, 0.0f));
    MakeCard(box, "Frame", Vector2(60.0f), Vector2(0.0f), Palette::Card, 14.0f);
    // Holds the green fill and the check mark together, so hiding this one object clears the box
    // and leaves its empty frame.
    GameObject& tick = MakeNode(box, "Tick", Vector2(60.0f), Vector2(0.0f));
    MakeImage(tick, "Fill", Vector2(60.0f), Vector2(0.0f), Palette::Primary, Shapes::Rounded(14.0f));
    MakeIcon(tick, Icon::Check, 46.0f, Vector2(0.0f));
    V::m_tickAutoEquipGO(popup) = tick;
    V::m_autoEquipBtn(popup) = equip;

    ButtonStyle advert;
    advert.advertButton = true;
    advert.shine = true;
    V::m_claimRVBtn(popup) = MakePushButton(card, "WinPopUp_Tournament_RV_ClaimBtn", "CLAIM", Vector2(600.0f, 170.0f),
                                            Vector2(0.0f, -380.0f), Palette::Advert, advert);
    ButtonStyle quiet;
    quiet.fontSize = TypeSize::Small;
    quiet.labelColour = Palette::TextMuted;
    // Goes into the popup's own field, unlike the declining buttons of the other popups, which use
    // the base class's close slot.
    V::m_loseItBtn(popup) = MakePushButton(card, "WinPopUp_Tournament_NoThanksBtn", "No thanks", Vector2(320.0f, 80.0f),
                                           Vector2(0.0f, -515.0f), Palette::Card, quiet);

    look.card = ContentGroup(card);
    V::m_blockClickGO(popup) = MakeBlocker(popup.gameObject());
}

// --- leave-game confirmation -------------------------------------------------------------------------

void BuildLeaveGamePopup(ScreenBuild& build) {
    // Needs no clock, look or blocker: it has no timed steps, so the frame's pop-in is its whole
    // animation.
    auto parts = MakePopup<UI::LeaveGamePopup>(build, "LeaveGamePopup", "LEAVE GAME?", Vector2(860.0f, 700.0f),
                                                Palette::Header);
    GameObject& card = parts.card;
    MakeText(card, "Message", "Do you really want to leave?", Vector2(760.0f, 160.0f), Vector2(0.0f, 60.0f),
             TypeSize::Body, Palette::TextDark);
    // "Stay" is the popup's close button: closing counts as declining, and the popup goes away with it.
    EditorValues<UI::AClosablePopup>::m_closeButton(parts.popup) = MakePushButton(
        card, "LeaveGamePopup_NoBtn", "STAY", Vector2(340.0f, 150.0f), Vector2(-190.0f, -170.0f), Palette::Primary);
    // The buttons are 340 wide and centred at -190 and 190, which leaves a gap of 40 between them.
    // Accepting goes through AConfirmPopup's slot, one class away from the close slot used for
    // staying.
    EditorValues<UI::AConfirmPopup>::m_acceptButton(parts.popup) = MakePushButton(
        card, "LeaveGamePopup_YesBtn", "LEAVE", Vector2(340.0f, 150.0f), Vector2(190.0f, -170.0f), Palette::Danger);
}

}  // namespace

// The order matters where popups overlap: they share one layer, and one built later is drawn over
// those built before it.
void BuildResultScreens(ScreenBuild& build) {
    BuildWinPopup(build);
    BuildLosePopup(build);
    BuildItemUnlockPopup(build);
    BuildLeaveGamePopup(build);
}

}  // namespace Tolvane::Screens
