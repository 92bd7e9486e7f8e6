// Layouts of the home group, in the kit's style: the level title and cycle gauges, the upgrade offers with
// their coin and advert versions, the slide-to-play area and the shop button; the run's gauges, health bars,
// tap hint and size texts; the coin overlays sliding in from the top edge.
#include "content/screens/HomeScreens.h"

#include <array>
#include <memory>
#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShapeSprites.h"
#include "game/core/GameConfig.h"
#include "game/ui/PushButton.h"
#include "game/ui/home/AutoScaleLoop.h"
#include "game/ui/home/FirstLevelHint.h"
#include "game/ui/home/GamePanel.h"
#include "game/ui/home/HomeEditorValues.h"
#include "game/ui/home/LevelCycleGauges.h"
#include "game/ui/home/LevelMoneyCanvas.h"
#include "game/ui/home/MainPanel.h"
#include "game/ui/home/MoneyTopCanvas.h"
#include "game/ui/home/RectTransformPositionsLerp.h"
#include "game/ui/home/StartButton.h"
#include "game/ui/home/UpgradeButton.h"
#include "game/ui/settings/RunPause.h"
#include "game/ui/settings/SettingsButton.h"

namespace Tolvane::Screens {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// One slow breath a second and a half long, for icons and hints that invite a touch.
engine::AnimationCurve Breath() { return engine::AnimationCurve({{0.0f, 0.0f}, {0.75f, 1.0f}, {1.5f, 0.0f}}); }

UI::AutoScaleLoop& Pulse(GameObject& object, float peak, bool always) {
    auto& loop = object.AddComponent<UI::AutoScaleLoop>();
    loop.scales = {Vector3(1.0f), Vector3(peak)};
    loop.curve = Breath();
    loop.speed = 1.0f;
    loop.loopOnEnable = always;
    return loop;
}

// A sliding overlay's two places: tucked above the top edge (hidden), and shown.
UI::RectTransformPositionsLerp& SlideFromTop(GameObject& holder, engine::RectTransform& rect, Vector2 shown) {
    auto& lerp = holder.AddComponent<UI::RectTransformPositionsLerp>();
    using Values = EditorValues<UI::RectTransformPositionsLerp>;
    Values::m_rect(lerp) = rect;
    Values::m_poses(lerp) = {Vector2(shown.x, 420.0f), shown};
    Values::m_damp(lerp) = 9.0f;
    Values::m_minOffsetToValidate(lerp) = 1.0f;
    rect.setAnchoredPosition(Vector2(shown.x, 420.0f));
    return lerp;
}

// A horizontal gauge: a rounded well with a filled bar over it, empty to start with.
engine::Image& MakeGauge(GameObject& parent, std::string name, Vector2 size, Vector2 at, Color fill, Color well,
                         bool fromRight = false, Anchor anchor = Anchor::Center) {
    GameObject& node = MakeNode(parent, name, size, at, anchor);
    MakeImage(node, "Well", size, Vector2(0.0f), well, engine::ShapeSprites::Rounded(size.y * 0.5f));
    engine::Image& bar = MakeImage(node, "Fill", size - Vector2(12.0f), Vector2(0.0f), fill,
                                   engine::ShapeSprites::Rounded((size.y - 12.0f) * 0.5f));
    bar.setType(engine::Image::Type::Filled);
    bar.setFillMethod(engine::Image::FillMethod::Horizontal);
    bar.setFillOrigin(static_cast<int>(fromRight ? engine::Image::OriginHorizontal::Right : engine::Image::OriginHorizontal::Left));
    bar.setFillAmount(0.0f);
    return bar;
}

// The four gauges of the level cycle with the trophy of the bonus level at their end.
std::vector<engine::Ref<engine::Image>> MakeCycleGauges(GameObject& parent, float segment, float height, float y,
                                                        Anchor anchor) {
    GameObject& row = MakeNode(parent, "LevelGauges", Vector2(4.0f * (segment + 24.0f) + 120.0f, height + 40.0f),
                               Vector2(0.0f, y), anchor);
    std::vector<engine::Ref<engine::Image>> gauges;
    for (int i = 0; i < 4; ++i) {
        const float x = (static_cast<float>(i) - 2.0f) * (segment + 24.0f) - 30.0f + segment * 0.5f + 12.0f;
        gauges.emplace_back(&MakeGauge(row, "Gauge" + std::to_string(i), Vector2(segment, height), Vector2(x, 0.0f),
                                       Palette::Primary, Palette::Veil));
    }
    MakeIcon(row, Icon::Trophy, height + 36.0f, Vector2(2.0f * (segment + 24.0f) + 20.0f, 0.0f));
    return gauges;
}

// --- home screen ----------------------------------------------------------------------------------

void BuildUpgradeSlot(engine::Runtime& rt, GameObject& parent, UpgradeType kind, const std::string& caption,
                      const std::string& analyticsName, Icon icon, float x) {
    // Low and narrow enough to leave the waiting character's feet clear on a 4:3 screen and to stay on a
    // 9:21 one, whose canvas is the narrowest.
    const Vector2 slotSize(440.0f, 320.0f);
    engine::Image& card = MakeCard(parent, analyticsName + "Slot", slotSize, Vector2(x, 36.0f), Palette::Card,
                                   kCardRadius, Anchor::Bottom);
    GameObject& slot = card.gameObject();
    MakeIcon(slot, icon, 64.0f, Vector2(-150.0f, 108.0f));
    MakeText(slot, "Caption", caption, Vector2(300.0f, 80.0f), Vector2(35.0f, 108.0f), TypeSize::Body,
             Palette::TextDark);

    for (const bool ads : {false, true}) {
        GameObject& holder = rt.CreateGameObject(ads ? "AdsOffer" : "CoinOffer", &slot.transform());
        Stretch(holder);
        ButtonStyle style;
        style.advertButton = ads;
        style.bounce = !ads;
        UI::PushButton& button = MakePushButton(holder, analyticsName + (ads ? "AdsButton" : "Button"), "LEVEL 1",
                                                Vector2(380.0f, 130.0f), Vector2(0.0f, 0.0f),
                                                ads ? Palette::Advert : Palette::Primary, style);
        auto& offer = holder.AddComponent<UI::UpgradeButton>();
        using Values = EditorValues<UI::UpgradeButton>;
        Values::m_button(offer) = button;
        Values::m_upgradeType(offer) = kind;
        Values::m_adsVersion(offer) = ads;
        // Under the button, hidden with it: the price in coins, or the advert's promise.
        GameObject& priceRow = MakeNode(button.gameObject(), "Price", Vector2(360.0f, 70.0f), Vector2(0.0f, -102.0f));
        if (ads) {
            MakeText(priceRow, "Free", "FREE", Vector2(360.0f, 80.0f), Vector2(0.0f), TypeSize::Body, Palette::Advert);
        } else {
            MakeIcon(priceRow, Icon::Coin, 60.0f, Vector2(-45.0f, 0.0f));
            Values::m_costText(offer) = MakeText(priceRow, "Cost", "0", Vector2(220.0f, 80.0f), Vector2(95.0f, 0.0f),
                                                 TypeSize::Body, Palette::CoinDark, engine::TextAnchor::MiddleLeft);
        }
    }
}

void BuildMainPanel(ScreenBuild& build) {
    auto& panel = MakePanel<UI::MainPanel>(build, "MainPanel");
    GameObject& screen = panel.gameObject();
    using Values = EditorValues<UI::MainPanel>;

    // The start area: the whole screen beneath the panel's controls, where the finger that starts the run
    // lands. Built first, so every control lies above it and keeps its own touches; it lets each touch
    // through to the slide area, which starts the run.
    GameObject& start = MakeNode(screen, "StartButton", Vector2(0.0f), Vector2(0.0f));
    Stretch(start);
    start.AddComponent<UI::StartButton>();

    Values::m_shopBtn(panel) = MakePushButton(screen, "ShopButton", "SHOP", Vector2(300.0f, 140.0f),
                                              Vector2(40.0f, -60.0f), Palette::Secondary, ButtonStyle{.icon = Icon::Cart},
                                              Anchor::TopLeft);
    // The settings cog beside the shop button, clear of the level title on the narrowest screens.
    MakePushButton(screen, "SettingsButton", "", Vector2(140.0f, 140.0f), Vector2(365.0f, -60.0f), Palette::Neutral,
                   ButtonStyle{.icon = Icon::Gear}, Anchor::TopLeft)
        .gameObject()
        .AddComponent<UI::SettingsButton>();

    engine::Image& title = MakeCard(screen, "LevelTitle", Vector2(600.0f, 170.0f), Vector2(0.0f, -300.0f),
                                    Palette::Header, 85.0f, Anchor::Top);
    Values::m_levelText(panel) = MakeText(title.gameObject(), "LevelText", "Level 1", Vector2(560.0f, 150.0f),
                                          Vector2(0.0f), TypeSize::Title, Palette::TextLight);
    // The cycle gauges on a band of their own, so the road behind them does not show through the wells.
    MakeCard(screen, "GaugeBand", Vector2(860.0f, 110.0f), Vector2(0.0f, -490.0f), Palette::Shadow, 55.0f, Anchor::Top);
    auto& cycle = screen.AddComponent<UI::LevelCycleGauges>();
    cycle.gauges = MakeCycleGauges(screen, 150.0f, 40.0f, -505.0f, Anchor::Top);

    // The start area's hint: the whole screen starts the run, this only says so. It hangs from the top
    // just under the gauges, so it keeps clear of them and of the waiting character's head on every screen
    // from 4:3 to 9:21 (a centred hint met the gauges on short screens); the upgrade offers take the bottom
    // of the screen once the first level is won.
    engine::Image& hint = MakeCard(screen, "StartArea", Vector2(600.0f, 170.0f), Vector2(0.0f, -630.0f),
                                   Palette::Shadow, 60.0f, Anchor::Top);
    GameObject& hand = MakeIcon(hint.gameObject(), Icon::Hand, 80.0f, Vector2(0.0f, 32.0f));
    Pulse(hand, 1.15f, true);
    MakeIcon(hint.gameObject(), Icon::ArrowLeft, 52.0f, Vector2(-120.0f, 32.0f));
    MakeIcon(hint.gameObject(), Icon::ArrowRight, 52.0f, Vector2(120.0f, 32.0f));
    MakeText(hint.gameObject(), "SlideToPlay", "SLIDE TO PLAY", Vector2(560.0f, 70.0f), Vector2(0.0f, -45.0f),
             TypeSize::Body, Palette::TextLight);

    GameObject& upgrades = MakeNode(screen, "UpgradeButtons", Vector2(1080.0f, 520.0f), Vector2(0.0f), Anchor::Bottom);
    Values::m_upgradeButtonsParent(panel) = upgrades;
    BuildUpgradeSlot(build.runtime, upgrades, UpgradeType::END_PUNCH, "PUNCH", "UpgradePunch", Icon::Star, -232.0f);
    BuildUpgradeSlot(build.runtime, upgrades, UpgradeType::EARNINGS_MULTIPLIER, "EARNINGS", "UpgradeEarnings", Icon::Coin,
                     232.0f);
}

// --- the run --------------------------------------------------------------------------------------

engine::TemplateRef SizeText(const std::string& name, const std::string& label, Color colour) {
    auto original = std::make_shared<engine::Template>();
    original->name = name;
    original->build = [label, colour](GameObject& root) {
        auto& rect = engine::RectTransform::Require(root);
        rect.setSizeDelta(Vector2(260.0f, 160.0f));
        auto& text = root.AddComponent<engine::Text>();
        text.setText("<b>" + label + "</b>");
        text.setFontSize(TypeSize::Title);
        text.setColor(colour);
        text.setAlignment(engine::TextAnchor::MiddleCenter);
        text.setRaycastTarget(false);
    };
    return original;
}

void BuildHealthBar(GameObject& parent, const std::string& who, float x, Color fill, Color late, bool fromRight,
                    engine::Ref<engine::Image>& fast, engine::Ref<engine::Image>& trailing) {
    GameObject& bar = MakeNode(parent, who + "HealthBar", Vector2(430.0f, 130.0f), Vector2(x, 0.0f));
    MakeText(bar, "Name", who == "Player" ? "YOU" : "BOSS", Vector2(430.0f, 60.0f), Vector2(0.0f, 40.0f),
             TypeSize::Small, Palette::TextLight, fromRight ? engine::TextAnchor::MiddleRight : engine::TextAnchor::MiddleLeft);
    trailing = MakeGauge(bar, "Late", Vector2(430.0f, 60.0f), Vector2(0.0f, -25.0f), late, Palette::Veil, fromRight);
    engine::Image& front = MakeImage(bar, "Fast", Vector2(418.0f, 48.0f), Vector2(0.0f, -25.0f), fill,
                                     engine::ShapeSprites::Rounded(24.0f));
    front.setType(engine::Image::Type::Filled);
    front.setFillMethod(engine::Image::FillMethod::Horizontal);
    front.setFillOrigin(static_cast<int>(fromRight ? engine::Image::OriginHorizontal::Right : engine::Image::OriginHorizontal::Left));
    fast = front;
    trailing->setFillAmount(1.0f);
}

void BuildGamePanel(ScreenBuild& build, UI::LevelMoneyCanvas& money, engine::CanvasGroup& moneyGroup) {
    auto& panel = MakePanel<UI::GamePanel>(build, "GamePanel");
    GameObject& screen = panel.gameObject();
    screen.AddComponent<UI::RunPause>();
    using Values = EditorValues<UI::GamePanel>;
    Values::m_levelMoneyDisplay(panel) = money;
    Values::m_moneyCG(panel) = moneyGroup;

    GameObject& fx = MakeNode(screen, "SizeTexts", Vector2(0.0f), Vector2(0.0f));
    Values::m_fxContainer(panel) = Stretch(fx);
    Values::m_plusSizeTemplate(panel) = SizeText("PlusSize", "+", Palette::Primary);
    Values::m_minusSizeTemplate(panel) = SizeText("MinusSize", "-", Palette::Danger);

    GameObject& top = MakeNode(screen, "Top", Vector2(1000.0f, 200.0f), Vector2(0.0f, -40.0f), Anchor::Top);
    Values::m_topContainer(panel) = engine::RectTransform::Require(top);
    MakeCard(top, "GaugeBand", Vector2(960.0f, 120.0f), Vector2(0.0f, 0.0f), Palette::Shadow, 60.0f);
    Values::m_levelProgressionGauges(panel) = MakeCycleGauges(top, 170.0f, 44.0f, 0.0f, Anchor::Center);

    // The first level's lesson under the gauges and the run's money display (FirstLevelHint shows it on
    // that level only).
    engine::Image& lesson = MakeCard(screen, "ColourHint", Vector2(900.0f, 120.0f), Vector2(0.0f, -420.0f),
                                     Palette::Shadow, 60.0f, Anchor::Top);
    GameObject& lessonCard = lesson.gameObject().transform().parent()->gameObject();
    lessonCard.AddComponent<engine::CanvasGroup>().setAlpha(0.0f);
    lessonCard.AddComponent<UI::FirstLevelHint>();
    MakeText(lesson.gameObject(), "CollectYourColour", "COLLECT YOUR OWN COLOUR!", Vector2(860.0f, 100.0f),
             Vector2(0.0f), TypeSize::Body, Palette::TextLight);
    GameObject& bars = MakeNode(screen, "HealthBars", Vector2(1000.0f, 160.0f), Vector2(0.0f, -420.0f), Anchor::Top);
    Values::m_healthBarsCG(panel) = bars.AddComponent<engine::CanvasGroup>();
    BuildHealthBar(bars, "Player", -265.0f, Palette::Primary, Color(0.75f, 0.95f, 0.78f), false,
                   Values::m_playerFillHealthBar(panel), Values::m_playerFillHealthBarLate(panel));
    BuildHealthBar(bars, "Boss", 265.0f, Palette::Danger, Color(1.0f, 0.78f, 0.78f), true,
                   Values::m_bossFillHealthBar(panel), Values::m_bossFillHealthBarLate(panel));
    engine::Image& versus = MakeImage(bars, "Versus", Vector2(96.0f, 96.0f), Vector2(0.0f, -20.0f), Palette::Header,
                                      std::string(engine::ShapeSprites::kCircle));
    MakeText(versus.gameObject(), "VS", "VS", Vector2(96.0f, 96.0f), Vector2(0.0f), TypeSize::Small, Palette::TextLight);

    GameObject& tap = MakeNode(screen, "TapHint", Vector2(700.0f, 300.0f), Vector2(0.0f, -260.0f));
    Values::m_tapTuto(panel) = tap;
    Values::m_tapTutoCG(panel) = tap.AddComponent<engine::CanvasGroup>();
    Pulse(MakeIcon(tap, Icon::Hand, 150.0f, Vector2(0.0f, 50.0f)), 0.85f, true);
    MakeText(tap, "TapToPunch", "TAP TO PUNCH!", Vector2(700.0f, 100.0f), Vector2(0.0f, -90.0f), TypeSize::Heading,
             Palette::TextLight);

    // The bottom band slides in with the panel and stays through the duel and the flight, so it carries no
    // steering hint (the home screen's "SLIDE TO PLAY" teaches that); it is kept for the panel's slide.
    GameObject& bottom = MakeNode(screen, "Bottom", Vector2(1000.0f, 120.0f), Vector2(0.0f, 60.0f), Anchor::Bottom);
    Values::m_bottomContainer(panel) = engine::RectTransform::Require(bottom);
}

// --- coin displays --------------------------------------------------------------------------------

// A pill with an icon on its left and a count; the icon and the count are returned for the pulses.
struct Pill {
    GameObject* icon = nullptr;
    engine::Text* count = nullptr;
};
Pill MakePill(GameObject& parent, const std::string& name, Icon icon, Vector2 size, Vector2 at, Anchor anchor,
              Color countColour, int fontSize) {
    engine::Image& card = MakeCard(parent, name, size, at, Palette::Card, size.y * 0.5f, anchor);
    Pill pill;
    pill.icon = &MakeIcon(card.gameObject(), icon, size.y - 20.0f, Vector2(-size.x * 0.5f + size.y * 0.5f + 4.0f, 0.0f));
    pill.count = &MakeText(card.gameObject(), "Count", "0", Vector2(size.x - size.y - 30.0f, size.y), Vector2(size.y * 0.5f - 10.0f, 0.0f),
                           fontSize, countColour, engine::TextAnchor::MiddleCenter);
    return pill;
}

void BuildMoneyTopCanvas(ScreenBuild& build) {
    auto& canvas = MakeTopCanvas<UI::MoneyTopCanvas>(build, "MoneyTopCanvas");
    GameObject& holder = MakeNode(canvas.gameObject(), "Counters", Vector2(360.0f, 250.0f), Vector2(-40.0f, -60.0f),
                                  Anchor::TopRight);
    using Values = EditorValues<UI::MoneyTopCanvas>;
    Values::m_posLerp(canvas) = SlideFromTop(canvas.gameObject(), engine::RectTransform::Require(holder), Vector2(-40.0f, -60.0f));
    const Pill coins = MakePill(holder, "Coins", Icon::Coin, Vector2(360.0f, 130.0f), Vector2(0.0f), Anchor::Top,
                                Palette::TextDark, TypeSize::Heading);
    const Pill gems = MakePill(holder, "Gems", Icon::Gem, Vector2(260.0f, 100.0f), Vector2(0.0f, -150.0f),
                               Anchor::TopRight, Palette::GemDark, TypeSize::Body);
    Values::m_coinText(canvas) = *coins.count;
    Values::m_hardText(canvas) = *gems.count;
    Values::m_hardPill(canvas) = gems.count->transform().parent()->parent()->gameObject();
    Values::m_IconAutoScaleLoop(canvas) = Pulse(*coins.icon, 1.25f, false);
    Values::m_TextAutoScaleLoop(canvas) = Pulse(coins.count->gameObject(), 1.12f, false);
    Values::m_hardIconScaleLoop(canvas) = Pulse(*gems.icon, 1.25f, false);
    Values::m_hardTextScaleLoop(canvas) = Pulse(gems.count->gameObject(), 1.12f, false);
}

UI::LevelMoneyCanvas& BuildLevelMoneyCanvas(ScreenBuild& build, engine::CanvasGroup*& group) {
    auto& canvas = MakeTopCanvas<UI::LevelMoneyCanvas>(build, "LevelMoneyCanvas");
    GameObject& holder = MakeNode(canvas.gameObject(), "Counter", Vector2(320.0f, 120.0f), Vector2(-40.0f, -260.0f),
                                  Anchor::TopRight);
    group = &holder.AddComponent<engine::CanvasGroup>();
    group->setAlpha(0.0f);
    using Values = EditorValues<UI::LevelMoneyCanvas>;
    Values::m_posLerp(canvas) = SlideFromTop(canvas.gameObject(), engine::RectTransform::Require(holder), Vector2(-40.0f, -260.0f));
    const Pill coins = MakePill(holder, "Coins", Icon::Coin, Vector2(320.0f, 120.0f), Vector2(0.0f), Anchor::Center,
                                Palette::TextDark, TypeSize::Heading);
    Values::m_coinText(canvas) = *coins.count;
    Values::m_IconAutoScaleLoop(canvas) = Pulse(*coins.icon, 1.25f, false);
    Values::m_TextAutoScaleLoop(canvas) = Pulse(coins.count->gameObject(), 1.12f, false);
    return canvas;
}

}  // namespace

void BuildHomeScreens(ScreenBuild& build) {
    BuildMainPanel(build);
    engine::CanvasGroup* moneyGroup = nullptr;
    UI::LevelMoneyCanvas& levelMoney = BuildLevelMoneyCanvas(build, moneyGroup);
    BuildGamePanel(build, levelMoney, *moneyGroup);
    BuildMoneyTopCanvas(build);
}

}  // namespace Tolvane::Screens
