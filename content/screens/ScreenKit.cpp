// The screen kit's building blocks: nodes, images, cards, labels, procedural icons, push buttons and the
// screen frames (panels, popups, top canvases) in their layers.
#include "content/screens/ScreenKit.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/QuaternionMath.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/ShapeSprites.h"
#include "game/ui/PushButton.h"
#include "game/ui/UIEditorValues.h"

namespace Tolvane::Screens {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace Shapes = engine::ShapeSprites;

namespace {

// Gives the point as fractions of the parent, with y upwards, so the top right corner is (1, 1).
// MakeNode uses it for the anchors and the pivot alike.
Vector2 AnchorPoint(Anchor anchor) {
    switch (anchor) {
    case Anchor::Center: return {0.5f, 0.5f};
    case Anchor::Top: return {0.5f, 1.0f};
    case Anchor::Bottom: return {0.5f, 0.0f};
    case Anchor::Left: return {0.0f, 0.5f};
    case Anchor::Right: return {1.0f, 0.5f};
    case Anchor::TopLeft: return {0.0f, 1.0f};
    case Anchor::TopRight: return {1.0f, 1.0f};
    case Anchor::BottomLeft: return {0.0f, 0.0f};
    case Anchor::BottomRight: return {1.0f, 0.0f};
    }
    // Reached just for a value outside the enum; the centre is the fallback.
    return {0.5f, 0.5f};
}

// Scales towards black and keeps alpha: a channel of 0.5 with f 0.72 gives 0.36.
Color Darker(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
// Moves each channel the fraction f of its way to white: 0.5 with f 0.6 gives 0.8. For f between 0
// and 1 the result can't leave the range.
Color Lighter(const Color& c, float f) { return {c.r + (1.0f - c.r) * f, c.g + (1.0f - c.g) * f, c.b + (1.0f - c.b) * f, c.a}; }
// Replaces the alpha instead of multiplying it, so a palette colour's own transparency is lost.
Color WithAlpha(const Color& c, float a) { return {c.r, c.g, c.b, a}; }

// Positive angles turn counter-clockwise, about the object's pivot. It sets the rotation outright,
// so a second call replaces the first.
void Rotate(GameObject& object, float degrees) { object.transform().setLocalRotation(engine::Quat::Euler(0.0f, 0.0f, degrees)); }

// Cards and popups pop in when shown: a quick overshooting scale from 85 %, on real time.
class PopIn final : public engine::Component {
protected:
    // Sets the small scale on every enable, so the effect plays at each showing and not just the
    // first.
    void OnEnable() override {
        transform().setLocalScale(engine::Vector3(0.85f, 0.85f, 1.0f));
        engine::Tweens::Scale(transform(), engine::Vector3(1.0f), 0.22f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
    // Leaves a popup that is hidden halfway through the tween at its normal scale.
    void OnDisable() override { transform().setLocalScale(engine::Vector3(1.0f)); }
};

// Looks at direct children alone and returns the first match, or null when there is none.
GameObject* FindChild(GameObject& parent, std::string_view name) {
    for (engine::Transform* child : parent.transform().children())
        if (child->gameObject().name() == name) return &child->gameObject();
    return nullptr;
}

// The layers are made together, the first time any is asked for, so their order never depends on which
// group builds first.
GameObject& LayerObject(GameObject& root, Layer layer) {
    // Indexed by the value of Layer, so the names must stay in the enum's order. It is also the
    // drawing order: popups cover panels, and the overlay covers everything else.
    static constexpr std::array<const char*, 4> kNames{"Panels", "Popups", "TopCanvases", "Overlay"};
    // Testing for the first name is enough, because the four are made in one go. A root that
    // already had a child called "Panels" would be taken as complete.
    if (!FindChild(root, kNames[0]))
        for (const char* name : kNames) Stretch(root.runtime().CreateGameObject(name, &root.transform()));
    GameObject* found = FindChild(root, kNames[static_cast<size_t>(layer)]);
    // Falls back to the root if the layer's object can't be found, for instance after being
    // renamed, so the caller still gets a parent.
    return found ? *found : root;
}

}  // namespace

// --- building blocks --------------------------------------------------------------------------------

GameObject& MakeNode(GameObject& parent, std::string name, Vector2 size, Vector2 position, Anchor anchor) {
    // The runtime creates the object and callers just get a reference. Children are drawn in the
    // order they are made, which is why backgrounds and shadows come first throughout.
    GameObject& object = parent.runtime().CreateGameObject(std::move(name), &parent.transform());
    auto& rect = engine::RectTransform::Require(object);
    const Vector2 point = AnchorPoint(anchor);
    // Both anchors and the pivot share one point, so a position is the offset from a spot on the
    // parent to the same spot on the node. MakeCloseButton's TopRight with (-26, -26) puts the
    // button's corner 26 units inside the card's.
    rect.setAnchorMin(point);
    rect.setAnchorMax(point);
    rect.setPivot(point);
    // With the two anchors equal, the size delta is the node's actual size.
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(position);
    return object;
}

// Overrides the anchors, pivot, position and size from MakeNode, which is why callers pass zeros
// for nodes they stretch.
engine::RectTransform& Stretch(GameObject& object, float inset) {
    auto& rect = engine::RectTransform::Require(object);
    rect.setAnchorMin(Vector2(0.0f));
    rect.setAnchorMax(Vector2(1.0f));
    rect.setPivot(Vector2(0.5f));
    rect.setAnchoredPosition(Vector2(0.0f));
    // With the anchors on opposite corners, this is added to the parent's size. An inset of 10
    // gives -20, which is 10 less on every side.
    rect.setSizeDelta(Vector2(-2.0f * inset));
    return rect;
}

engine::Image& MakeImage(GameObject& parent, std::string name, Vector2 size, Vector2 position, Color colour,
                         std::string sprite, Anchor anchor, bool catchTouches) {
    GameObject& object = MakeNode(parent, std::move(name), size, position, anchor);
    auto& image = object.AddComponent<engine::Image>();
    image.setColor(colour);
    image.setSprite(std::move(sprite));
    // Written in both cases, so the component's default plays no part. Images added directly, like
    // a button's touch area, do keep that default.
    image.setRaycastTarget(catchTouches);
    return image;
}

// Returns the face, not the holder, so whatever is added to it lies above the shadow and is placed
// relative to the card. To move or scale the whole card, use the face's parent.
engine::Image& MakeCard(GameObject& parent, std::string name, Vector2 size, Vector2 position, Color colour, float radius,
                        Anchor anchor) {
    GameObject& holder = MakeNode(parent, name, size, position, anchor);
    // Reaches 12 units past the card on every side and is made first, so it stays below the face.
    // Its size is fixed here and doesn't follow a later resize of the holder, while the stretched
    // face does.
    auto& shadow = MakeImage(holder, "Shadow", size + Vector2(24.0f), Vector2(0.0f, -kShadowDrop), Palette::Shadow,
                             Shapes::Soft(28.0f));
    (void)shadow;
    engine::Image& face = MakeImage(holder, "Face", Vector2(0.0f), Vector2(0.0f), colour, Shapes::Rounded(radius));
    Stretch(face.gameObject());
    return face;
}

engine::Text& MakeText(GameObject& parent, std::string name, std::string text, Vector2 size, Vector2 position,
                       int fontSize, Color colour, engine::TextAnchor alignment, Anchor anchor, bool bold) {
    GameObject& object = MakeNode(parent, std::move(name), size, position, anchor);
    auto& label = object.AddComponent<engine::Text>();
    label.setText(std::move(text));
    label.setFontSize(fontSize);
    label.setColor(colour);
    label.setAlignment(alignment);
    label.setFontStyle(bold ? engine::FontStyle::Bold : engine::FontStyle::Normal);
    // Lets a touch on the words through to the button or card behind them.
    label.setRaycastTarget(false);
    label.setResizeTextForBestFit(true);
    // Text too long for its box shrinks to half its size but not below 12: a size of 48 may go
    // down to 24, while one of 20 stops at 12.
    label.setResizeTextMinSize(std::max(12, fontSize / 2));
    label.setResizeTextMaxSize(fontSize);
    return label;
}

// Draws the icon from simple shapes under one root node. Parts made later cover earlier ones, so
// their order within a case is part of the picture. Icon::None leaves an empty node.
GameObject& MakeIcon(GameObject& parent, Icon icon, float s, Vector2 position, Anchor anchor) {
    GameObject& root = MakeNode(parent, "Icon", Vector2(s), position, anchor);
    const Color white = Palette::TextLight;
    // Sizes and offsets are fractions of the icon's size, measured from its centre: with s at 100,
    // the coin's rim is 100 wide and sits 3 units low. Corner radii and ring widths aren't scaled
    // here, so the cases multiply them by s themselves.
    auto part = [&](const char* name, Vector2 size, Vector2 at, Color colour, std::string sprite) -> engine::Image& {
        return MakeImage(root, name, size * s, at * s, colour, std::move(sprite));
    };
    const std::string bar = Shapes::Rounded(s * 0.06f);
    switch (icon) {
    case Icon::None: break;
    case Icon::Coin:
        part("Rim", {1.0f, 1.0f}, {0.0f, -0.03f}, Palette::CoinDark, std::string(Shapes::kCircle));
        part("Face", {0.86f, 0.86f}, {0.0f, 0.02f}, Palette::Coin, std::string(Shapes::kCircle));
        part("Ring", {0.6f, 0.6f}, {0.0f, 0.02f}, WithAlpha(Palette::CoinDark, 0.6f), Shapes::Ring(s * 0.06f));
        part("Mark", {0.26f, 0.26f}, {0.0f, 0.02f}, WithAlpha(Palette::CoinDark, 0.75f), std::string(Shapes::kStar));
        part("Gleam", {0.2f, 0.12f}, {-0.2f, 0.26f}, WithAlpha(white, 0.6f), std::string(Shapes::kCircle));
        break;
    case Icon::Gem:
        part("Back", {0.95f, 1.0f}, {0.0f, 0.0f}, Palette::GemDark, std::string(Shapes::kDiamond));
        part("Face", {0.72f, 0.76f}, {0.0f, 0.02f}, Palette::Gem, std::string(Shapes::kDiamond));
        part("Gleam", {0.24f, 0.26f}, {-0.1f, 0.14f}, WithAlpha(white, 0.7f), std::string(Shapes::kDiamond));
        break;
    case Icon::Star:
        part("Back", {1.0f, 1.0f}, {0.0f, -0.03f}, Palette::CoinDark, std::string(Shapes::kStar));
        part("Face", {0.82f, 0.82f}, {0.0f, 0.0f}, Palette::Star, std::string(Shapes::kStar));
        break;
    case Icon::Lock:
        part("Shackle", {0.58f, 0.62f}, {0.0f, 0.2f}, Palette::Neutral, Shapes::Ring(s * 0.11f));
        // Covers the lower part of the shackle's ring, from -0.11 to 0.11, so only an arch rises
        // out of the body.
        part("Body", {0.8f, 0.58f}, {0.0f, -0.18f}, Darker(Palette::Neutral, 0.85f), Shapes::Rounded(s * 0.12f));
        part("Hole", {0.16f, 0.16f}, {0.0f, -0.15f}, Palette::TextDark, std::string(Shapes::kCircle));
        part("Slot", {0.07f, 0.2f}, {0.0f, -0.26f}, Palette::TextDark, bar);
        break;
    case Icon::Play:
        part("Triangle", {0.8f, 0.9f}, {0.06f, 0.0f}, white, std::string(Shapes::kTriangle));
        break;
    case Icon::Advert:
        part("Screen", {1.0f, 0.74f}, {0.0f, 0.0f}, white, Shapes::Rounded(s * 0.16f));
        part("Play", {0.32f, 0.36f}, {0.04f, 0.0f}, Palette::Advert, std::string(Shapes::kTriangle));
        break;
    case Icon::ArrowLeft:
    case Icon::ArrowRight:
    case Icon::ArrowUp:
        // The three arrows are one drawing that points right; the whole root is then turned, by
        // 180 degrees for left and 90 for up.
        part("Shaft", {0.55f, 0.26f}, {-0.16f, 0.0f}, white, bar);
        part("Head", {0.5f, 0.8f}, {0.22f, 0.0f}, white, std::string(Shapes::kTriangle));
        Rotate(root, icon == Icon::ArrowLeft ? 180.0f : icon == Icon::ArrowUp ? 90.0f : 0.0f);
        break;
    case Icon::Close:
        Rotate(part("BarA", {0.92f, 0.2f}, {0.0f, 0.0f}, white, bar).gameObject(), 45.0f);
        Rotate(part("BarB", {0.92f, 0.2f}, {0.0f, 0.0f}, white, bar).gameObject(), -45.0f);
        break;
    case Icon::Check:
        // The two bars slant in opposite directions, so their lower ends meet and form the tick.
        Rotate(part("Short", {0.42f, 0.2f}, {-0.2f, -0.08f}, white, bar).gameObject(), -45.0f);
        Rotate(part("Long", {0.78f, 0.2f}, {0.12f, 0.04f}, white, bar).gameObject(), 50.0f);
        break;
    case Icon::Gear:
        // Four full-width bars at 0, 45, 90 and 135 degrees make eight teeth. The wheel covers
        // their middle and leaves 0.13 showing at each end.
        for (int i = 0; i < 4; ++i)
            Rotate(part("Tooth", {1.0f, 0.2f}, {0.0f, 0.0f}, white, bar).gameObject(), 45.0f * static_cast<float>(i));
        part("Wheel", {0.74f, 0.74f}, {0.0f, 0.0f}, white, std::string(Shapes::kCircle));
        part("Hub", {0.3f, 0.3f}, {0.0f, 0.0f}, Palette::Neutral, std::string(Shapes::kCircle));
        break;
    case Icon::Cart:
        Rotate(part("Handle", {0.34f, 0.12f}, {-0.36f, 0.3f}, white, bar).gameObject(), -20.0f);
        part("Basket", {0.74f, 0.46f}, {0.06f, 0.06f}, white, Shapes::Rounded(s * 0.1f));
        part("WheelA", {0.2f, 0.2f}, {-0.18f, -0.34f}, white, std::string(Shapes::kCircle));
        part("WheelB", {0.2f, 0.2f}, {0.3f, -0.34f}, white, std::string(Shapes::kCircle));
        break;
    case Icon::Trophy:
        // Half of each handle's ring lies behind the cup, whose sides are at -0.3 and 0.3, right
        // at the rings' centres.
        part("HandleL", {0.34f, 0.34f}, {-0.3f, 0.2f}, Palette::CoinDark, Shapes::Ring(s * 0.07f));
        part("HandleR", {0.34f, 0.34f}, {0.3f, 0.2f}, Palette::CoinDark, Shapes::Ring(s * 0.07f));
        part("Cup", {0.6f, 0.56f}, {0.0f, 0.16f}, Palette::Coin, Shapes::Rounded(s * 0.22f));
        part("Stem", {0.14f, 0.26f}, {0.0f, -0.22f}, Palette::CoinDark, bar);
        part("Base", {0.5f, 0.14f}, {0.0f, -0.4f}, Palette::CoinDark, bar);
        break;
    case Icon::Hand:
        part("Finger", {0.22f, 0.56f}, {-0.08f, 0.2f}, white, Shapes::Rounded(s * 0.11f));
        part("Palm", {0.58f, 0.5f}, {0.06f, -0.2f}, white, Shapes::Rounded(s * 0.2f));
        part("Tap", {0.4f, 0.4f}, {-0.08f, 0.48f}, WithAlpha(white, 0.5f), Shapes::Ring(s * 0.04f));
        break;
    }
    return root;
}

UI::PushButton& MakePushButton(GameObject& parent, std::string analyticsName, std::string label, Vector2 size,
                               Vector2 position, Color colour, const ButtonStyle& style, Anchor anchor) {
    // The root carries the touch area, the canvas group and the button component, and everything
    // visible goes under "Body". The analytics name becomes the object's name, so renaming a
    // button in the hierarchy changes that too.
    GameObject& root = MakeNode(parent, std::move(analyticsName), size, position, anchor);
    // The touch area: the whole button, drawn by nobody.
    auto& hit = root.AddComponent<engine::Image>();
    hit.setColor(Palette::Clear);
    // One group serves as both the fade group and the canvas group of the button, so a change made
    // through either shows in the other.
    auto& group = root.AddComponent<engine::CanvasGroup>();

    // The press and bounce animations get this node as their transform, so the picture can move
    // while the touch area keeps its size.
    GameObject& body = MakeNode(root, "Body", Vector2(0.0f), Vector2(0.0f));
    Stretch(body);
    // Capped at half the height so the rounded ends don't overlap: a button 80 high gets at most
    // 40.
    const float radius = std::min(kButtonRadius, size.y * 0.5f);
    MakeImage(body, "Shadow", size + Vector2(16.0f), Vector2(0.0f, -kShadowDrop), Palette::Shadow, Shapes::Soft(20.0f));
    // The same shape in a darker colour, 10 units lower; the strip left showing under the face
    // makes the button look raised.
    MakeImage(body, "Lip", size, Vector2(0.0f, -10.0f), Darker(colour, 0.72f), Shapes::Rounded(radius));
    engine::Image& face = MakeImage(body, "Face", size, Vector2(0.0f), colour, Shapes::Rounded(radius));
    // Clips the gloss, shine, icon and label to the face. Anything meant to stick out of the
    // button must be placed elsewhere.
    face.gameObject().AddComponent<engine::RectMask2D>();
    MakeImage(face.gameObject(), "Gloss", Vector2(size.x - 24.0f, size.y * 0.42f), Vector2(0.0f, -10.0f),
              WithAlpha(Lighter(colour, 0.6f), 0.35f), Shapes::Rounded(radius * 0.7f), Anchor::Top);

    engine::Image* shine = nullptr;
    if (style.shine) {
        // Starts across the left edge, from -35 to 35. At 1.6 times the button's height it still
        // reaches past the top and bottom when tilted.
        shine = &MakeImage(face.gameObject(), "Shine", Vector2(70.0f, size.y * 1.6f), Vector2(-35.0f, 0.0f),
                           WithAlpha(Palette::TextLight, 0.35f), "", Anchor::Left);
        Rotate(shine->gameObject(), -18.0f);
    }

    // Content: the icon (the advert mark for advert buttons) left of the label.
    const Icon icon = style.advertButton ? Icon::Advert : style.icon;
    // Roughly half the height, up to 96: a height of 110 gives 57.2, while 190 would give 98.8 and
    // is cut to 96.
    const float iconSize = std::min(size.y * 0.52f, 96.0f);
    float labelLeft = 24.0f;
    if (icon != Icon::None) {
        // Without a label the icon takes the centre. This has to be read before the label is moved
        // into MakeText below.
        const bool alone = label.empty();
        MakeIcon(face.gameObject(), icon, iconSize, alone ? Vector2(0.0f) : Vector2(28.0f, 0.0f),
                 alone ? Anchor::Center : Anchor::Left);
        // The icon's left margin of 28, its width, and a gap of 12 before the label.
        labelLeft = 40.0f + iconSize;
    }
    std::vector<engine::Ref<engine::Text>> texts;
    if (!label.empty()) {
        // What is left after a right margin of 24. A button of 440 by 130 with an icon has its
        // label start at 107.6 and gets 308.4.
        const float width = size.x - labelLeft - 24.0f;
        engine::Text& text = MakeText(face.gameObject(), "Label", std::move(label), Vector2(width, size.y - 20.0f),
                                      Vector2(labelLeft, 0.0f), style.fontSize, style.labelColour,
                                      engine::TextAnchor::MiddleCenter, Anchor::Left);
        auto& drop = text.gameObject().AddComponent<engine::Shadow>();
        drop.setEffectColor(Color(0.0f, 0.0f, 0.0f, 0.28f));
        drop.setEffectDistance(Vector2(0.0f, -4.0f));
        texts.emplace_back(&text);
    }
    // Made after the face, so it covers the whole button, label included, when the button
    // component switches it on.
    engine::Image& veil = MakeImage(body, "Veil", size, Vector2(0.0f), Palette::Veil, Shapes::Rounded(radius));
    veil.gameObject().SetActive(false);

    auto& button = root.AddComponent<UI::PushButton>();
    // Tints the face alone. White leaves its colour as it is and 0.9 darkens it slightly while
    // pressed, so being highlighted or selected changes nothing.
    button.setTargetGraphic(&face);
    engine::ColorBlock colours;
    colours.highlightedColor = Color::White();
    colours.selectedColor = Color::White();
    colours.pressedColor = Color(0.9f, 0.9f, 0.9f, 1.0f);
    colours.disabledColor = Color::White();   // the veil says it
    button.setColors(colours);
    button.m_isShining = style.shine;
    button.m_isBouncing = style.bounce;
    using Values = EditorValues<UI::PushButton>;
    Values::m_animationTransform(button) = &engine::RectTransform::Require(body);
    Values::m_fadeGroup(button) = &group;
    Values::m_canvasGroup(button) = &group;
    Values::m_blackVeilObject(button) = &veil.gameObject();
    // Empty for an icon-only button, so code that sets the texts must allow for that.
    Values::m_texts(button) = std::move(texts);
    if (shine) Values::m_shineImage(button) = shine;
    Values::m_adButton(button) = style.advertButton;
    Values::m_repeatOnHold(button) = style.repeatOnHold;
    Values::m_holdDelay(button) = 0.5f;
    Values::m_holdFrequency(button) = 0.1f;
    return button;
}

UI::PushButton& MakeCloseButton(GameObject& card, std::string analyticsName) {
    // The empty label makes this an icon-only button, with the cross centred at 58.24 units. It
    // isn't connected to a popup here; the caller has to put the result into the close button
    // slot.
    ButtonStyle style;
    style.icon = Icon::Close;
    return MakePushButton(card, std::move(analyticsName), "", Vector2(112.0f), Vector2(-26.0f, -26.0f), Palette::Danger,
                          style, Anchor::TopRight);
}

// --- screens ------------------------------------------------------------------------------------------

GameObject& MakeScreenObject(ScreenBuild& build, std::string name, Layer layer) {
    // Asking for the layer creates the layers if this is the first screen. Screens of one layer
    // are drawn in the order they are made.
    GameObject& object = build.runtime.CreateGameObject(std::move(name), &LayerObject(build.root, layer).transform());
    Stretch(object);
    return object;
}

// Call this before adding the panel's contents, or the background will be drawn over them.
void AddPanelBackground(GameObject& screen) {
    GameObject& sky = MakeNode(screen, "Background", Vector2(0.0f), Vector2(0.0f));
    Stretch(sky);
    // Bands too thin to see, from the deep colour at the bottom to the light one at the top.
    constexpr int kBands = 48;
    for (int i = 0; i < kBands; ++i) {
        // Samples the middle of the band, so the first gets 0.5 / 48, about 0.01, and the last
        // about 0.99.
        const float t = (static_cast<float>(i) + 0.5f) / kBands;
        const Color c = Palette::SkyDeep + (Palette::Sky - Palette::SkyDeep) * t;
        GameObject& band = MakeNode(sky, "Band", Vector2(0.0f), Vector2(0.0f));
        auto& rect = engine::RectTransform::Require(band);
        // Anchored by fractions, so the bands fill a screen of any height; band 24 starts exactly
        // halfway up.
        rect.setAnchorMin(Vector2(0.0f, static_cast<float>(i) / kBands));
        rect.setAnchorMax(Vector2(1.0f, static_cast<float>(i + 1) / kBands));
        rect.setSizeDelta(Vector2(0.0f, 1.0f));   // a pixel of overlap hides the seams
        band.AddComponent<engine::Image>().setColor(WithAlpha(c, 1.0f));
        band.GetComponent<engine::Image>()->setRaycastTarget(false);
    }
    // Each entry is x, y and diameter, measured from the centre of the screen.
    const std::array<std::array<float, 3>, 4> bubbles{{{-380.0f, 700.0f, 420.0f}, {420.0f, 420.0f, 300.0f},
                                                       {-300.0f, -620.0f, 360.0f}, {380.0f, -860.0f, 460.0f}}};
    for (const auto& b : bubbles)
        MakeImage(sky, "Bubble", Vector2(b[2]), Vector2(b[0], b[1]), WithAlpha(Palette::TextLight, 0.07f),
                  std::string(Shapes::kCircle));
}

GameObject& MakePopupFrame(ScreenBuild& build, std::string name, const std::string& title, Vector2 cardSize,
                           Color accent, GameObject*& card, engine::Text*& titleText) {
    GameObject& object = MakeScreenObject(build, std::move(name), Layer::Popups);
    // Takes the touches that miss the card, so nothing behind the popup can be pressed. It isn't
    // part of the card and therefore doesn't scale with it.
    engine::Image& backdrop = MakeImage(object, "Backdrop", Vector2(0.0f), Vector2(0.0f), Palette::Dim, "",
                                        Anchor::Center, true);
    Stretch(backdrop.gameObject());
    engine::Image& face = MakeCard(object, "Card", cardSize, Vector2(0.0f, -20.0f), Palette::Card);
    // Added to the card's holder, the face's parent, so the shadow grows with the face.
    face.gameObject().transform().parent()->gameObject().AddComponent<PopIn>();
    // Callers add their contents to the face, so these move and scale with the card.
    card = &face.gameObject();
    // The title on a ribbon across the card's top edge.
    engine::Image& ribbon = MakeCard(*card, "Ribbon", Vector2(cardSize.x * 0.78f, 150.0f), Vector2(0.0f, 60.0f), accent,
                                     40.0f, Anchor::Top);
    // The ribbon is 150 high and raised by 60, so its lower 90 units cover the top of the card. On
    // a card 1180 high it ends at y 500, and contents should start below that.
    MakeImage(ribbon.gameObject(), "Gloss", Vector2(cardSize.x * 0.78f - 30.0f, 56.0f), Vector2(0.0f, -10.0f),
              WithAlpha(Palette::TextLight, 0.16f), Shapes::Rounded(28.0f), Anchor::Top);
    engine::Text& text = MakeText(ribbon.gameObject(), "Title", title, Vector2(cardSize.x * 0.78f - 60.0f, 130.0f),
                                  Vector2(0.0f), TypeSize::Title, Palette::TextLight);
    auto& drop = text.gameObject().AddComponent<engine::Shadow>();
    drop.setEffectColor(Color(0.0f, 0.0f, 0.0f, 0.3f));
    drop.setEffectDistance(Vector2(0.0f, -5.0f));
    // Handed back so the title can be changed after the popup is built.
    titleText = &text;
    return object;
}

}  // namespace Tolvane::Screens
