// Row-by-row placement of a grid's children.
#include "game/ui/cheat/GridLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Tolvane::UI {

// Places active children that have a RectTransform, then sizes the grid itself; the others are
// skipped and leave no gap. Children added or hidden later need another call.
void GridLayout::Arrange() {
    const int perRow = std::max(columns, 1);
    int placed = 0;
    for (engine::Transform* child : transform().children()) {
        engine::GameObject& object = child->gameObject();
        auto* rect = object.GetComponent<engine::RectTransform>();
        if (!object.activeSelf() || !rect) continue;
        // With 4 columns and default sizes, the sixth child (placed = 5) gets column 1, row 1 and
        // position (216, -106); y falls as rows go down.
        const int column = placed % perRow;
        const int row = placed / perRow;
        rect->setAnchorMin(engine::Vector2(0.0f, 1.0f));
        rect->setAnchorMax(engine::Vector2(0.0f, 1.0f));
        rect->setPivot(engine::Vector2(0.0f, 1.0f));
        rect->setSizeDelta(cellSize);
        rect->setAnchoredPosition(engine::Vector2(column * (cellSize.x + spacing.x), -row * (cellSize.y + spacing.y)));
        ++placed;
    }
    if (auto* own = GetComponent<engine::RectTransform>()) {
        // Rounds up: 5 children in rows of 4 need 2 rows, 196 high with one gap.
        const int rows = (placed + perRow - 1) / perRow;
        const float height = rows == 0 ? 0.0f : rows * cellSize.y + (rows - 1) * spacing.y;
        own->setSizeDelta(engine::Vector2(own->sizeDelta().x, height));
    }
}

}  // namespace Tolvane::UI
