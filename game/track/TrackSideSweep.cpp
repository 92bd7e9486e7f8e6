// Rectangular sweep along the road for walls and slopes.
#include "game/track/TrackSideSweep.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Tolvane::detail {

// Sweeps a box cross-section along the road: each row asks the spline for its frame at one
// distance and turns it into four corners, and index triangles then join neighbouring rows. The
// vertex layout of eight per row is a contract with callers that append to the result, as Wall
// does for its end caps. A bad precision throws before anything is built.
SweptRectangle SweepRectangle(const char* owner, const BezierSpline& spline, float startDist, float length,
                              float precision, float position, float width, const std::function<float(int)>& heightAt) {
    if (!(precision > 0.0f)) {
        throw std::invalid_argument(std::string(owner) + " - precision must be above 0, got " + std::to_string(precision));
    }
    // The division truncates, and two more rows make sure both ends are covered. Length 10 with
    // precision 4 gives n = 2 and rows at offsets 0, 4, 8 and 10; length 8 gives 0, 4, 8 and 8, so
    // the last segment has no extent.
    const int n = static_cast<int>(length / precision);
    SweptRectangle out;
    out.rows = n + 2;
    out.vertices.reserve(static_cast<size_t>(out.rows) * 8);
    out.uv.reserve(static_cast<size_t>(out.rows) * 8);
    const float right = position + width * 0.5f;
    const float left = position - width * 0.5f;
    for (int r = 0; r < out.rows; ++r) {
        const float d = std::min(startDist + precision * static_cast<float>(r), startDist + length);
        const float h = heightAt(r);
        const BezierSpline::RoadFrame frame = spline.GetLocalRoadFrameFromDist(d);
        const engine::Vector3 corners[4] = {frame.PointAt(right, 0.0f), frame.PointAt(right, h),
                                            frame.PointAt(left, h), frame.PointAt(left, 0.0f)};
        const float u0 = 0.25f;
        // Running sums of the side lengths keep the texture unstretched: height 2 and width 1 give
        // 0.25, 2.25, 3.25 and 5.25.
        const float u[4] = {u0, u0 + h, u0 + h + width, u0 + h + width + h};
        for (int c = 0; c < 4; ++c) {
            for (int copy = 0; copy < 2; ++copy) {
                out.vertices.push_back(corners[c]);
                out.uv.emplace_back(u[c], d);
            }
        }
    }
    out.triangles.reserve(static_cast<size_t>(n + 1) * 24);
    for (int r = 0; r <= n; ++r) {
        const int row = 8 * r;
        for (int c = 0; c < 3; ++c) {
            // A face takes the second copy of corner c and the first copy of corner c + 1, so
            // adjacent faces share no vertex. For c = 0 these are offsets 1 and 2; offsets 0 and 7
            // are left for the bottom.
            const int A = row + 2 * c + 1, B = row + 2 * c + 2;
            out.triangles.insert(out.triangles.end(), {A, B, A + 8, B, B + 8, A + 8});
        }
        // The bottom face closes the box from the last corner back to the first.
        out.triangles.insert(out.triangles.end(), {row, row + 8, row + 7, row + 7, row + 8, row + 15});
    }
    return out;
}

}  // namespace Tolvane::detail
