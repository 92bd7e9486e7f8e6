// The flag designs and their painting as child images of the flag.
#include "content/templates/FlagPicture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapeSprites.h"

namespace Tolvane::Content {

namespace {

using engine::Color;
using engine::Vector2;
using Piece = FlagPicture::Piece;

// Checks after each update whether the image's sprite name differs from the one last painted, and
// if so rebuilds the picture. Design turns the name into a background colour and pieces measured
// in fractions of the flag; Paint tints the image and makes one child image per piece. Each
// repaint destroys all the flag's children, so nothing else should be parented there.
constexpr Color kRed{0.86f, 0.12f, 0.16f};
constexpr Color kWhite{0.97f, 0.97f, 0.97f};
constexpr Color kBlue{0.10f, 0.27f, 0.70f};
constexpr Color kYellow{1.0f, 0.82f, 0.10f};
constexpr Color kGreen{0.10f, 0.58f, 0.27f};
constexpr Color kBlack{0.08f, 0.08f, 0.10f};
constexpr Color kGold{0.93f, 0.70f, 0.12f};

// The offset is that of the band's middle, so Band(0.25f, 0.5f, c) runs from 0 to 0.5 and fills
// the half on one side of the centre.
Piece Band(float y, float height, Color c) { return {Vector2(0.0f, y), Vector2(1.0f, height), c, ""}; }
Piece Column(float x, float width, Color c) { return {Vector2(x, 0.0f), Vector2(width, 1.0f), c, ""}; }

}  // namespace

// For an unknown name the pieces end up empty and the background keeps the caller's value, which
// is how Paint's grey survives.
bool FlagPicture::Design(std::string_view name, Color& background, std::vector<Piece>& pieces) {
    pieces.clear();
    const std::string circle(engine::ShapeSprites::kCircle), star(engine::ShapeSprites::kStar);
    if (name == "flag_red_white") {
        background = kWhite;
        pieces = {Band(0.25f, 0.5f, kRed)};
    } else if (name == "flag_blue_yellow") {
        background = kYellow;
        pieces = {Band(0.25f, 0.5f, kBlue)};
    } else if (name == "flag_green_white") {
        background = kWhite;
        pieces = {Column(-0.25f, 0.5f, kGreen)};
    } else if (name == "flag_tricolour_blue") {
        background = kWhite;
        // The columns span -1/2 to -1/6 and 1/6 to 1/2, leaving the background as the middle
        // third.
        pieces = {Column(-1.0f / 3.0f, 1.0f / 3.0f, kBlue), Column(1.0f / 3.0f, 1.0f / 3.0f, kRed)};
    } else if (name == "flag_black_gold") {
        background = kGold;
        pieces = {Band(0.25f, 0.5f, kBlack)};
    } else if (name == "flag_sun_red") {
        background = kWhite;
        // Unequal fractions give a round disc on a 3:2 flag: 150 by 100 makes it 60 by 60.
        pieces = {{Vector2(0.0f), Vector2(0.4f, 0.6f), kRed, circle}};
    } else if (name == "flag_star_blue") {
        background = kBlue;
        pieces = {{Vector2(0.0f), Vector2(0.45f, 0.68f), kWhite, star}};
    } else if (name == "flag_cross_white") {
        background = kRed;
        // At 150 by 100 both arms are 24 thick.
        pieces = {Band(0.0f, 0.24f, kWhite), Column(-0.12f, 0.16f, kWhite)};
    } else {
        return false;
    }
    return true;
}

void FlagPicture::LateUpdate() {
    const auto* image = GetComponent<engine::Image>();
    if (image && image->sprite() != m_painted) Paint();
}

void FlagPicture::Paint() {
    auto* image = GetComponent<engine::Image>();
    // Recorded even when Design knows no such name, so the plain tile is painted once and not
    // every frame.
    m_painted = image->sprite();
    for (engine::Transform* child : transform().children()) runtime().Destroy(child->gameObject());
    Color background{0.6f, 0.62f, 0.68f};
    std::vector<Piece> pieces;
    Design(m_painted, background, pieces);
    image->setColor(background);
    const Vector2 flag = engine::RectTransform::Require(gameObject()).sizeDelta();
    for (const Piece& piece : pieces) {
        engine::GameObject& object = runtime().CreateGameObject("Piece", &transform());
        auto& rect = engine::RectTransform::Require(object);
        rect.setSizeDelta(Vector2(piece.size.x * flag.x, piece.size.y * flag.y));
        rect.setAnchoredPosition(Vector2(piece.centre.x * flag.x, piece.centre.y * flag.y));
        auto& part = object.AddComponent<engine::Image>();
        part.setColor(piece.colour);
        part.setSprite(piece.sprite);
        part.setRaycastTarget(false);
    }
}

}  // namespace Tolvane::Content
