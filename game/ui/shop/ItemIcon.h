// The picture of a shop item, drawn from shapes: a round badge in a colour of its own (from the item's icon
// name), a glyph for its kind (a star for dances, a bolt for finishers, a gem for accessories) with small
// orbiting marks that tell items of one kind apart, and the item's name under it. Item buttons carry one
// on their icon object; SkinBtn fills it when it learns its item.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "game/core/UnlockableContent.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Tolvane::UI {

class ItemIcon : public engine::Component {
public:
    engine::Ref<engine::Text> nameText;   // optional: the item's name

    // Builds the picture under this object's rectangle (replacing an earlier one).
    void Show(UnlockableContentType type, const UnlockableContent& item);

    // "accessory_top_hat" → "Top Hat": the words after the kind, capitalised.
    static std::string DisplayName(std::string_view contentToLoad);
    // The badge colour of an icon name: a hue from the name, the same every time.
    static engine::Color BadgeColour(std::string_view iconName);

private:
    // The kind's glyph in white, `side` the badge's diameter.
    void AddGlyph(UnlockableContentType type, float side);
    engine::GameObject& AddShape(const std::string& name, const std::string& sprite, engine::Vector2 size,
                                 engine::Vector2 position, engine::Color colour);

    std::vector<engine::Ref<engine::GameObject>> m_parts;
};

}  // namespace Tolvane::UI
