// The cheat panel: the boss-size slider, the typed colour, the switches and their labels, the choice rows,
// unlock all, the level list and the F1 key.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ColorMath.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/UIEditorValues.h"
#include "game/ui/cheat/CheatEditorValues.h"
#include "game/ui/cheat/CheatPanelToggle.h"
#include "tests/game/core/CoreFixture.h"

namespace {

using Tolvane::ApplicationManager;
using Tolvane::UnlockableContentType;
using Tolvane::UI::CheatCanvas;
using Tolvane::UI::PushButton;

// Builds a cheat panel out of plain objects and checks that its controls change the settings,
// rendering and static events behind them. Node, LabelledButton and Row make the widgets; the
// fixture's Start wires them into a CheatCanvas, wakes the root and opens the panel through its
// toggle. A test makes its changes to config or assets first, calls Start once, then acts through
// Press or a widget. Results are read from labels, ApplicationManager, RenderSettings or
// CheatCanvas's static members, and event listeners are held in local variables while the test
// runs.
engine::GameObject& Node(engine::Runtime& rt, const std::string& name, engine::GameObject& parent) {
    engine::GameObject& object = rt.CreateGameObject(name, &parent.transform());
    engine::RectTransform::Require(object);
    return object;
}

// The image and the button share the outer object while the text sits on a child. Listing that
// text in m_texts ties it to the button, which is how the tests read a label back through the
// button itself.
PushButton& LabelledButton(engine::Runtime& rt, const std::string& name, engine::GameObject& parent) {
    engine::GameObject& object = Node(rt, name, parent);
    object.AddComponent<engine::Image>();
    auto& text = Node(rt, "Label", object).AddComponent<engine::Text>();
    auto& button = object.AddComponent<PushButton>();
    Tolvane::EditorValues<PushButton>::m_texts(button) = {&text};
    return button;
}

// The position in the returned row is the choice number that the events and index settings report,
// so the order must hold: a count of 6 named "Camera" gives Camera0 to Camera5.
std::vector<engine::Ref<PushButton>> Row(engine::Runtime& rt, const std::string& name, int count, engine::GameObject& parent) {
    std::vector<engine::Ref<PushButton>> row;
    for (int i = 0; i < count; ++i) row.emplace_back(&LabelledButton(rt, name + std::to_string(i), parent));
    return row;
}

class CheatTest : public core_test::CoreTest {
protected:
    CheatTest() {
        // The two colours differ so that a test can tell them apart: entry 0 is expected while
        // water colouring is on, entry 1 after it is switched off.
        config.game.fogColor = {engine::Color(0.1f, 0.2f, 0.3f), engine::Color(0.7f, 0.8f, 0.9f)};
        assets.finisherPresets.resize(4);
        // Two ordinary levels and one boss level make a list of three entries, enough to show that
        // the numbering starts again at 1 for the boss levels.
        assets.levelInfos = {std::make_shared<Tolvane::LevelInfo>(), std::make_shared<Tolvane::LevelInfo>()};
        assets.bossLevelInfos = {std::make_shared<Tolvane::LevelInfo>()};
    }
    // A derived destructor runs before the members and the base part are destroyed, so the
    // application stops while the config, the assets and this fixture's fields still exist.
    ~CheatTest() override { Stop(); }

