// The duel's framing, solved by a few rounds of measure-and-correct: project the fighters' boxes, slide the
// aim so their outline sits in the middle of the free band, and scale the distance by how much too big or
// small the outline is. Perspective makes one round inexact; the last rounds only ever step back.
#include "game/boss/DuelFraming.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/QuaternionMath.h"
#include "engine/core/VectorMath.h"

namespace Tolvane {

namespace {

constexpr float kNear = 0.3f;

std::array<engine::Vector3, 16> Corners(const DuelFighter& a, const DuelFighter& b) {
    std::array<engine::Vector3, 16> points{};
    size_t n = 0;
    for (const DuelFighter* f : {&a, &b}) {
        const float halfWidth = f->height * 0.4f, halfDepth = f->height * 0.25f;
        for (float x : {-halfWidth, halfWidth})
            for (float y : {0.0f, f->height})
                for (float z : {-halfDepth, halfDepth}) points[n++] = f->feet + engine::Vector3(x, y, z);
    }
    return points;
}

struct Outline {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, nearest = 1e9f;
};

Outline Measure(const DuelView& view, const DuelScreen& screen, const std::array<engine::Vector3, 16>& points) {
    Outline o;
    for (const engine::Vector3& p : points) {
        const engine::Vector3 v = DuelViewportPoint(view, screen, p);
        o.minX = std::min(o.minX, v.x);
        o.maxX = std::max(o.maxX, v.x);
        o.minY = std::min(o.minY, v.y);
        o.maxY = std::max(o.maxY, v.y);
        o.nearest = std::min(o.nearest, v.z);
    }
    return o;
}

bool Fits(const Outline& o, const DuelScreen& screen) {
    return o.nearest > kNear * 2.0f && o.minX >= screen.side && o.maxX <= 1.0f - screen.side && o.minY >= screen.bottom &&
           o.maxY <= screen.top;
}

}  // namespace

engine::Vector3 DuelViewportPoint(const DuelView& view, const DuelScreen& screen, engine::Vector3 point) {
    const engine::Quaternion rotation = engine::Quat::LookRotation(view.lookAt - view.position);
    const engine::Vector3 local = glm::inverse(rotation) * (point - view.position);
    const float tanHalf = std::tan(glm::radians(screen.fieldOfView) * 0.5f);
    const float depth = std::abs(local.z) > 1e-6f ? local.z : 1e-6f;
    return {local.x / (depth * tanHalf * screen.aspect) * 0.5f + 0.5f, local.y / (depth * tanHalf) * 0.5f + 0.5f, local.z};
}

DuelView FrameDuel(const DuelFighter& a, const DuelFighter& b, engine::Vector3 direction, const DuelScreen& screen) {
    const engine::Vector3 back = engine::Vec3::Normalized(direction);
    const std::array<engine::Vector3, 16> points = Corners(a, b);
    const float tallest = std::max(a.height, b.height);
    const float tanHalf = std::tan(glm::radians(screen.fieldOfView) * 0.5f);
    const float bandMiddle = (screen.bottom + screen.top) * 0.5f;
    const float bandHeight = screen.top - screen.bottom, bandWidth = 1.0f - 2.0f * screen.side;

    engine::Vector3 aim = (a.feet + b.feet) * 0.5f + engine::Vector3(0.0f, tallest * 0.5f, 0.0f);
    float distance = (tallest + engine::Vec3::Magnitude(a.feet - b.feet)) * 2.0f;
    DuelView view{aim + back * distance, aim};
    for (int round = 0; round < 40; ++round) {
        const Outline o = Measure(view, screen, points);
        if (o.nearest <= kNear * 2.0f) {
            distance *= 1.5f;   // a corner behind the lens: the camera stands inside a fighter
        } else {
            const engine::Quaternion rotation = engine::Quat::LookRotation(view.lookAt - view.position);
            const float visibleHeight = 2.0f * distance * tanHalf;
            aim += (rotation * engine::kVectorUp) * (((o.minY + o.maxY) * 0.5f - bandMiddle) * visibleHeight);
            aim += (rotation * engine::kVectorRight) * (((o.minX + o.maxX) * 0.5f - 0.5f) * visibleHeight * screen.aspect);
            distance *= std::max((o.maxY - o.minY) / bandHeight, (o.maxX - o.minX) / bandWidth);
        }
        view = {aim + back * distance, aim};
    }
    // Whatever the rounds left over, step back until everything is in.
    for (int round = 0; round < 200 && !Fits(Measure(view, screen, points), screen); ++round) {
        distance *= 1.03f;
        view = {aim + back * distance, aim};
    }
    return view;
}

}  // namespace Tolvane
