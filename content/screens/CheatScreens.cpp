// The cheat panel's layout: rows of switches and choices on one tall card, the level list scrolling at
// its foot. Built inactive; F1 shows it over every other screen.
#include "content/screens/CheatScreens.h"

#include <memory>
#include <string>
#include <vector>

#include "content/templates/Looks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/MainSceneUIManager.h"
#include "game/ui/PushButton.h"
#include "game/ui/cheat/CheatEditorValues.h"
#include "game/ui/cheat/CheatPanelToggle.h"
#include "game/ui/cheat/GridLayout.h"

namespace Tolvane::Screens {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace Shapes = engine::ShapeSprites;

// The level template's run cameras (the sixth is the smoothed one) and environments, and the colour
// table's palettes of three presets each.
constexpr int kCameraCount = 6;
constexpr int kEnvironmentCount = 2;
// Whole division: presets left over after the last full group of three get no button.
constexpr int kPaletteCount = Content::kAuthoredPresets / 3;

// On the 1080 x 1920 reference canvas this leaves 35 units free at each side and 70 above and
// below.
constexpr Vector2 kCardSize{1010.0f, 1780.0f};
// Three cells and two gaps of 14 take 3 * 290 + 2 * 14 = 898 units, which just fits the 900-wide
// "Levels" node. Check that sum before changing the width or the column count.
constexpr Vector2 kLevelCell{290.0f, 92.0f};
constexpr float kRowHeight = 96.0f;

ButtonStyle Compact() {
    ButtonStyle style;
    style.fontSize = 36;
    return style;
}

// Fixes the height to kRowHeight and the font to the compact size, so callers choose only width,
// place and colour.
UI::PushButton& Button(GameObject& card, const std::string& name, const std::string& label, float width, float x,
                       float y, Color colour = Palette::Secondary) {
    return MakePushButton(card, name, label, Vector2(width, kRowHeight), Vector2(x, y), colour, Compact());
}

// Callers give the left edge, while the text is placed by its centre, hence left + width / 2. The
// defaults give -470 + 470 = 0, a caption across the whole row; the palette caption gives -40 +
// 255 = 215.
void Caption(GameObject& card, const std::string& text, float y, float left = -470.0f, float width = 940.0f) {
    MakeText(card, "Caption", text, Vector2(width, 50.0f), Vector2(left + width * 0.5f, y), 34, Palette::TextMuted,
             engine::TextAnchor::MiddleLeft, Anchor::Center, false);
}

// `count` buttons "<label> 1".."<label> n" in one row between x0 and x1.
std::vector<engine::Ref<UI::PushButton>> ChoiceRow(GameObject& card, const std::string& name, const std::string& label,
                                                   int count, float x0, float x1, float y, Color colour) {
    std::vector<engine::Ref<UI::PushButton>> buttons;
    const float gap = 14.0f;
    // The gaps are taken off before dividing, so the row ends exactly at x1. Six cameras between
    // -470 and 470 get (940 - 70) / 6 = 145 units each, and two environments between -470 and -70
    // get (400 - 14) / 2 = 193.
    const float width = (x1 - x0 - gap * (count - 1)) / count;
    for (int i = 0; i < count; ++i) {
        // Centre of button i. For the cameras the first is at -397.5 and the last at -397.5 + 5 *
        // 159 = 397.5, whose right edge is 470.
        const float x = x0 + width * 0.5f + i * (width + gap);
        // Object names count from 0 and labels from 1, so "Cheat_Camera0Btn" reads "1". The
        // position in the returned vector is the zero-based choice.
        buttons.emplace_back(&Button(card, name + std::to_string(i) + "Btn", label + std::to_string(i + 1), width, x, y, colour));
    }
    return buttons;
}

// The box image, both texts and the input field form one object: the texts are children of the
// box, and the field sits on the box itself.
engine::InputField& HexField(GameObject& card, float x, float y) {
    const Vector2 size(330.0f, kRowHeight);
    engine::Image& box = MakeImage(card, "Cheat_HexInput", size, Vector2(x, y), Palette::CardInset,
                                   Shapes::Rounded(28.0f), Anchor::Center, true);
    GameObject& object = box.gameObject();
    // Both texts share one rectangle, 40 units narrower than the box, so the typed text starts
    // where the placeholder did, 20 units in from the edge.
    engine::Text& placeholder = MakeText(object, "Placeholder", "hex colour", size - Vector2(40.0f, 0.0f), Vector2(0.0f),
                                         34, Palette::TextMuted, engine::TextAnchor::MiddleLeft, Anchor::Center, false);
    engine::Text& text = MakeText(object, "Text", "", size - Vector2(40.0f, 0.0f), Vector2(0.0f), 38, Palette::TextDark,
                                  engine::TextAnchor::MiddleLeft);
    auto& field = object.AddComponent<engine::InputField>();
    field.setTextComponent(&text);
    field.setPlaceholder(&placeholder);
    // Room for eight hexadecimal digits. A typed # would use up one of them, which is why the
    // caption asks for none.
    field.setCharacterLimit(8);
    return field;
}

// The track spans -420 to 180, which leaves room on its right for the size text that starts at
// 220. Neither range nor value is set here.
engine::Slider& BossSlider(GameObject& card, float y) {
    const Vector2 size(600.0f, 60.0f);
    engine::Image& track = MakeImage(card, "Cheat_BossSizeSlider", size, Vector2(-120.0f, y), Palette::CardInset,
                                     Shapes::Rounded(30.0f), Anchor::Center, true);
    GameObject& object = track.gameObject();
    // The zero sizes here and below are only placeholders, as Stretch then fits each node to its
    // parent.
    GameObject& fillArea = MakeNode(object, "FillArea", Vector2(0.0f), Vector2(0.0f));
    Stretch(fillArea);
    engine::Image& fill = MakeImage(fillArea, "Fill", Vector2(0.0f), Vector2(0.0f), Palette::Primary, Shapes::Rounded(30.0f));
    Stretch(fill.gameObject());
    GameObject& handleArea = MakeNode(object, "HandleArea", Vector2(0.0f), Vector2(0.0f));
    Stretch(handleArea);
    engine::Image& handle = MakeImage(handleArea, "Handle", Vector2(84.0f, 24.0f), Vector2(0.0f), Palette::TextLight,
                                      std::string(Shapes::kCircle));
    // Added after the fill and the handle, because it is given the rectangles of both.
    auto& slider = object.AddComponent<engine::Slider>();
    slider.setFillRect(fill.gameObject().GetComponent<engine::RectTransform>());
    slider.setHandleRect(handle.gameObject().GetComponent<engine::RectTransform>());
    return slider;
}

// The root takes the size of a grid cell and the button is a child filling it, so code holding the
// root must look below it for the PushButton.
void BuildLevelButton(GameObject& root) {
    engine::RectTransform::Require(root).setSizeDelta(kLevelCell);
    MakePushButton(root, "Cheat_LevelBtn", "Level", kLevelCell, Vector2(0.0f), Palette::Header, Compact());
}

}  // namespace

