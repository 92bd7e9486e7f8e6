// The preview command's drawing canvas: the top-down projection of a laid road onto the page and the few
// SVG shapes the map is drawn with. Only PreviewCommand.cpp uses it.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/LevelInfo.h"
#include "game/track/BezierSpline.h"

namespace Tolvane::Sim::Map {

inline constexpr float kRoadHalfWidth = 3.0f;
inline constexpr float kKerbWidth = 0.35f;
inline constexpr float kTickEvery = 50.0f;
inline constexpr float kArenaRadius = 9.0f;
inline constexpr float kCanvasWidth = 900.0f;
inline constexpr float kMargin = 40.0f;
inline constexpr float kHeaderHeight = 230.0f;
inline constexpr float kMaxScale = 8.0f;           // pixels per world unit on short roads
inline constexpr float kMaxMapHeight = 16000.0f;   // very long roads shrink to stay viewable

struct Point2 {
    float x = 0.0f;
    float y = 0.0f;
};

inline std::string Num(float value) {
    std::array<char, 32> buffer{};
    const float rounded = std::round(value * 100.0f) / 100.0f;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded == 0.0f ? 0.0f : rounded,
                                      std::chars_format::fixed, 2);
    std::string text(buffer.data(), result.ptr);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

inline std::string Escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

inline const char* PresetHex(ColorPreset preset) {
    static constexpr std::array<const char*, 6> kHex = {"#ee4038", "#ffcc29", "#52cc52",
                                                        "#ff7ab8", "#9e61eb", "#38d6eb"};
    const auto i = static_cast<size_t>(preset);
    return i < kHex.size() ? kHex[i] : "#ffffff";
}

// World x/z seen from above, turned so that the road's end lies straight up (north) from its start, and
// scaled so the map fits the canvas width.
class MapProjection {
public:
    MapProjection(const BezierSpline& spline, float total) {
        const engine::Vector3 start = spline.GetRoadFrameFromDist(0.0f).point;
        const engine::Vector3 end = spline.GetRoadFrameFromDist(total).point;
        const float dx = end.x - start.x;
        const float dz = end.z - start.z;
        const float len = std::sqrt(dx * dx + dz * dz);
        if (len > 1e-3f) {
            m_north = {dx / len, dz / len};
        }
        // The extent holds the road with room for the marks beside it and the arena beyond its end.
        bool first = true;
        const auto grow = [&](const engine::Vector3& p) {
            const Point2 m = Turn(p);
            if (first) {
                m_min = m_max = m;
                first = false;
            }
            m_min = {std::min(m_min.x, m.x), std::min(m_min.y, m.y)};
            m_max = {std::max(m_max.x, m.x), std::max(m_max.y, m.y)};
        };
        for (float d = 0.0f;; d += 2.0f) {
            const BezierSpline::RoadFrame f = spline.GetRoadFrameFromDist(std::min(d, total));
            grow(f.PointAt(-10.0f, 0.0f));
            grow(f.PointAt(10.0f, 0.0f));
            if (d >= total) break;
        }
        const BezierSpline::RoadFrame endFrame = spline.GetRoadFrameFromDist(total);
        m_arenaCentre = endFrame.point + endFrame.forward * kArenaRadius;
        for (float a : {-1.0f, 1.0f}) {
            grow(m_arenaCentre + engine::Vector3(a * kArenaRadius, 0.0f, 0.0f));
            grow(m_arenaCentre + engine::Vector3(0.0f, 0.0f, a * kArenaRadius));
        }
        const float width = std::max(m_max.x - m_min.x, 1.0f);
        const float height = std::max(m_max.y - m_min.y, 1.0f);
        m_scale = std::min({kMaxScale, (kCanvasWidth - 2.0f * kMargin) / width, kMaxMapHeight / height});
        m_offsetX = (kCanvasWidth - width * m_scale) * 0.5f;
        m_canvasHeight = kHeaderHeight + height * m_scale + 2.0f * kMargin;
    }

