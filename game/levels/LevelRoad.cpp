// Road sections and the placement of a level's patterns along them.
#include "game/levels/LevelRoad.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/QuaternionMath.h"

namespace Tolvane {

namespace {

// Lays a level's road by growing a spline one section at a time and handing each pattern's
// elements to a RoadPlacer. LayLevelRoad checks the level first, then drives Builder, which
// appends a curve before placing the pattern on it. A running health estimate goes along with the
// road and sets the character height given for the sections after the start pattern.
// BuildLevelRoad plugs in RoadRecorder, which turns the calls into the lists of a LevelRoad.
constexpr float kSin15 = 0.25881904f;
constexpr float kStartStraight = 20.0f;
// LayPattern skips types above this one, so an element type added after it in the enum is not
// placed until this constant moves.
constexpr int32_t kLastElementType = static_cast<int32_t>(ElementType::MovingColoredUnit);

// Moving units are crowd units too: the expected size counts them as the static ones.
bool IsUnit(ElementType type) { return type == ElementType::ColoredUnit || type == ElementType::MovingColoredUnit; }

// Patterns are matched by address, so an equal copy is not found. index is written on a hit only;
// a caller's value survives a miss.
bool Contains(const PatternList& list, const LevelDesign* pattern, size_t* index = nullptr) {
    for (size_t k = 0; k < list.size(); ++k)
        if (list[k].get() == pattern) {
            if (index) *index = k;
            return true;
        }
    return false;
}

class Builder {
public:
    Builder(BezierSpline& spline, const LevelRoadSettings& settings, RoadPlacer& placer)
        : m_spline(spline), m_settings(settings), m_placer(placer) {}

    // Appends a section and places pattern on it.
    void Section(const LevelDesign& pattern, LevelInfo::RoadShape shape, float angle, float playerHeight, bool spacer) {
        // The section begins where the previous one ended. The curve has to be appended before
        // AddPattern, which reads the new total length as the road's end.
        const float start = m_lastDist;
        GenerateNextSpline(m_spline, pattern.lenght, shape, angle);
        AddPattern(start, pattern, playerHeight);
        // The end is read back from the spline because a curve's length can differ from
        // pattern.lenght: a turn of angle 0 comes out 1.2 times as long.
        m_lastDist = m_spline.TotalLength();
        m_placer.SectionLaid({pattern.name, start, m_lastDist, spacer});
    }

    float PlayerHeight(float health) const { return health * m_settings.healthToScaleRatio * 1.82f; }
    float& lastDist() { return m_lastDist; }

private:
    void AddPattern(float dist, const LevelDesign& pattern, float playerHeight) {
        LayPattern(pattern, dist, playerHeight, m_spline.TotalLength(), m_placer);
    }

    BezierSpline& m_spline;
    const LevelRoadSettings& m_settings;
    RoadPlacer& m_placer;
    float m_lastDist = 0.0f;
};

// Records the road as plain geometry and element records.
class RoadRecorder final : public RoadPlacer {
public:
    RoadRecorder(BezierSpline& spline, LevelRoad& road) : m_spline(spline), m_road(road) {}

    void StartBorderWall(float dist, float lenght, float height, float width, float position) override {
        AddBorderWall(dist, lenght, height, width, position);
    }
    void BeginPattern(const LevelDesign& pattern, float /*dist*/) override { m_pattern = pattern.name; }
    void PlaceElement(LevelDesign::Element& e, float d, float playerHeight) override {
        switch (e.type) {
            case ElementType::Wall: {
                auto wall = std::make_unique<Wall>("Wall");
                wall->Configure(d, e.lenght, e.height, e.width, e.positionX, m_spline);
                m_road.walls.push_back(std::move(wall));
                break;
            }
            case ElementType::BorderWall: AddBorderWall(d, e.lenght, e.height, e.width, e.positionX); break;
            case ElementType::Slope: {
                auto slope = std::make_unique<Slope>("Slope");
                slope->Configure(d, e.lenght, e.height, e.width, e.positionX, m_spline);
                m_road.slopes.push_back(std::move(slope));
                break;
            }
            case ElementType::SpikeField: {
                auto field = std::make_unique<SpikeField>();
                field->Configure(d, e, m_spline);
                m_road.spikeFields.push_back(std::move(field));
                break;
            }
            case ElementType::Gem:
                // The comparison is strict: at a character height of 1.82 a gem at 1.5 is recorded
                // and one at 1.82 is left out.
                if (playerHeight > e.height) m_road.objects.push_back({e, d, playerHeight, m_pattern});
                break;
            default: m_road.objects.push_back({e, d, playerHeight, m_pattern}); break;
        }
    }
    void SectionLaid(const RoadSection& section) override { m_road.sections.push_back(section); }

private:
    void AddBorderWall(float dist, float lenght, float height, float width, float position) {
        auto wall = std::make_unique<Wall>("BorderWall");
        wall->Configure(dist, lenght, height, width, position, m_spline);
        m_road.borderWalls.push_back(std::move(wall));
    }

