// Left-to-right placement of a row's children.
#include "game/ui/shop/HorizontalRow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Tolvane::UI {

// Places the active children that have a width one after another and sizes the row to fit them.
// With padding 10 on both sides, spacing 20 and two children 100 wide, the row becomes 240. A
// child that is itself a row must be arranged first, because its current width is read here.
float HorizontalRow::Arrange() {
    float cursor = paddingLeft;
    bool first = true;
    for (engine::Transform* child : transform().children()) {
        engine::GameObject& object = child->gameObject();
        if (!object.activeSelf()) continue;
        auto* rect = object.GetComponent<engine::RectTransform>();
        if (!rect) continue;
        const float width = rect->sizeDelta().x;
        if (width <= 0.0f) continue;
        if (!first) cursor += spacing;
        first = false;
        rect->setAnchorMin(engine::Vector2(0.0f, 0.5f));
        rect->setAnchorMax(engine::Vector2(0.0f, 0.5f));
        // The position is that of the pivot: at cursor 10, width 100 and pivot 0.5 give x = 60,
        // which puts the left edge at 10.
        rect->setAnchoredPosition(engine::Vector2(cursor + width * rect->pivot().x, rect->anchoredPosition().y));
        cursor += width;
    }
    const float total = cursor + paddingRight;
    if (auto* own = GetComponent<engine::RectTransform>()) {
        // With nothing placed the width is 0, without the paddings.
        own->setSizeDelta(engine::Vector2(first ? 0.0f : total, own->sizeDelta().y));
    }
    return first ? 0.0f : total;
}

}  // namespace Tolvane::UI
