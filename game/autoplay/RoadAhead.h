// What the autoplay player sees of the road: the character's state and the things ahead of it, all in road
// coordinates (distance along the road, lateral offset positive to the right, height above the road).
// RoadScanner fills these from the running level; LanePlanner decides on them alone, so its choices can be
// checked on small hand-made situations.
#pragma once

#include <cstdint>
#include <vector>

namespace Tolvane::Autoplay {

struct RoadThing {
    enum class Kind : int32_t {
        Unit = 0,         // value = health given or taken; colorIndex = palette slot
        Gate = 1,         // colour gate across the road; colorIndex = the slot it gives
        Block = 2,        // one block of a block line; value = its height in health units
        SpikeField = 3,   // value = hurts per second at base speed
        Wall = 4,         // a lateral barrier (lane wall): its band cannot be entered or crossed
        Slope = 5,        // a ramp: its band cannot be entered from the side once it has begun
        Star = 6,
        Gem = 7,
        Trap = 8,         // a lethal volume, possibly moving (see the motion fields)
    };
    Kind kind = Kind::Unit;
    // Extent along the road and across it (for a trap: its footprint's centre and half extents instead).
    float distMin = 0.0f, distMax = 0.0f;
    float xMin = 0.0f, xMax = 0.0f;
    int colorIndex = -1;
    float value = 0.0f;
    int32_t id = -1;   // the scanner's number for it, the same on every frame of the level

    // --- traps only: an oriented footprint in the (along, lateral) plane and its observed motion ---------
    float dist = 0.0f, x = 0.0f;              // footprint centre
    float halfAlong = 0.0f, halfLateral = 0.0f;   // half extents along the footprint's own axes
    float angle = 0.0f;                        // radians, footprint axis from the road's forward to its right
    float heightMin = 0.0f, heightMax = 0.0f;  // vertical extent above the road
    float distSpeed = 0.0f, xSpeed = 0.0f, heightSpeed = 0.0f, angleSpeed = 0.0f;   // per second
    bool still = false;   // a trap built to stand still (a spike block): its place is known, not extrapolated
};

// The character as the planner needs it.
struct RunnerState {
    float dist = 0.0f;           // road distance
    float posX = 0.0f;           // lateral offset
    float posY = 0.0f;           // height of its feet above the road
    float height = 1.82f;        // its own height (health × ratio × 1.82)
    float halfWidth = 0.5f;      // half-width of its contact volume across the road, facing along it
    float halfDepth = 0.5f;      // half-depth along the road (the body turns it by up to 90 degrees)
    float radius = 0.5f;         // what the lane limits keep between its centre and a barrier
    float health = 1000.0f;
    int colorIndex = -1;
    float invincibleFor = 0.0f;  // seconds of invincibility left
    float forwardSpeed = 11.0f;  // units per second along the road
    float laneMin = -2.5f, laneMax = 2.5f;   // where its centre may go on the bare road
};

// The rules of the game the planner weighs, with the configuration's defaults.
struct PlannerRules {
    float deathHealth = 450.0f;          // a shrink to this health or below kills
    float blockLossRatio = 0.4f;         // health lost per unit of block height broken
    float fireDamage = 17.0f;            // health lost per spike hurt
    float maxLateralSpeed = 11.0f;       // units per second the player will slide the character
    float horizon = 36.0f;               // road units looked ahead
    float rowLength = 0.5f;              // road units per planning row
    float laneStep = 0.1f;               // lateral spacing of the candidate positions
    int leadRows = 3;                    // the steering aims this many rows ahead of the character
};

// The plan's outcome: where the character's centre should be next, and the path it follows.
struct LanePlan {
    float targetX = 0.0f;
    std::vector<float> path;   // planned lateral offset per row, row 0 being the character's own
};

}  // namespace Tolvane::Autoplay