    BezierSpline& m_spline;
    LevelRoad& m_road;
    std::string m_pattern;
};

}  // namespace

// Every shape puts p1 ahead of Q along D, so the new curve leaves the joint in the direction the
// road arrived and no kink appears.
void GenerateNextSpline(BezierSpline& spline, float lenght, LevelInfo::RoadShape shape, float angle) {
    using engine::Vector3;
    const float L = lenght;
    const float end = spline.TotalLength();
    const Vector3 Q = spline.GetPointFromDist(end);
    const Vector3 D = spline.GetDirectionFromDist(end);
    const Vector3 M = Q + 0.6f * L * D;
    auto turned = [&](float degrees) { return engine::Quat::AngleAxis(degrees, engine::kVectorUp) * D; };
    Vector3 p1, p2, p3;
    switch (shape) {
        case LevelInfo::RoadShape::RampUP:
        case LevelInfo::RoadShape::RampDown: {
            const float sign = shape == LevelInfo::RoadShape::RampUP ? 1.0f : -1.0f;
            // At 30° and a lenght of 20 the rise is 0.5 × 20 = 10. R goes into both p2 and p3, so
            // the curve ends along D again and the next section does not inherit the slope.
            const Vector3 R = Vector3(0.0f, sign, 0.0f) * std::sin(glm::radians(angle)) * L;
            p1 = Q + D * (L / 3.0f);
            p2 = Q + D * (2.0f * L / 3.0f) + R;
            p3 = Q + D * L + R;
            break;
        }
        case LevelInfo::RoadShape::TurnRight:
        case LevelInfo::RoadShape::TurnLeft: {
            const Vector3 D2 = turned(shape == LevelInfo::RoadShape::TurnLeft ? -angle : angle);
            // M is the corner where the two directions cross. Heading +z from the origin with
            // lenght 30 and a right turn of 90°, p1 is (0, 0, 12), M (0, 0, 18), p2 (8, 0, 18) and
            // p3 (18, 0, 18), which leaves the road heading +x.
            p1 = Q + 0.4f * L * D;
            p2 = M + 0.26666668f * L * D2;
            p3 = M + 0.6f * L * D2;
            break;
        }
        case LevelInfo::RoadShape::RampUpTurn:
        case LevelInfo::RoadShape::RampDownTurn: {
            const float sign = shape == LevelInfo::RoadShape::RampUpTurn ? 1.0f : -1.0f;
            // The climb is fixed by kSin15, about 5.18 for a lenght of 20; angle only steers the
            // turn here, and its sign picks the side.
            const Vector3 R = Vector3(0.0f, sign, 0.0f) * L * kSin15;
            const Vector3 D2 = turned(angle);
            p1 = Q + 0.4f * L * D;
            p2 = M + 0.26666668f * L * D2 + R;
            p3 = M + 0.6f * L * D2 + R;
            break;
        }
        default:
            p1 = Q + D * (L / 3.0f);
            p2 = Q + D * (2.0f * L / 3.0f);
            p3 = Q + D * L;
            break;
    }
    spline.AddCurveAtEnd(p1, p2, p3, 0.0f);
}

void LayPattern(const LevelDesign& original, float dist, float playerHeight, float roadEnd, RoadPlacer& placer) {
    LevelDesign pattern = original;  // the catalogue's pattern is not changed, but for the brick-wall cap
    std::vector<size_t> borders;
    for (size_t k = 0; k < pattern.elements.size(); ++k)
        if (pattern.elements[k].type == ElementType::BorderWall) borders.push_back(k);
    if (borders.size() >= 2) {
        // The last two are taken by list order, not by distance. A wall starting at road distance
        // 105 with the road ending at 130 gets lenght 25 in place of its authored one.
        for (size_t k : {borders[borders.size() - 2], borders.back()}) {
            LevelDesign::Element clone = pattern.elements[k].Clone();
            clone.lenght = roadEnd - (clone.dist + dist);
            pattern.elements[k] = clone;
        }
    }
    placer.BeginPattern(pattern, dist);
    for (size_t k = 0; k < pattern.elements.size(); ++k) {
        LevelDesign::Element& e = pattern.elements[k];
        const auto type = static_cast<int32_t>(e.type);
        if (type < 0 || type > kLastElementType) continue;
        // The element is passed by reference, so a placer may change it; the write-back below must
        // follow this call to see the new value.
        placer.PlaceElement(e, dist + e.dist, playerHeight);
        // A brick wall's row cap goes back into the shared pattern, so later walls from it keep the cap.
        if (e.type == ElementType::BrickWall) original.elements[k].value = e.value;
    }
}

float BossHealthShare(int savedLevel) {
    // A boss at 0.91 of a perfect collection left no room for a run that misses crowds; the share starts
    // low and climbs slowly, with a harder level now and then, so later levels ask more.
    const int n = std::max(savedLevel, 0);
    // The ramp runs from 0.55 at 0 to 0.72 at 100 and stays there. Level 4 gets 0.5568 plus the
    // 0.05 step, 0.6068; the step returns at 9, 14 and so on.
    const float ramp = 0.55f + 0.17f * static_cast<float>(std::min(n, 100)) / 100.0f;
    return ramp + (n % 5 == 4 ? 0.05f : 0.0f);
}

// An estimate of 2000 at saved level 0 gives 2000 × 0.55 = 1100, or 753.5 on a bonus level.
float ExpectedBossHealth(float healthEstimate, bool bossLevel, int savedLevel) {
    return healthEstimate * (bossLevel ? 0.685f : 1.0f) * BossHealthShare(savedLevel);
}

LevelRoad BuildLevelRoad(BezierSpline& spline, const LevelCatalogue& catalogue, const LevelInfo& info,
                         const LevelRoadSettings& settings) {
    LevelRoad road;
    RoadRecorder recorder(spline, road);
    road.healthEstimate = LayLevelRoad(spline, catalogue, info, settings, recorder);
    return road;
}

float LayLevelRoad(BezierSpline& spline, const LevelCatalogue& catalogue, const LevelInfo& info,
                   const LevelRoadSettings& settings, RoadPlacer& placer) {
    const PatternRef& startPattern = info.bossLevel ? catalogue.startBossStar : catalogue.startColorChange;
    const char* startName = info.bossLevel ? "startBossStar" : "startColorChange";
    // These checks stand before the first append, so a level they refuse leaves the spline and the
    // placer untouched.
    if (!startPattern || !catalogue.smallEmptyPattern || !catalogue.largeEmptyPattern)
        throw std::out_of_range(std::string("BuildLevelRoad - the catalogue has no ") +
                                (!startPattern ? startName : "spacer patterns"));
    if (!info.bossLevel && startPattern->elements.size() < 3)
        throw std::out_of_range("BuildLevelRoad - start pattern \"" + startPattern->name + "\" has " +
                                std::to_string(startPattern->elements.size()) +
                                " elements; its colour gate must be the third");
    if (info.roadShapes.size() < info.patterns.size() || info.roadShapeAngles.size() < info.patterns.size())
        throw std::out_of_range("BuildLevelRoad - level \"" + info.name + "\" has " +
                                std::to_string(info.patterns.size()) + " patterns but " +
                                std::to_string(info.roadShapes.size()) + " road shapes and " +
                                std::to_string(info.roadShapeAngles.size()) + " angles");
    for (const PatternRef& p : info.patterns)
        if (!p) throw std::out_of_range("BuildLevelRoad - level \"" + info.name + "\" has an empty pattern entry");

    Builder b(spline, settings, placer);
    // Start area: the border walls beside the start straight.
    placer.StartBorderWall(0.0f, kStartStraight, 0.5f, 0.5f, -3.25f);
    placer.StartBorderWall(0.0f, kStartStraight, 0.5f, 0.5f, 3.25f);
    // The spline already holds this straight, so the first section starts at 20 instead of 0.
    b.lastDist() = kStartStraight;

    LevelDesign start = *startPattern;
    if (!info.bossLevel) start.elements[2].colorIndex = info.startColorIndex;
    b.Section(start, LevelInfo::RoadShape::Straight, 0.0f, 1.0f, false);

    float health = settings.baseLife;
    int32_t slot = info.startColorIndex;
    for (size_t i = 0; i < info.patterns.size(); ++i) {
        const LevelDesign& pattern = *info.patterns[i];
        const LevelDesign& spacer = pattern.haveLongSpace ? *catalogue.largeEmptyPattern : *catalogue.smallEmptyPattern;
        // The authored shape bends the spacer; the pattern after it is laid straight. Both get the
        // height from the health before this pattern's own units are added.
        b.Section(spacer, info.roadShapes[i], static_cast<float>(info.roadShapeAngles[i]), b.PlayerHeight(health), true);
        size_t gate = 0;
        // The gate's place in colorChangePatterns is the new colour slot, the third entry giving
        // 2. It is set before the count, so units in the gate's own pattern are matched against
        // the new colour.
        if (Contains(catalogue.colorChangePatterns, &pattern, &gate)) slot = static_cast<int32_t>(gate);
        b.Section(pattern, LevelInfo::RoadShape::Straight, 0.0f, b.PlayerHeight(health), false);
        const auto units = std::count_if(pattern.elements.begin(), pattern.elements.end(), [&](const auto& e) {
            return IsUnit(e.type) && (info.bossLevel || e.colorIndex == slot);
        });
        // Ten matching units at the default 60 lift 1000 to 1600, and the height for the next
        // section from 1.82 to 2.912.
        health += settings.baseUnitValue * static_cast<float>(units);
        if (Contains(catalogue.wallPatterns, &pattern)) health -= 1000.0f * settings.wallHitHealthLostRatio;
    }
    b.Section(*catalogue.smallEmptyPattern, LevelInfo::RoadShape::Straight, 0.0f, b.PlayerHeight(health), true);
    return health;
}

}  // namespace Tolvane