    // Builds the panel (inactive under its toggle) and opens it, so that it wakes and starts.
    void Start() {
        LaunchAndStart();
        engine::Runtime& rt = *runtime;
        engine::GameObject& root = rt.CreateGameObject("CheatCanvas");
        engine::RectTransform::Require(root);
        root.SetActive(false);
        panel = &Node(rt, "CheatPanel", root);
        // The panel has its own flag off as well as sitting under an inactive root. Activating the
        // root then wakes the toggle but not the panel, which waits for Toggle, when its
        // references are all set.
        panel->SetActive(false);
        group = &panel->AddComponent<engine::CanvasGroup>();
        for (const char* name : {"Hide", "Medium", "Water", "Unlock", "Emoji", "Speed", "Model", "Smooth", "WaterColour",
                                 "Sky", "SkyTop"})
            buttons[name] = &LabelledButton(rt, name, *panel);
        cameras = Row(rt, "Camera", 6, *panel);
        enviros = Row(rt, "Enviro", 2, *panel);
        palettes = Row(rt, "Palette", 4, *panel);
        engine::GameObject& fieldObject = Node(rt, "Hex", *panel);
        fieldObject.AddComponent<engine::Image>();
        field = &fieldObject.AddComponent<engine::InputField>();
        engine::GameObject& sliderObject = Node(rt, "Slider", *panel);
        sliderObject.AddComponent<engine::Image>();
        slider = &sliderObject.AddComponent<engine::Slider>();
        bossText = &Node(rt, "BossText", *panel).AddComponent<engine::Text>();
        levels = &Node(rt, "Levels", *panel);

        // Added while the panel is inactive, so the assignments below land before the canvas
        // wakes. A reference set after the Toggle call would come too late for anything the canvas
        // does on waking.
        cheat = &panel->AddComponent<CheatCanvas>();
        using V = Tolvane::EditorValues<CheatCanvas>;
        V::m_hideUIButton(*cheat) = buttons["Hide"];
        V::m_mainCG(*cheat) = group;
        V::m_waterColorationButton(*cheat) = buttons["Water"];
        V::m_unlockAllButton(*cheat) = buttons["Unlock"];
        V::m_emojiModeButton(*cheat) = buttons["Emoji"];
        V::m_speedAccelerationButton(*cheat) = buttons["Speed"];
        V::m_cameraButtons(*cheat) = cameras;
        V::m_enviroButtons(*cheat) = enviros;
        V::m_hexaDecimalInputField(*cheat) = field;
        V::m_waterColorButton(*cheat) = buttons["WaterColour"];
        V::m_skyColorButton(*cheat) = buttons["Sky"];
        V::m_skyTopColorButton(*cheat) = buttons["SkyTop"];
        V::m_colorPaletteButtons(*cheat) = palettes;
        V::m_mediumAmountButton(*cheat) = buttons["Medium"];
        V::m_modelSwapButton(*cheat) = buttons["Model"];
        V::m_cameraSmoothButton(*cheat) = buttons["Smooth"];
        // The builder puts the button on a child of the object it is given, so a level entry is a
        // wrapper with its button one level down. The level list test searches the children for
        // that reason.
        V::m_levelButtonTemplate(*cheat) = std::make_shared<engine::Template>(engine::Template{
            "LevelButton", [](engine::GameObject& r) { LabelledButton(r.runtime(), "Button", r); }});
        V::m_levelsButtonsContainer(*cheat) = levels;
        V::m_bossSizeFactorSlider(*cheat) = slider;
        V::m_bossSizeText(*cheat) = bossText;

        // The toggle lives on the root, not on the panel, so it stays active while the panel is
        // hidden and can still hear the key that brings it back.
        toggle = &root.AddComponent<Tolvane::UI::CheatPanelToggle>();
        toggle->panel = panel;
        root.SetActive(true);
        toggle->Toggle();
        StepFrames(1);
    }
    // `at` throws std::out_of_range for a name that was never added, where operator[] would insert
    // a null pointer and the call would go through it.
    void Press(const std::string& name) { buttons.at(name)->InvokeOnClick(); }
    std::string Label(const std::string& name) { return buttons.at(name)->text(); }

