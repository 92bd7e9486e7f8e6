// Widgets: buttons click only when interactable with the primary pointer, sliders clamp and round,
// toggles flip and group, input fields filter and limit what is typed and end edits, images clamp fills.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using engine::Vector2;

namespace {

// The Image goes on before T, so a widget that looks for a graphic on its own object finds one as
// soon as it is added. The button tint test relies on this when it expects targetGraphic() to be
// that image. With the defaults the widget covers 200 x 100 units around the centre of its parent.
template <typename T>
T& MakeWidget(uitest::UiFixture& f, engine::Component& parent, const std::string& name, Vector2 size = {200, 100},
              Vector2 position = {0, 0}) {
    auto& rt = f.MakeRect(parent, name, size, position);
    rt.gameObject().AddComponent<engine::Image>();
    return rt.gameObject().AddComponent<T>();
}

// One row of conditions for a click. The clicks field is the expected result of the pointer press
// alone; the result of a click from code is worked out in the test body, because the pointer
// button plays no part there.
struct ClickCase {
    const char* name;
    bool interactable, groupInteractable, enabled, active;
    engine::PointerButton button;
    bool clicks;
};

class ButtonClickTable : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ButtonClickTable, ClickReachesListeners) {
    const ClickCase& c = GetParam();
    uitest::UiFixture f;
    auto& canvas = f.MakeCanvas("Canvas");
    // The group sits on the canvas and not on the button, so a false here has to reach the button
    // through its parent.
    canvas.gameObject().AddComponent<engine::CanvasGroup>().setInteractable(c.groupInteractable);
    auto& button = MakeWidget<engine::Button>(f, canvas, "Button");
    button.setInteractable(c.interactable);
    button.setEnabled(c.enabled);
    int clicks = 0;
    auto sub = button.onClick.Subscribe([&] { ++clicks; });
    if (!c.active) button.gameObject().SetActive(false);

    // The pointer is begun directly because the fixture's Press has no button argument; the single
    // frame after it matches what Press does.
    f.events().BeginPointer(0, uitest::UiFixture::Center(), c.button);
    f.StepFrames(1);
    f.Release(uitest::UiFixture::Center());
    EXPECT_EQ(clicks, c.clicks ? 1 : 0);
    // A click from code (keyboard submit) obeys the same rules, whatever the pointer button was.
    const bool codeClicks = c.interactable && c.groupInteractable && c.enabled && c.active;
    // Clicks add up over both ways of pressing: the Interactable row ends at 2, and RightButton at
    // 1, since its pointer click is refused and only the call from code counts.
    button.Press();
    EXPECT_EQ(clicks, (c.clicks ? 1 : 0) + (codeClicks ? 1 : 0));
}

