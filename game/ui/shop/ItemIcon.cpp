// Shape pictures for the shop's items.
#include "game/ui/shop/ItemIcon.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "engine/core/ColorMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/QuaternionMath.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tolvane::UI {

namespace {

// Builds an item's picture out of simple shapes, with colour and marks derived from a hash of its
// names, so the same item looks the same each time. Show clears the previous parts, then adds a
// badge, a rim, a glyph chosen by content type and one to three marks, all through AddShape, which
// records each part for the next clearing. Sizes and offsets are fractions of the icon's side, so
// the picture scales with its rect.
uint32_t NameHash(std::string_view text) {
    uint32_t hash = 2166136261u;   // FNV-1a
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace

// Drops everything up to the first underscore, turns the other underscores into spaces and
// capitalises each word: "Danse_moon_walk" becomes "Moon Walk". A name without an underscore is
// kept whole.
std::string ItemIcon::DisplayName(std::string_view contentToLoad) {
    const size_t underscore = contentToLoad.find('_');
    std::string_view words = underscore == std::string_view::npos ? contentToLoad : contentToLoad.substr(underscore + 1);
    std::string out;
    bool startOfWord = true;
    for (const char c : words) {
        if (c == '_') {
            out += ' ';
            startOfWord = true;
            continue;
        }
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char can hold.
        out += startOfWord ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        startOfWord = false;
    }
    return out;
}

engine::Color ItemIcon::BadgeColour(std::string_view iconName) {
    // Gives a whole degree as a fraction of the circle: a remainder of 90 becomes 0.25. Different
    // names can land on the same hue, which is why Show adds marks as well.
    const float hue = static_cast<float>(NameHash(iconName) % 360u) / 360.0f;
    return engine::ColorMath::HSVToRGB(hue, 0.55f, 0.95f, false);
}

engine::GameObject& ItemIcon::AddShape(const std::string& name, const std::string& sprite, engine::Vector2 size,
                                       engine::Vector2 position, engine::Color colour) {
    engine::GameObject& object = runtime().CreateGameObject(name, &transform());
    auto& rect = engine::RectTransform::Require(object);
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(position);
    auto& image = object.AddComponent<engine::Image>();
    image.setSprite(sprite);
    image.setColor(colour);
    // Keeps the decoration from catching clicks meant for what lies under it.
    image.setRaycastTarget(false);
    // Show destroys only what is listed here, so a shape created by another route would stay
    // behind when the item changes.
    m_parts.emplace_back(&object);
    return object;
}

// Shape names the screen renderer draws without a picture: "circle", "diamond", "rounded:R".
void ItemIcon::AddGlyph(UnlockableContentType type, float side) {
    const engine::Color white(1.0f, 1.0f, 1.0f, 1.0f);
    // The radius is cut to a whole number: a side of 120 and a fraction of 0.08 give 9.6, so
    // "rounded:9".
    const auto rounded = [side](float radius) { return "rounded:" + std::to_string(static_cast<int>(side * radius)); };
    const auto at = [side](float x, float y) { return engine::Vector2(x * side, y * side); };
    switch (type) {
        case UnlockableContentType::Danse: {   // a note: head, stem and flag
            AddShape("Icon_NoteHead", "circle", at(0.24f, 0.2f), at(-0.07f, -0.14f), white);
            AddShape("Icon_NoteStem", rounded(0.03f), at(0.065f, 0.42f), at(0.035f, 0.05f), white);
            engine::GameObject& flag = AddShape("Icon_NoteFlag", rounded(0.04f), at(0.2f, 0.08f), at(0.12f, 0.21f), white);
            flag.transform().setLocalRotation(engine::Quat::Euler(0.0f, 0.0f, -35.0f));
            break;
        }
        case UnlockableContentType::Finisher: {   // a fist: four knuckles over the palm, the thumb across
            AddShape("Icon_Palm", rounded(0.08f), at(0.4f, 0.28f), at(0.0f, -0.07f), white);
            // The offsets run -0.15, -0.05, 0.05, 0.15 of the side, which centres the four over
            // the palm.
            for (int i = 0; i < 4; ++i)
                AddShape("Icon_Knuckle" + std::to_string(i), "circle", at(0.12f, 0.12f),
                         at(-0.15f + 0.1f * static_cast<float>(i), 0.1f), white);
            AddShape("Icon_Thumb", rounded(0.04f), at(0.24f, 0.085f), at(-0.04f, -0.05f),
                     engine::Color(0.86f, 0.88f, 0.95f, 1.0f));
            break;
        }
        // Also takes any content type without a case of its own, so a new type still gets a
        // picture.
        default: {   // a gem with a glint
            AddShape("Icon_Gem", "diamond", at(0.42f, 0.5f), at(0.0f, 0.0f), white);
            AddShape("Icon_Glint", "diamond", at(0.1f, 0.14f), at(-0.07f, 0.08f), engine::Color(0.8f, 0.92f, 1.0f, 1.0f));
            break;
        }
    }
}

void ItemIcon::Show(UnlockableContentType type, const UnlockableContent& item) {
    // A part may already be gone, hence the check before destroying it.
    for (const engine::Ref<engine::GameObject>& part : m_parts)
        if (part) runtime().Destroy(*part);
    m_parts.clear();

    const auto* own = GetComponent<engine::RectTransform>();
    const engine::Rect area = own ? own->rect() : engine::Rect{};
    // The shorter edge, so the round badge fits a rect that is not square; at least 1, so an empty
    // rect gives no zero or negative sizes.
    const float side = std::max(std::min(area.width, area.height), 1.0f);
    // The colour comes from the icon name, the marks and the text from contentToLoad, so items
    // sharing an icon share a colour but can still differ in their marks.
    const engine::Color badge = BadgeColour(item.icon);
    const engine::Color rim = engine::ColorMath::Lerp(badge, engine::Color(1.0f, 1.0f, 1.0f, 1.0f), 0.45f);

    AddShape("Icon_Badge", "circle", engine::Vector2(side), engine::Vector2(0.0f), badge);
    AddShape("Icon_Rim", "ring:" + std::to_string(static_cast<int>(side * 0.05f)), engine::Vector2(side),
             engine::Vector2(0.0f), rim);
    AddGlyph(type, side);

    // One to three marks around the glyph, at angles of their own, so that two items of a kind differ in
    // more than their colour.
    const uint32_t hash = NameHash(item.contentToLoad);
    const int marks = 1 + static_cast<int>(hash % 3u);
    // A whole number of degrees turned into radians: 90 becomes about 1.57.
    const float start = static_cast<float>((hash >> 8) % 360u) * 3.14159265f / 180.0f;
    for (int i = 0; i < marks; ++i) {
        const float angle = start + static_cast<float>(i) * 2.0943951f;   // a third of a turn apart
        // Mark centres sit at 0.36 of the side and each mark reaches 0.06 further, to 0.42, which
        // stays within the badge's radius of 0.5.
        const engine::Vector2 at(std::cos(angle) * side * 0.36f, std::sin(angle) * side * 0.36f);
        AddShape("Icon_Mark" + std::to_string(i), "circle", engine::Vector2(side * 0.12f), at,
                 engine::Color(1.0f, 1.0f, 1.0f, 0.85f));
    }
    if (nameText) nameText->setText(DisplayName(item.contentToLoad));
}

}  // namespace Tolvane::UI
