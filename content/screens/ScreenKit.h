// The screen kit: what every screen group's builder is handed (ScreenBuild) and the house style they all
// build with, so the screens read as one game: a palette, type sizes, rounded cards with soft shadows,
// chunky push buttons and procedural icons. Layout units are the screen canvas's, 1080 x 1920 portrait,
// positions relative to the anchor (centre by default), y up.
//
// Build while waking is suspended (inside a scene's build) or under an inactive root that a test then
// activates, so that every component wakes with the values the kit sets after adding it.
//
// Each group exposes `void Build<Group>Screens(ScreenBuild& build)` from content/screens/<Group>Screens.h;
// MainSceneUI calls them and registers the screens they append with the main scene's UI manager.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/AUIPanel.h"
#include "game/ui/AUIPopup.h"
#include "game/ui/AUITopCanvas.h"

namespace engine {
class Image;
class Runtime;
}  // namespace engine

namespace Tolvane::UI {
class PushButton;
}

namespace Tolvane::Screens {

struct ScreenBuild {
    engine::Runtime& runtime;
    // A full-screen RectTransform under the main scene's screen canvas (reference 1080 x 1920).
    engine::GameObject& root;
    // Registered by MainSceneUIManager when it wakes; each screen is hidden then.
    std::vector<engine::Ref<UI::AUIPanel>> panels;
    std::vector<engine::Ref<UI::AUIPopup>> popups;
    std::vector<engine::Ref<UI::AUITopCanvas>> topCanvases;
};

// --- the house style ------------------------------------------------------------------------------
namespace Palette {
using engine::Color;
inline constexpr Color Sky{0.42f, 0.71f, 0.98f};           // panel backgrounds, top
inline constexpr Color SkyDeep{0.23f, 0.44f, 0.90f};       // panel backgrounds, bottom
inline constexpr Color Dim{0.04f, 0.05f, 0.14f, 0.70f};    // behind popups
inline constexpr Color Card{0.99f, 0.98f, 1.0f};           // popup and panel cards
inline constexpr Color CardInset{0.91f, 0.92f, 0.98f};     // wells and rows inside cards
inline constexpr Color Header{0.36f, 0.29f, 0.86f};        // card title bands
inline constexpr Color Primary{0.26f, 0.78f, 0.37f};       // the main action (play, collect, claim)
inline constexpr Color Secondary{0.20f, 0.56f, 0.97f};     // other actions
inline constexpr Color Advert{0.66f, 0.33f, 0.96f};        // actions paid with a rewarded video
inline constexpr Color Danger{0.94f, 0.31f, 0.35f};        // give up, close, leave
inline constexpr Color Neutral{0.58f, 0.62f, 0.74f};       // disabled-looking and quiet actions
inline constexpr Color Coin{1.0f, 0.79f, 0.16f};
inline constexpr Color CoinDark{0.86f, 0.55f, 0.05f};
inline constexpr Color Gem{0.31f, 0.88f, 0.96f};
inline constexpr Color GemDark{0.13f, 0.55f, 0.80f};
inline constexpr Color Star{1.0f, 0.84f, 0.22f};
inline constexpr Color TextDark{0.15f, 0.16f, 0.29f};
inline constexpr Color TextMuted{0.47f, 0.50f, 0.63f};
inline constexpr Color TextLight{1.0f, 1.0f, 1.0f};
inline constexpr Color Shadow{0.02f, 0.03f, 0.12f, 0.30f};
inline constexpr Color Veil{0.08f, 0.09f, 0.18f, 0.45f};   // over buttons that cannot be used
inline constexpr Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace Palette

namespace TypeSize {
inline constexpr int Huge = 150;     // the level number, the multiplier
inline constexpr int Title = 96;
inline constexpr int Heading = 72;
inline constexpr int Button = 64;
inline constexpr int Body = 52;
inline constexpr int Small = 40;
}  // namespace TypeSize

inline constexpr float kCardRadius = 48.0f;
inline constexpr float kButtonRadius = 36.0f;
inline constexpr float kShadowDrop = 14.0f;   // how far below a card or button its shadow sits

enum class Anchor { Center, Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight };

enum class Icon { None, Coin, Gem, Star, Lock, Play, Advert, ArrowLeft, ArrowRight, ArrowUp, Close, Check,
                  Gear, Cart, Trophy, Hand };

// --- building blocks ------------------------------------------------------------------------------
// A child with a RectTransform of `size` at `position` from `anchor` (pivot on the same point).
engine::GameObject& MakeNode(engine::GameObject& parent, std::string name, engine::Vector2 size,
                             engine::Vector2 position, Anchor anchor = Anchor::Center);
// Makes the object's rectangle cover its parent, less `inset` on every side.
engine::RectTransform& Stretch(engine::GameObject& object, float inset = 0.0f);
// An image; `sprite` is a shape name (engine/ui/ShapeSprites.h), empty for a plain rectangle. Images do not
// catch touches unless `catchTouches`.
engine::Image& MakeImage(engine::GameObject& parent, std::string name, engine::Vector2 size, engine::Vector2 position,
                         engine::Color colour, std::string sprite, Anchor anchor = Anchor::Center,
                         bool catchTouches = false);
// A rounded rectangle with its soft shadow (a card, a badge, a well).
engine::Image& MakeCard(engine::GameObject& parent, std::string name, engine::Vector2 size, engine::Vector2 position,
                        engine::Color colour, float radius = kCardRadius, Anchor anchor = Anchor::Center);
// A label (bold unless `bold` is false), centred in its box unless told otherwise; never catches touches.
engine::Text& MakeText(engine::GameObject& parent, std::string name, std::string text, engine::Vector2 size,
                       engine::Vector2 position, int fontSize, engine::Color colour = Palette::TextDark,
                       engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, Anchor anchor = Anchor::Center,
                       bool bold = true);
// A procedural icon `size` units tall; the returned object is its root.
engine::GameObject& MakeIcon(engine::GameObject& parent, Icon icon, float size, engine::Vector2 position,
                             Anchor anchor = Anchor::Center);

struct ButtonStyle {
    Icon icon = Icon::None;       // drawn left of the label (alone when the label is empty)
    int fontSize = TypeSize::Button;
    bool advertButton = false;    // usable only while a rewarded video can be watched; shows the advert mark
    bool shine = false;           // the moving highlight
    bool bounce = false;          // the idle bounce
    bool repeatOnHold = false;    // clicks again while held (0.5 s delay, 10 per second)
    engine::Color labelColour = Palette::TextLight;
};
// A push button named `analyticsName` (its clicks report the design event (`analyticsName`, "clicked")): a
// rounded face in `colour` with a darker lip and a shadow, the label and icon on it, the veil shown while it
// cannot be used.
UI::PushButton& MakePushButton(engine::GameObject& parent, std::string analyticsName, std::string label,
                               engine::Vector2 size, engine::Vector2 position, engine::Color colour,
                               const ButtonStyle& style = {}, Anchor anchor = Anchor::Center);
// The round close button in a card's upper right corner.
UI::PushButton& MakeCloseButton(engine::GameObject& card, std::string analyticsName);

// --- screens --------------------------------------------------------------------------------------
// Screens are drawn in layers whatever the order the groups build them in: panels, then popups, then top
// canvases (the coin display stays readable over a popup's backdrop), then the processing popup.
enum class Layer { Panels, Popups, TopCanvases, Overlay };
// A full-screen object in its layer under the build's root; the UI manager hides panels and popups when
// it registers them.
engine::GameObject& MakeScreenObject(ScreenBuild& build, std::string name, Layer layer);
// The sky gradient behind a panel that covers the scene (home and shop leave it out to show the road).
void AddPanelBackground(engine::GameObject& screen);

template <typename T>
T& MakePanel(ScreenBuild& build, std::string name) {
    engine::GameObject& object = MakeScreenObject(build, std::move(name), Layer::Panels);
    T& panel = object.AddComponent<T>();
    build.panels.emplace_back(&panel);
    return panel;
}

template <typename T>
struct PopupParts {
    T& popup;
    engine::GameObject& card;    // the white card, centred; build the content on it
    engine::Text& title;         // in the card's header band
};
// A dimmed backdrop that catches every touch, a card of `cardSize` with a header band in `accent`
// holding `title`.
engine::GameObject& MakePopupFrame(ScreenBuild& build, std::string name, const std::string& title,
                                   engine::Vector2 cardSize, engine::Color accent, engine::GameObject*& card,
                                   engine::Text*& titleText);
template <typename T>
PopupParts<T> MakePopup(ScreenBuild& build, std::string name, const std::string& title, engine::Vector2 cardSize,
                        engine::Color accent = Palette::Header) {
    engine::GameObject* card = nullptr;
    engine::Text* titleText = nullptr;
    engine::GameObject& object = MakePopupFrame(build, std::move(name), title, cardSize, accent, card, titleText);
    T& popup = object.AddComponent<T>();
    build.popups.emplace_back(&popup);
    return PopupParts<T>{popup, *card, *titleText};
}

template <typename T>
T& MakeTopCanvas(ScreenBuild& build, std::string name) {
    engine::GameObject& object = MakeScreenObject(build, std::move(name), Layer::TopCanvases);
    T& canvas = object.AddComponent<T>();
    build.topCanvases.emplace_back(&canvas);
    return canvas;
}

}  // namespace Tolvane::Screens
