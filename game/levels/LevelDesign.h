// A pattern: a short stretch of road holding elements at distances from its start and offsets across it.
// Authored in the level catalogue, shared between lists and levels, and copied by the level builder
// before it places anything, so a pattern read through the catalogue is never changed, save for the
// brick-wall row cap that placement writes back (see Element::value).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Tolvane {

struct LevelDesign {
    struct Element {
        enum class ElementType : int32_t {
            ColoredUnit = 0,
            Wall = 1,
            BlockLine = 2,
            Slope = 3,
            SpikeField = 4,
            ColorChangeArea = 5,
            BorderWall = 6,
            Gem = 7,
            StarPickup = 8,
            SawTrap = 9,
            PendulumTrap = 10,
            RotatingTrap = 11,
            StaticTrap = 12,
            BrickWall = 13,
            // A crowd unit that walks towards the character once it comes into range (MovingColoredUnit).
            MovingColoredUnit = 14,
        };

        ElementType type = ElementType::ColoredUnit;
        int32_t colorIndex = 0;     // palette slot, 0 to 2, for units and colour gates
        float positionX = 0.0f;     // across the road, positive to the right of the centre line
        float dist = 0.0f;          // from the pattern's start, along the road
        // Along the road: walls, slopes (negative: descending), spike fields; a moving unit's walked distance
        // per side-to-side sweep.
        float lenght = 0.0f;
        float width = 0.0f;         // across the road: walls, slopes, border walls; a moving unit's sweep amplitude
        float height = 0.0f;        // obstacle height, height above the road, or a gem's reachability threshold
        // Spike-field damage, brick-wall rows, a moving unit's speed (0: its own). Mutable for the one write
        // placement makes into a shared pattern: a brick wall's capped row count, which holds for later walls
        // from the same element for as long as the application runs.
        mutable int32_t value = 0;
        // Health units, one per block of a block line. Held by value: nothing changes the heights after
        // authoring, and a copy that cannot write back keeps the catalogue read-only.
        std::vector<float> blockHeights = {0.0f, 0.0f, 0.0f};

        // Orders by dist, ascending: -1, 0 or 1. A NaN sorts before every number and equals another NaN,
        // so the order stays total and a sort never misbehaves.
        int CompareTo(const Element& other) const;
        Element Clone() const { return *this; }
    };

    float lenght = 20.0f;
    bool haveLongSpace = false;
    std::vector<Element> elements;
    // The asset's name: the level builder names the pattern's scene object after it.
    std::string name;
};

using ElementType = LevelDesign::Element::ElementType;

}  // namespace Tolvane