// Makes a new template on each call. Nothing is built here; BuildLevelButton is only stored as the
// build step.
engine::TemplateRef CheatLevelButtonTemplate() {
    return std::make_shared<engine::Template>(engine::Template{"CheatLevelButton", BuildLevelButton});
}

void BuildCheatScreens(ScreenBuild& build) {
    GameObject& root = MakeScreenObject(build, "CheatCanvas", Layer::Overlay);
    root.SetActive(false);   // woken once every value is set
    GameObject& panel = MakeNode(root, "CheatPanel", Vector2(0.0f), Vector2(0.0f));
    Stretch(panel);
    // Switched off on its own account, so the panel stays hidden when the root is activated at the
    // end.
    panel.SetActive(false);
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    // Made before the card, so it lies beneath it and dims the screen behind.
    Stretch(MakeImage(panel, "Backdrop", Vector2(0.0f), Vector2(0.0f), Palette::Dim, "", Anchor::Center, true).gameObject());
    GameObject& card = MakeNode(panel, "Card", kCardSize, Vector2(0.0f));
    MakeCard(card, "Face", kCardSize, Vector2(0.0f), Palette::Card);
    MakeText(card, "Title", "TUNING", Vector2(600.0f, 110.0f), Vector2(0.0f, 815.0f), TypeSize::Heading, Palette::Header);
    UI::PushButton& close = MakeCloseButton(card, "Cheat_CloseBtn");

    // y is the centre of the current row and moves down the card as rows are added, so a changed
    // step shifts everything below it and shortens the level list. Steps of 120 leave 24 units
    // between two button rows.
    float y = 700.0f;
    UI::PushButton& hideUI = Button(card, "Cheat_HideUIBtn", "Hide UI", 300.0f, -320.0f, y, Palette::Neutral);
    UI::PushButton& medium = Button(card, "Cheat_MediumAmountBtn", "+100K Coins", 300.0f, 0.0f, y, Palette::CoinDark);
    UI::PushButton& unlockAll = Button(card, "Cheat_UnlockAllBtn", "Unlock All", 300.0f, 320.0f, y, Palette::Primary);
    y -= 120.0f;
    UI::PushButton& water = Button(card, "Cheat_WaterColorationBtn", "Water Coloration", 460.0f, -240.0f, y);
    UI::PushButton& emoji = Button(card, "Cheat_EmojiModeBtn", "Emoji Feedback", 460.0f, 240.0f, y);
    y -= 120.0f;
    UI::PushButton& speed = Button(card, "Cheat_SpeedAccelerationBtn", "Speed Acceleration", 460.0f, -240.0f, y);
    UI::PushButton& smooth = Button(card, "Cheat_CameraSmoothBtn", "Camera Smooth", 460.0f, 240.0f, y);
    y -= 120.0f;
    UI::PushButton& model = Button(card, "Cheat_ModelSwapBtn", "Chara Model", 940.0f, 0.0f, y);

    // A section steps 95 down to its caption, then 70 to its controls.
    y -= 95.0f;
    Caption(card, "Camera", y);
    y -= 70.0f;
    auto cameras = ChoiceRow(card, "Cheat_Camera", "", kCameraCount, -470.0f, 470.0f, y, Palette::Header);
    y -= 95.0f;
    // Two sections share this row: each caption starts at the left edge of its own choice row
    // below, -470 and -40.
    Caption(card, "Environment", y, -470.0f, 400.0f);
    Caption(card, "Palette", y, -40.0f, 510.0f);
    y -= 70.0f;
    auto enviros = ChoiceRow(card, "Cheat_Enviro", "Env ", kEnvironmentCount, -470.0f, -70.0f, y, Palette::Header);
    auto palettes = ChoiceRow(card, "Cheat_Palette", "", kPaletteCount, -40.0f, 470.0f, y, Palette::Header);

    y -= 95.0f;
    Caption(card, "Colour (hexadecimal, without #)", y);
    y -= 70.0f;
    // One field serves the three colour buttons beside it. Together they fill the row from -470 to
    // 470.
    engine::InputField& hex = HexField(card, -305.0f, y);
    UI::PushButton& waterColour = Button(card, "Cheat_WaterColorBtn", "Water", 190.0f, -35.0f, y);
    UI::PushButton& sky = Button(card, "Cheat_SkyColorBtn", "Sky", 190.0f, 170.0f, y);
    UI::PushButton& skyTop = Button(card, "Cheat_SkyTopColorBtn", "Sky Top", 190.0f, 375.0f, y);

    y -= 95.0f;
    Caption(card, "Boss size", y);
    y -= 70.0f;
    engine::Slider& bossSize = BossSlider(card, y);
    engine::Text& bossText = MakeText(card, "BossSizeText", "x1", Vector2(220.0f, kRowHeight), Vector2(330.0f, y),
                                      TypeSize::Body, Palette::TextDark);

    y -= 95.0f;
    Caption(card, "Levels", y);
    // The list takes whatever height is left above a 40-unit margin at the card's foot. Here y is
    // -415, so it runs from -455 down to -850 and is 395 high.
    const float listTop = y - 40.0f;
    const float listBottom = -kCardSize.y * 0.5f + 40.0f;
    const Vector2 listSize(940.0f, listTop - listBottom);
    GameObject& list = MakeNode(card, "LevelList", listSize, Vector2(0.0f, (listTop + listBottom) * 0.5f));
    list.AddComponent<engine::Image>().setColor(Palette::CardInset);
    // Clips the level buttons to the list's rectangle, since the grid can grow taller than it.
    list.AddComponent<engine::RectMask2D>();
    auto& scroll = list.AddComponent<engine::ScrollRect>();
    scroll.setHorizontal(false);
    // The height starts at zero because the number of levels is not known here. Anchored to the
    // top, the content begins 20 units below the list's upper edge.
    GameObject& levels = MakeNode(list, "Levels", Vector2(900.0f, 0.0f), Vector2(0.0f, -20.0f), Anchor::Top);
    auto& grid = levels.AddComponent<UI::GridLayout>();
    grid.columns = 3;
    grid.cellSize = kLevelCell;
    grid.spacing = Vector2(14.0f, 14.0f);
    scroll.setContent(levels.GetComponent<engine::RectTransform>());

    // Added while both the root and the panel are inactive, so the fields below are filled before
    // the component wakes.
    auto& cheat = panel.AddComponent<UI::CheatCanvas>();
    // The UI manager is looked up in the runtime, so it has to exist before this builder runs.
    cheat.UIManager = build.runtime.FindObjectOfType<UI::MainSceneUIManager>();
    using Values = EditorValues<UI::CheatCanvas>;
    Values::m_hideUIButton(cheat) = &hideUI;
    Values::m_mainCG(cheat) = &group;
    Values::m_waterColorationButton(cheat) = &water;
    Values::m_unlockAllButton(cheat) = &unlockAll;
    Values::m_emojiModeButton(cheat) = &emoji;
    Values::m_speedAccelerationButton(cheat) = &speed;
    // The three button lists are moved, so the local vectors must not be read after this. Their
    // order is kept, so the button at index 0 is the one labelled 1.
    Values::m_cameraButtons(cheat) = std::move(cameras);
    Values::m_enviroButtons(cheat) = std::move(enviros);
    Values::m_hexaDecimalInputField(cheat) = &hex;
    Values::m_waterColorButton(cheat) = &waterColour;
    Values::m_skyColorButton(cheat) = &sky;
    Values::m_skyTopColorButton(cheat) = &skyTop;
    Values::m_colorPaletteButtons(cheat) = std::move(palettes);
    Values::m_mediumAmountButton(cheat) = &medium;
    Values::m_modelSwapButton(cheat) = &model;
    Values::m_cameraSmoothButton(cheat) = &smooth;
    // The panel gets a template and an empty container instead of finished buttons, as the level
    // buttons are not made here.
    Values::m_levelButtonTemplate(cheat) = CheatLevelButtonTemplate();
    Values::m_levelsButtonsContainer(cheat) = &levels;
    Values::m_bossSizeFactorSlider(cheat) = &bossSize;
    Values::m_bossSizeText(cheat) = &bossText;

    // Sits on the root and not on the panel, so it stays active while the panel it shows and hides
    // is switched off.
    auto& toggle = root.AddComponent<UI::CheatPanelToggle>();
    toggle.panel = &panel;
    toggle.closeButton = &close;
    root.SetActive(true);
}

}  // namespace Tolvane::Screens
