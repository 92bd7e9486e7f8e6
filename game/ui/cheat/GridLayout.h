// A grid that places its active children in rows of a fixed number of cells, left to right and top to
// bottom, and takes the height the rows need. The cheat panel's level buttons are laid out by it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace Tolvane::UI {

class GridLayout : public engine::Component {
public:
    int columns = 4;
    engine::Vector2 cellSize{200.0f, 90.0f};   // canvas units
    engine::Vector2 spacing{16.0f, 16.0f};

    // Children anchored at the top left; the grid's own height becomes that of its rows.
    void Arrange();
};

}  // namespace Tolvane::UI