// Each row after the first changes exactly one condition of the Interactable row, so a failing row
// points at the rule that broke.
INSTANTIATE_TEST_SUITE_P(
    States, ButtonClickTable,
    ::testing::Values(ClickCase{"Interactable", true, true, true, true, engine::PointerButton::Left, true},
                      ClickCase{"NotInteractable", false, true, true, true, engine::PointerButton::Left, false},
                      ClickCase{"GroupLocked", true, false, true, true, engine::PointerButton::Left, false},
                      ClickCase{"ComponentDisabled", true, true, false, true, engine::PointerButton::Left, false},
                      ClickCase{"ObjectInactive", true, true, true, false, engine::PointerButton::Left, false},
                      ClickCase{"RightButton", true, true, true, true, engine::PointerButton::Right, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows one button through a press that leaves it and then a run of quick taps. The click count
// belongs to the pointer's event data and grows with presses close in time, while onClick fires
// once for each completed click.
TEST(Button, ReleasedElsewhereDoesNotClickAndRepeatedTapsCount) {
    uitest::UiFixture f;
    auto& canvas = f.MakeCanvas("Canvas");
    auto& button = MakeWidget<engine::Button>(f, canvas, "Button");
    int clicks = 0;
    auto sub = button.onClick.Subscribe([&] { ++clicks; });
    f.Press(uitest::UiFixture::Center());
    EXPECT_EQ(button.currentSelectionState(), engine::Selectable::SelectionState::Pressed);
    // The button reaches only 50 units above the centre, so 300 is well outside it and the release
    // there must not count as a click.
    f.Move(uitest::UiFixture::Center({0, 300}));
    f.Release(uitest::UiFixture::Center({0, 300}));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.isPointerDown());

    // Waiting longer than the 0.3 s window keeps the abandoned press out of the count, so the tap
    // below is number 1 and the press after it number 2.
    f.StepSeconds(0.5);
    f.Tap(uitest::UiFixture::Center());
    EXPECT_EQ(f.events().currentSelectedGameObject(), &button.gameObject());
    f.Press(uitest::UiFixture::Center());   // within 0.3 s of the previous press
    EXPECT_EQ(f.events().GetPointerEventData(0)->clickCount, 2);
    f.Release(uitest::UiFixture::Center());
    // The two clicks are the tap and the press that followed it; the press released elsewhere
    // added none.
    EXPECT_EQ(clicks, 2);
    f.StepSeconds(0.5);
    f.Press(uitest::UiFixture::Center());
    EXPECT_EQ(f.events().GetPointerEventData(0)->clickCount, 1);
}

TEST(Button, HoverAndPressTintTheTargetGraphic) {
    uitest::UiFixture f;
    auto& canvas = f.MakeCanvas("Canvas");
    auto& button = MakeWidget<engine::Button>(f, canvas, "Button");
    auto* image = button.GetComponent<engine::Image>();
    ASSERT_EQ(button.targetGraphic(), image);   // taken from the same object by default
    const engine::ColorBlock& colors = button.colors();

    // Pointer 9 is moved without ever being begun, which makes it a hover. The presses below use
    // pointer 0, so the two do not share any press state.
    f.Move(uitest::UiFixture::Center(), 9);   // a mouse hovering, no button down
    EXPECT_EQ(image->tint(), colors.highlightedColor);
    f.Move(uitest::UiFixture::Center({0, 300}), 9);
    EXPECT_EQ(image->tint(), colors.normalColor);
    f.Press(uitest::UiFixture::Center());
    EXPECT_EQ(image->tint(), colors.pressedColor);
    f.Release(uitest::UiFixture::Center());
    // The release leaves the button selected, so it takes the selected colour and not the normal
    // one, even though the hovering pointer has already moved away.
    EXPECT_EQ(image->tint(), colors.selectedColor);
    canvas.gameObject().AddComponent<engine::CanvasGroup>().setInteractable(false);
    f.StepFrames(1);   // a group locked from anywhere shows on the next frame
    EXPECT_EQ(image->tint(), colors.disabledColor);
}

struct SliderCase {
    const char* name;
    float min, max;
    bool whole;
    float set;
    float expected;
};

class SliderTable : public ::testing::TestWithParam<SliderCase> {};

TEST_P(SliderTable, ValueIsClampedAndRounded) {
    const SliderCase& c = GetParam();
    uitest::UiFixture f;
    auto& slider = MakeWidget<engine::Slider>(f, f.MakeCanvas("Canvas"), "Slider");
    // The range and the rounding are set before the value, so that setValue is judged against the
    // bounds of this row.
    slider.setMaxValue(c.max);
    slider.setMinValue(c.min);
    slider.setWholeNumbers(c.whole);
    slider.setValue(c.set);
    EXPECT_FLOAT_EQ(slider.value(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, SliderTable,
                         ::testing::Values(SliderCase{"Inside", 0, 1, false, 0.25f, 0.25f},
                                           SliderCase{"BelowMin", 0, 1, false, -3.0f, 0.0f},
                                           SliderCase{"AboveMax", 0.1f, 10, false, 11.0f, 10.0f},
                                           SliderCase{"WholeRoundsHalfToEven", 0, 10, true, 2.5f, 2.0f},
                                           SliderCase{"WholeRoundsUp", 0, 10, true, 3.5f, 4.0f},
                                           SliderCase{"WholeClampsFirst", 0, 10, true, 10.6f, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Slider, NotifiesChangesOnlyAndDrivesItsFill) {
    uitest::UiFixture f;
    auto& canvas = f.MakeCanvas("Canvas");
    auto& slider = MakeWidget<engine::Slider>(f, canvas, "Slider", {400, 40});
    // The fill area stretches over the whole slider with no margin, so it is 400 units wide. The
    // slider then moves the anchors of the fill inside it, and a value of 0.25 gives a fill 400 *
    // 0.25 = 100 units wide.
    auto& fillArea = f.MakeRect(slider, "FillArea", {0, 0});
    fillArea.setAnchorMin({0, 0});
    fillArea.setAnchorMax({1, 1});
    auto& fill = f.MakeRect(fillArea, "Fill", {0, 0});
    slider.setFillRect(&fill);
    std::vector<float> seen;
    auto sub = slider.onValueChanged.Subscribe([&](float v) { seen.push_back(v); });

    slider.setValue(0.5f);
    slider.setValue(0.5f);   // unchanged: no event
    slider.setValue(7.0f);   // clamped to 1
    // Only the event is skipped: the value changes and the fill still follows it, as the anchor
    // checks below show.
    slider.SetValueWithoutNotify(0.25f);
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(fill.canvasRect().width, 100.0f);
    // Turning the direction round keeps the value and mirrors the fill, which now runs from 1 -
    // 0.25 = 0.75 to the right end at 1.
    slider.setDirection(engine::Slider::Direction::RightToLeft);
    EXPECT_FLOAT_EQ(fill.anchorMin().x, 0.75f);
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 1.0f);

    // A Filled image shows the value as its fill amount instead.
    auto& image = fill.gameObject().AddComponent<engine::Image>();
    image.setType(engine::Image::Type::Filled);
    slider.setValue(0.6f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.6f);

    // Pressing along it sets the value from the pointer: 100 units right of the middle of 400 is 0.75.
    slider.setDirection(engine::Slider::Direction::LeftToRight);
    f.Press(uitest::UiFixture::Center({100, 0}));
    EXPECT_NEAR(slider.value(), 0.75f, 1e-5f);
    // The same mapping holds while dragging: 100 units left of the middle is 100 units from the
    // left end, and 100 / 400 = 0.25. This is also the value that the narrowed range below has to
    // clamp.
    f.Move(uitest::UiFixture::Center({-100, 0}));
    EXPECT_NEAR(slider.value(), 0.25f, 1e-5f);
    f.Release(uitest::UiFixture::Center({-100, 0}));

    // Narrowing the range clamps the value again and says so.
    seen.clear();
    slider.setMaxValue(0.1f);
    EXPECT_EQ(seen, (std::vector<float>{0.1f}));
    // Minimum and maximum are now both 0.1, so the normalized value has no width to divide by and
    // needs a defined result.
    slider.setMinValue(0.1f);   // empty range: normalized value reads 0
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.0f);
}

// Taps two toggles that do not overlap, first without a group and then in one. A starts on, so its
// first tap turns it off; the hidden check mark is seen through the renderer's alpha.
TEST(Toggle, ClickFlipsAndGroupKeepsOneOn) {
    uitest::UiFixture f;
    auto& canvas = f.MakeCanvas("Canvas");
    auto& group = canvas.gameObject().AddComponent<engine::ToggleGroup>();
    auto& a = MakeWidget<engine::Toggle>(f, canvas, "A", {100, 100}, {-200, 0});
    auto& b = MakeWidget<engine::Toggle>(f, canvas, "B", {100, 100}, {200, 0});
    auto& check = f.MakeRect(a, "Check", {50, 50}).gameObject().AddComponent<engine::Image>();
    a.setGraphic(&check);
    // B is switched off before the toggles join the group, so the group starts with just A on and
    // joining has nothing to correct.
    b.setIsOn(false);
    std::vector<bool> aSeen;
    auto sub = a.onValueChanged.Subscribe([&](bool on) { aSeen.push_back(on); });

    f.Tap(uitest::UiFixture::Center({-200, 0}));   // alone, A flips off
    EXPECT_FALSE(a.isOn());
    EXPECT_FLOAT_EQ(check.rendererAlpha(), 0.0f);
    f.Tap(uitest::UiFixture::Center({-200, 0}));
    EXPECT_TRUE(a.isOn());

    a.setGroup(&group);
    b.setGroup(&group);
    f.Tap(uitest::UiFixture::Center({200, 0}));    // B on turns A off
    EXPECT_TRUE(b.isOn());
    EXPECT_FALSE(a.isOn());
    f.Tap(uitest::UiFixture::Center({200, 0}));    // the last one on stays on
    EXPECT_TRUE(b.isOn());
    // The first two entries are the taps on A, the third is the group switching it off when B went
    // on. Joining the group and the second tap on B added nothing.
    EXPECT_EQ(aSeen, (std::vector<bool>{false, true, false}));
}

// A row of typed text and what should remain of it. A limit of 0 means no limit.
struct TypingCase {
    const char* name;
    engine::InputField::ContentType type;
    int limit;
    const char* typed;
    const char* expected;
};

class InputFieldTable : public ::testing::TestWithParam<TypingCase> {};

TEST_P(InputFieldTable, TypedTextIsFilteredAndLimited) {
    const TypingCase& c = GetParam();
    uitest::UiFixture f;
    auto& field = MakeWidget<engine::InputField>(f, f.MakeCanvas("Canvas"), "Field");
    field.setContentType(c.type);
    field.setCharacterLimit(c.limit);
    // Typed text goes to the focused field only, so the field is tapped first, and the assertion
    // stops the test if focus was not taken.
    f.Tap(uitest::UiFixture::Center());
    ASSERT_TRUE(field.isFocused());
    f.events().TypeText(c.typed);
    f.StepFrames(1);
    EXPECT_EQ(field.text(), c.expected);
    // Setting the text from code follows the same rules.
    field.setText(c.typed);
    EXPECT_EQ(field.text(), c.expected);
}

using CT = engine::InputField::ContentType;
// The integer row keeps the leading minus and drops the letter, the later minus and the point. The
// decimal row keeps the first point but not the second. In the last row each \xC3\xA9 pair is one
// UTF-8 character, so a limit of 3 keeps five bytes.
INSTANTIATE_TEST_SUITE_P(
    Types, InputFieldTable,
    ::testing::Values(TypingCase{"Standard", CT::Standard, 0, "ff00AA", "ff00AA"},
                      TypingCase{"StandardDropsControlCharacters", CT::Standard, 0, "a\tb", "ab"},
                      TypingCase{"Integer", CT::IntegerNumber, 0, "-12a-3.5", "-1235"},
                      TypingCase{"Decimal", CT::DecimalNumber, 0, "-1.5.2x", "-1.52"},
                      TypingCase{"Alphanumeric", CT::Alphanumeric, 0, "a-b_c9", "abc9"},
                      TypingCase{"LimitCountsCharactersNotBytes", CT::Standard, 3, "\xC3\xA9t\xC3\xA9s", "\xC3\xA9t\xC3\xA9"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputField, EditEndsOnEnterOrPressElsewhere) {
    uitest::UiFixture f;
    auto& canvas = f.MakeCanvas("Canvas");
    // Gives the later tap outside the field something to hit that cannot be selected.
    f.MakeProbe(canvas, "Elsewhere", {100, 100}, {0, 400});
    auto& field = MakeWidget<engine::InputField>(f, canvas, "Field");
    auto& label = f.MakeRect(field, "Label", {200, 100}).gameObject().AddComponent<engine::Text>();
    // The label covers the field exactly and would otherwise be the element that a tap hits.
    label.setRaycastTarget(false);
    field.setTextComponent(&label);
    std::vector<std::string> changes, ends;
    auto s1 = field.onValueChanged.Subscribe([&](std::string t) { changes.push_back(t); });
    auto s2 = field.onEndEdit.Subscribe([&](std::string t) { ends.push_back(t); });

    f.events().TypeText("x");   // not focused: ignored
    f.Tap(uitest::UiFixture::Center());
    f.events().TypeText("ab");
    f.events().PressBackspace();
    f.events().TypeText("c\nd");   // Enter ends the edit; what follows is not typed
    f.StepFrames(1);
    EXPECT_EQ(field.text(), "ac");
    EXPECT_EQ(label.text(), "ac");
    EXPECT_FALSE(field.isFocused());
    // One entry for each call that changed the text, not for each character: "ab" arrives whole,
    // the backspace leaves "a", and "c" is added before the line break ends the edit.
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "a", "ac"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"ac"}));

    f.Tap(uitest::UiFixture::Center());
    EXPECT_TRUE(field.isFocused());
    f.Tap(uitest::UiFixture::Center({0, 400}));
    EXPECT_FALSE(field.isFocused());
    // Nothing was typed in the second edit, yet losing focus still reports its end.
    EXPECT_EQ(ends.size(), 2u);
    EXPECT_EQ(f.events().currentSelectedGameObject(), nullptr);

    std::vector<std::string> errors;
    // Collects the messages logged from here on, whatever their level, so the rejected limit must
    // produce exactly one.
    engine::LogSink sink([&](engine::LogLevel, std::string_view m) { errors.emplace_back(m); });
    field.setCharacterLimit(-2);
    EXPECT_EQ(field.characterLimit(), 0);
    // Asserted and not just expected, because the next line reads errors[0]. That message must
    // contain the object's name.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Field"), std::string::npos);
}

TEST(Image, FillAmountClampsAndMethodResetsOrigin) {
    uitest::UiFixture f;
    auto& image = f.MakeRect(f.MakeCanvas("Canvas"), "Gauge", {100, 100}).gameObject().AddComponent<engine::Image>();
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
    EXPECT_EQ(image.fillMethod(), engine::Image::FillMethod::Radial360);
    for (auto [set, expected] : std::vector<std::pair<float, float>>{{0.3f, 0.3f}, {-0.5f, 0.0f}, {1.7f, 1.0f}}) {
        image.setFillAmount(set);
        EXPECT_FLOAT_EQ(image.fillAmount(), expected) << set;
    }
    // A non-zero origin is needed to tell the two cases apart: setting the method it already has
    // keeps 2, while a real change of method goes back to 0.
    image.setFillOrigin(2);
    image.setFillMethod(engine::Image::FillMethod::Radial360);   // same method: origin kept
    EXPECT_EQ(image.fillOrigin(), 2);
    image.setFillMethod(engine::Image::FillMethod::Horizontal);
    EXPECT_EQ(image.fillOrigin(), 0);
}

// Only known tags are removed, and an opening one goes even when it is never closed. Unknown tags
// and loose angle brackets stay as text.
TEST(Text, RichTextTagsAreStrippedForThePlainText) {
    for (auto [in, out] : std::vector<std::pair<std::string, std::string>>{
             {"<b>12.3K</b>", "12.3K"},
             {"<color=#FF0000>X</color><size=40>2</size>", "X2"},
             {"a < b and c > d", "a < b and c > d"},   // not tags
             {"<unknown>kept", "<unknown>kept"},
             {"<b>open", "open"}}) {
        EXPECT_EQ(engine::Text::StripRichText(in), out) << in;
    }
    uitest::UiFixture f;
    auto& text = f.MakeRect(f.MakeCanvas("Canvas"), "Label", {100, 100}).gameObject().AddComponent<engine::Text>();
    text.setText("<i>x</i>");
    EXPECT_EQ(text.plainText(), "x");
    // The plain text follows the current setting, so switching rich text off brings the tags back
    // without setting the text again.
    text.setSupportRichText(false);
    EXPECT_EQ(text.plainText(), "<i>x</i>");
}

}  // namespace
