// A row that lays its active children out from the left, side by side, and takes the width they need.
// The shop's item groups are rows of buttons, and its scrolling content is a row of those groups.
#pragma once

#include "engine/core/Component.h"

namespace Tolvane::UI {

class HorizontalRow : public engine::Component {
public:
    float spacing = 0.0f;       // canvas units between two children
    float paddingLeft = 0.0f;
    float paddingRight = 0.0f;

    // Anchors every active child at the row's left middle and places it after the previous one (children
    // with no width take no spacing); the row's own width becomes what they span, padding included.
    // Returns that width.
    float Arrange();
};

}  // namespace Tolvane::UI
