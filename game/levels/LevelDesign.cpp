// Element ordering for patterns.
#include "game/levels/LevelDesign.h"

#include <cmath>

namespace Tolvane {

// Looks at dist alone: 5 against 8 gives -1, and different elements at the same distance compare
// as 0.
int LevelDesign::Element::CompareTo(const Element& other) const {
    const bool nanA = std::isnan(dist);
    const bool nanB = std::isnan(other.dist);
    if (nanA || nanB) return nanA == nanB ? 0 : (nanA ? -1 : 1);
    if (dist < other.dist) return -1;
    if (dist > other.dist) return 1;
    return 0;
}

}  // namespace Tolvane