    engine::GameObject* panel = nullptr;
    engine::CanvasGroup* group = nullptr;
    std::map<std::string, PushButton*> buttons;
    std::vector<engine::Ref<PushButton>> cameras, enviros, palettes;
    engine::InputField* field = nullptr;
    engine::Slider* slider = nullptr;
    engine::Text* bossText = nullptr;
    engine::GameObject* levels = nullptr;
    CheatCanvas* cheat = nullptr;
    Tolvane::UI::CheatPanelToggle* toggle = nullptr;
};

TEST_F(CheatTest, BossSizeSliderScalesAndHoldsTheMinimum) {
    Start();
    EXPECT_FLOAT_EQ(CheatCanvas::bossSizeFactor(), 1.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.1f);
    // The label at start has no decimals; once the slider is moved it is written with two, as the
    // cases below expect.
    EXPECT_EQ(bossText->text(), "x1");
    struct Case {
        float value, factor, sliderAfter;
        const char* label;
    };
    // The factor is ten times the slider value, so 0.5 gives 5.0, and it never drops below 0.1 in
    // these cases. A value of 0.005 would give 0.05, so the factor is held at 0.1 and the slider
    // itself moves up to 0.01 to match. The zero case follows 0.5 on purpose of order: the minimum
    // has to be reached again from a larger value, not left over from the first case.
    const Case cases[] = {
        {0.005f, 0.1f, 0.01f, "x0.10"},
        {0.5f, 5.0f, 0.5f, "x5.00"},
        {0.0f, 0.1f, 0.01f, "x0.10"},
        {1.0f, 10.0f, 1.0f, "x10.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        slider->setValue(c.value);
        EXPECT_NEAR(CheatCanvas::bossSizeFactor(), c.factor, 1e-5f);
        EXPECT_NEAR(slider->value(), c.sliderAfter, 1e-6f);
        EXPECT_EQ(bossText->text(), c.label);
    }
}

TEST_F(CheatTest, TypedColourRecoloursWaterSkyAndFogOrFallsBackToCyan) {
    Start();
    std::vector<engine::Color> water;
    auto heard = CheatCanvas::onWaterColorChange.Subscribe([&](engine::Color c) { water.push_back(c); });
    const engine::Color cyan(0.0f, 1.0f, 1.0f, 1.0f);
    struct Case {
        const char* text;
        engine::Color expected;
    };
    // Six digits give an opaque colour, and eight add the alpha, so 80 is 128 of 255. With four
    // digits each one is doubled: 00f8 reads as 00, 00, ff, 88, which is blue with an alpha of 136
    // of 255. Upper and lower case both count, and text that is not hexadecimal, such as zz12,
    // gives cyan.
    const Case cases[] = {{"ff0000", engine::Color(1.0f, 0.0f, 0.0f, 1.0f)},
                          {"00FF0080", engine::Color(0.0f, 1.0f, 0.0f, 128.0f / 255.0f)},
                          {"00f8", engine::Color(0.0f, 0.0f, 1.0f, 136.0f / 255.0f)},
                          {"zz12", cyan},
                          {"", cyan}};
    // The fog needs some saturation and brightness, since a grey or black one would have no hue to
    // read back. It is set once, before the loop, so 0.4 and 0.6 must survive the presses of all
    // the cases. The starting hue of 0.5 differs from red's 0, so the first case has to change it.
    engine::RenderSettings::setFogColor(engine::ColorMath::HSVToRGB(0.5f, 0.4f, 0.6f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        field->setText(c.text);
        Press("WaterColour");
        ASSERT_FALSE(water.empty());
        EXPECT_EQ(water.back(), c.expected);
        // SkyTop goes before Sky so that _SkyColor1 already holds the new colour when Sky changes
        // _SkyColor2. The skybox is fetched again for each check, so the checks follow whichever
        // material is current.
        Press("SkyTop");
        EXPECT_EQ(engine::RenderSettings::skybox()->GetColor("_SkyColor1"), c.expected);
        Press("Sky");
        EXPECT_EQ(engine::RenderSettings::skybox()->GetColor("_SkyColor2"), c.expected);
        EXPECT_EQ(engine::RenderSettings::skybox()->GetColor("_SkyColor1"), c.expected) << "a copy keeps the top";
        float h = 0.0f, s = 0.0f, v = 0.0f, expectedHue = 0.0f, ignored = 0.0f;
        engine::ColorMath::RGBToHSV(engine::RenderSettings::fogColor(), h, s, v);
        // Only the hue of the expected colour matters, so saturation and value both go into one
        // throwaway variable. Alpha plays no part: the half-transparent green is still compared by
        // a hue of one third.
        engine::ColorMath::RGBToHSV(c.expected, expectedHue, ignored, ignored);
        EXPECT_NEAR(h, expectedHue, 1e-3f) << "the fog takes the colour's hue";
        EXPECT_NEAR(s, 0.4f, 1e-3f) << "and keeps its saturation";
        EXPECT_NEAR(v, 0.6f, 1e-3f) << "and its value";
    }
}

TEST_F(CheatTest, WaterColouringTwiceRestoresTheFog) {
    Start();
    std::vector<bool> toggled;
    auto heard = CheatCanvas::onWaterColorToggle.Subscribe([&](bool on) { toggled.push_back(on); });
    EXPECT_EQ(Label("Water"), "Water Coloration Off");
    // The setting, the label, the fog and the event must change together. Switching on pairs
    // fogColor[0] with a range of 75 to 115, and switching off pairs fogColor[1] with 40 to 75.
    Press("Water");
    EXPECT_EQ(ApplicationManager::config().game.waterColorationActive, 1);
    EXPECT_EQ(Label("Water"), "Water Coloration On");
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogStartDistance(), 75.0f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogEndDistance(), 115.0f);
    EXPECT_EQ(engine::RenderSettings::fogColor(), config.game.fogColor[0]);
    Press("Water");
    EXPECT_EQ(ApplicationManager::config().game.waterColorationActive, 0);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogStartDistance(), 40.0f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogEndDistance(), 75.0f);
    EXPECT_EQ(engine::RenderSettings::fogColor(), config.game.fogColor[1]);
    EXPECT_EQ(toggled, (std::vector<bool>{true, false}));
}

TEST_F(CheatTest, SwitchesFlipTheirSettingAndLabel) {
    // Set before Start so that the panel builds its label from a switch that is already on. This
    // makes the loop cover the way from 1 to 0 as well as from 0 to 1.
    config.game.speedAccelerationActive = 1;
    Start();
    struct Case {
        const char* button;
        // A pointer to member lets one loop check a different field of the live settings for each
        // row.
        int Tolvane::GameSettings::*setting;
        const char* label;
    };
    const Case cases[] = {
        {"Emoji", &Tolvane::GameSettings::emojiModeActive, "Emoji Feedback "},
        {"Speed", &Tolvane::GameSettings::speedAccelerationActive, "Speed Acceleration "},
        {"Smooth", &Tolvane::GameSettings::cameraSmoothActive, "Camera Smooth "},
    };
    std::vector<bool> smooth;
    auto heard = CheatCanvas::onCameraSmoothToggle.Subscribe([&](bool on) { smooth.push_back(on); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // `setting` is a reference into the live config and sees what the press changes, while
        // `before` is a copy that keeps the old value for comparison.
        int& setting = ApplicationManager::config().game.*c.setting;
        const int before = setting;
        EXPECT_EQ(Label(c.button), c.label + CheatCanvas::OnOff(before == 1)) << "the label at start";
        Press(c.button);
        EXPECT_EQ(setting, before == 0 ? 1 : 0);
        EXPECT_EQ(Label(c.button), c.label + CheatCanvas::OnOff(setting == 1));
    }
    // One entry means that the other two switches did not raise this event, and true means that
    // the camera switch went from off to on.
    EXPECT_EQ(smooth, (std::vector<bool>{true}));
    EXPECT_EQ(Label("Model"), "Chara Model : Classic");
}

TEST_F(CheatTest, ChoiceRowsMoveTheirMarkAndAnnounceTheChoice) {
    Start();
    std::vector<int> cameraEvents, enviroEvents;
    auto a = CheatCanvas::onCameraSelection.Subscribe([&](int i) { cameraEvents.push_back(i); });
    auto b = CheatCanvas::onEnviroChange.Subscribe([&](int i) { enviroEvents.push_back(i); });
    // The current choice is the button that cannot be pressed, so this collects the indexes of the
    // disabled ones. A healthy row gives exactly one; two would mean that the old mark was not
    // released, and none that the new one was not set.
    const auto marked = [](const std::vector<engine::Ref<PushButton>>& row) {
        std::vector<int> off;
        for (size_t i = 0; i < row.size(); ++i)
            if (!row[i]->isInteractable()) off.push_back(static_cast<int>(i));
        return off;
    };
    EXPECT_EQ(marked(cameras), (std::vector<int>{3}));
    EXPECT_EQ(marked(enviros), (std::vector<int>{0}));
    EXPECT_EQ(marked(palettes), (std::vector<int>{0}));

    // The clicks 1, 1 and 2 all differ from the starting marks 3, 0 and 0, so each row has to move
    // its mark. The palette choice is checked through the settings, the other two also through
    // their events.
    cameras[1]->InvokeOnClick();
    enviros[1]->InvokeOnClick();
    palettes[2]->InvokeOnClick();
    EXPECT_EQ(CheatCanvas::cameraIndex(), 1);
    EXPECT_EQ(CheatCanvas::enviroIndex(), 1);
    EXPECT_EQ(ApplicationManager::config().game.colorPaletteIndex, 2);
    EXPECT_EQ(cameraEvents, (std::vector<int>{1}));
    EXPECT_EQ(enviroEvents, (std::vector<int>{1}));
    EXPECT_EQ(marked(cameras), (std::vector<int>{1}));
    EXPECT_EQ(marked(enviros), (std::vector<int>{1}));
    EXPECT_EQ(marked(palettes), (std::vector<int>{2}));
}

TEST_F(CheatTest, UnlockAllGivesFinishersAndDancesButNoAccessory) {
    assets.finisherPresets.resize(6);   // more presets than finisher items: no stray unlocks
    Start();
    Press("Unlock");
    auto& datas = ApplicationManager::datas();
    // Comparing whole vectors also catches a repeated id or a wrong order, which a check of the
    // size would miss.
    EXPECT_EQ(datas.unlockedFinishers(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(datas.unlockedDances(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(datas.unlockedAccessories().empty());
}

TEST_F(CheatTest, CoinsAndHidingThePanel) {
    Start();
    Press("Medium");
    EXPECT_EQ(ApplicationManager::datas().softCurrency(), 100000u);
    // This button hides the panel by taking the group's alpha to 0 and leaves its object active,
    // unlike the F1 key, which changes the object's active flag. The second press can therefore go
    // through the same button.
    Press("Hide");
    EXPECT_TRUE(cheat->hiddenUI());
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    Press("Hide");
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST_F(CheatTest, LevelListHasEveryHandMadeLevelThenTheBonusLevels) {
    Start();
    std::vector<std::string> labels, names;
    for (engine::Transform* child : levels->transform().children()) {
        // The template's builder names its button "Button", so the names collected here show that
        // the panel renamed each one. The assertion below ends the test before a missing button
        // could be dereferenced.
        auto* button = child->gameObject().GetComponentInChildren<PushButton>();
        ASSERT_NE(button, nullptr);
        labels.push_back(button->text());
        names.push_back(button->gameObject().name());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Level 1", "Level 2", "Boss Level 1"}));
    EXPECT_EQ(names, (std::vector<std::string>{"Cheat_Level1Btn", "Cheat_Level2Btn", "Cheat_BossLevel1Btn"}));

    int loaded = 0;
    auto heard = CheatCanvas::onSpecificLevelLoaded.Subscribe([&] { ++loaded; });
    // The last child is the boss entry, so this covers the path for boss levels. The event carries
    // no argument, so the listener can only count it.
    levels->transform().children().back()->gameObject().GetComponentInChildren<PushButton>()->InvokeOnClick();
    EXPECT_EQ(loaded, 1);
}

TEST_F(CheatTest, TheKeyShowsAndHidesThePanel) {
    Start();
    ASSERT_TRUE(panel->activeSelf());
    auto& input = runtime->GetOrAddSystem<engine::InputSystem>();
    // Start leaves the panel open, so the first press must hide it and the second show it.
    for (const bool shownAfter : {false, true}) {
        input.InjectKeyDown(engine::KeyCode::F1);
        StepFrames(1);
        // The release gets its own frame so that the next pass is a new press. The state is read
        // after both frames, so a toggle on release as well would undo the first and fail the
        // check.
        input.InjectKeyUp(engine::KeyCode::F1);
        StepFrames(1);
        EXPECT_EQ(panel->activeSelf(), shownAfter);
    }
}

}  // namespace