    Point2 ToSvg(const engine::Vector3& world) const {
        const Point2 m = Turn(world);
        return {m_offsetX + (m.x - m_min.x) * m_scale, kHeaderHeight + kMargin + (m_max.y - m.y) * m_scale};
    }
    float scale() const { return m_scale; }
    float canvasHeight() const { return m_canvasHeight; }
    const engine::Vector3& arenaCentre() const { return m_arenaCentre; }

private:
    // (east, north): north along the start-to-end direction, east to its right (+z forward, +x right).
    Point2 Turn(const engine::Vector3& p) const {
        return {p.x * m_north.y - p.z * m_north.x, p.x * m_north.x + p.z * m_north.y};
    }

    Point2 m_north{0.0f, 1.0f};  // world (x, z) of map north
    Point2 m_min, m_max;
    float m_scale = 1.0f;
    float m_offsetX = 0.0f;
    float m_canvasHeight = 0.0f;
    engine::Vector3 m_arenaCentre{0.0f};
};

class SvgMap {
public:
    SvgMap(const BezierSpline& spline, const MapProjection& map) : m_spline(spline), m_map(map) {}

    std::string& text() { return m_text; }

    Point2 At(float dist, float lateral) const {
        return m_map.ToSvg(m_spline.GetRoadFrameFromDist(dist).PointAt(lateral, 0.0f));
    }
    // A size in world units as pixels, never so small that the mark disappears.
    float Px(float units, float minimum = 1.5f) const { return std::max(units * m_map.scale(), minimum); }

    // The band between two lateral offsets from d0 to d1, following the road's curve.
    std::vector<Point2> Strip(float d0, float d1, float left, float right) const {
        if (d1 < d0) std::swap(d0, d1);
        std::vector<float> dists;
        for (float d = d0; d < d1; d += 1.0f) dists.push_back(d);
        dists.push_back(d1);
        std::vector<Point2> points;
        for (float d : dists) points.push_back(At(d, left));
        for (auto it = dists.rbegin(); it != dists.rend(); ++it) points.push_back(At(*it, right));
        return points;
    }
    static std::string PointList(const std::vector<Point2>& points) {
        std::string list;
        for (const Point2& p : points) list += (list.empty() ? "" : " ") + Num(p.x) + "," + Num(p.y);
        return list;
    }
    void Polygon(const std::vector<Point2>& points, const std::string& attributes) {
        m_text += "<polygon points=\"" + PointList(points) + "\" " + attributes + "/>\n";
    }
    void Polyline(const std::vector<Point2>& points, const std::string& attributes) {
        m_text += "<polyline points=\"" + PointList(points) + "\" fill=\"none\" " + attributes + "/>\n";
    }
    void Line(Point2 a, Point2 b, const std::string& attributes) {
        m_text += "<line x1=\"" + Num(a.x) + "\" y1=\"" + Num(a.y) + "\" x2=\"" + Num(b.x) + "\" y2=\"" + Num(b.y) +
                  "\" " + attributes + "/>\n";
    }
    void Text(Point2 at, const std::string& content, const std::string& attributes) {
        m_text += "<text x=\"" + Num(at.x) + "\" y=\"" + Num(at.y) + "\" " + attributes + ">" + Escape(content) +
                  "</text>\n";
    }
    // A regular star or polygon of n outer points around c (inner = outer for a plain polygon).
    static std::vector<Point2> Star(Point2 c, int n, float outer, float inner, float turn = 0.0f) {
        std::vector<Point2> points;
        const bool starred = inner != outer;
        const int count = starred ? 2 * n : n;
        for (int k = 0; k < count; ++k) {
            const float r = (starred && k % 2 == 1) ? inner : outer;
            const float a = turn + static_cast<float>(k) * 6.2831853f / static_cast<float>(count) - 1.5707963f;
            points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
        }
        return points;
    }

private:
    const BezierSpline& m_spline;
    const MapProjection& m_map;
    std::string m_text;
};

}  // namespace Tolvane::Sim::Map
