// Shared by Wall and Slope: a rectangular cross-section swept along the road between two distances,
// each corner stored twice per row so every face gets its own normals.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/MathTypes.h"
#include "game/track/BezierSpline.h"

namespace Tolvane::detail {

struct SweptRectangle {
    std::vector<engine::Vector3> vertices;  // row r, corner c: 8r + 2c and 8r + 2c + 1
    std::vector<engine::Vector2> uv;
    std::vector<int> triangles;
    int rows = 0;
};

// Rows every `precision` units from startDist, the last exactly at startDist + length. Corners, in order:
// bottom right, top right, top left, bottom left of a box centred at lateral `position`, `width` across,
// with heightAt(row) its top at that row. Texture u runs round the box from 0.25; v is the road distance.
// std::invalid_argument (naming `owner`) when precision is not above 0.
SweptRectangle SweepRectangle(const char* owner, const BezierSpline& spline, float startDist, float length,
                              float precision, float position, float width, const std::function<float(int)>& heightAt);

}  // namespace Tolvane::detail
