// The preview command: argument parsing, the level choice and road laying through the game's own rules, and
// the SVG map drawn from the laid road (furniture from its frames, elements at their road distances).
#include "apps/sim/PreviewCommand.h"
#include "apps/sim/ParseNumber.h"
#include "apps/sim/PreviewCommandSvg.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/core/Random.h"
#include "engine/platform/AtomicFile.h"
#include "game/core/GameConfig.h"
#include "game/levels/LevelCatalogueLoader.h"
#include "game/levels/LevelEnumNames.h"
#include "game/levels/LevelRoad.h"
#include "game/levels/LevelSelector.h"
#include "game/objects/MovingColoredUnit.h"

#ifndef TOLVANE_CONTENT_DIR
// Fallback for builds that do not define the folder themselves. It is relative, so it resolves
// against the working directory. A build that defines it must give a quoted string literal,
// because kUsage joins it to its neighbours by literal concatenation.
#define TOLVANE_CONTENT_DIR "content"
#endif

namespace Tolvane::Sim {

namespace {

// Printed on the output stream for --help and on the error stream, after the problem, by Usage().
// The defaults named here are plain text apart from the content folder, so a changed default in
// Options has to be changed here as well.
constexpr const char* kUsage =
    "usage: tolvane-sim preview --index N --svg FILE [--progression P] [--seed S] [--content DIR]\n"
    "  --index N        saved level index (0 is the first level)\n"
    "  --svg FILE       where to write the map\n"
    "  --progression P  saved index of the next hand-made level (default 0)\n"
    "  --seed S         seed of the random source, 0 to 4294967295 (default 0)\n"
    "  --content DIR    content folder holding data/ (default " TOLVANE_CONTENT_DIR ")\n";

// Holds the parsed arguments, with the defaults for those left out. An empty svg path means that
// --svg was not given, but index 0 is a valid level, so RunPreviewCommand tracks the presence of
// --index in a separate flag.
struct Options {
    int32_t index = 0;
    int32_t progression = 0;
    uint32_t seed = 0;
    std::filesystem::path svg;
    std::filesystem::path content = TOLVANE_CONTENT_DIR;
};

// Returns the exit code for a wrong argument, so that a caller can report and leave in one
// statement: return Usage(err, ...).
int Usage(std::ostream& err, const std::string& problem) {
    err << "tolvane-sim preview: " << problem << "\n" << kUsage;
    return 2;
}

// --- drawing -------------------------------------------------------------------------------------------

using namespace Map;

// The drawing functions and DrawLegend share these fills, so a change here keeps the map and its
// legend in step. Most outline colours are written out where they are used.
constexpr const char* kAsphalt = "#5d6068";
constexpr const char* kLaneWall = "#fa8c38";
constexpr const char* kBorderWall = "#d9d9e6";
constexpr const char* kSlope = "#5cadfa";
// Used for the outline of a spike field. The stripes inside it come from the hatch pattern in
// DrawLevel, which spells out the same colour, so change both together.
constexpr const char* kSpike = "#7a1a20";
constexpr const char* kBlock = "#b4c3dc";
constexpr const char* kGem = "#59f2d9";
constexpr const char* kStar = "#ffe633";
constexpr const char* kTrap = "#bf1f29";
constexpr const char* kBrick = "#db7340";
constexpr const char* kArena = "#db4d5c";

// Strip returns the left edge from start to end and then the right edge back again, so joining the
// points in order and closing the path gives the outline of the whole road.
void DrawRoad(SvgMap& svg, float total) {
    std::string d;
    for (const Point2& p : svg.Strip(0.0f, total, -kRoadHalfWidth, kRoadHalfWidth)) {
        d += (d.empty() ? "M" : " L") + Num(p.x) + "," + Num(p.y);
    }
    svg.text() += "<path id=\"road\" d=\"" + d + " Z\" fill=\"" + kAsphalt + "\"/>\n";
    // The kerb is a stroke centred on its line, so the line lies half a kerb width inside the road
    // edge: 3.0 - 0.175 = 2.825. The outer side of the stroke then meets the edge at 3.0, unless
    // the one-pixel minimum has widened it.
    const float kerbCentre = kRoadHalfWidth - kKerbWidth * 0.5f;
    const std::string width = Num(svg.Px(kKerbWidth, 1.0f));
    for (float side : {-kerbCentre, kerbCentre}) {
        std::vector<Point2> line;
        // One point per unit follows the curve. The exact end is added after the loop, so a road
        // of 10.4 units gets points at 0 to 10 and then at 10.4.
        for (float dist = 0.0f; dist < total; dist += 1.0f) line.push_back(svg.At(dist, side));
        line.push_back(svg.At(total, side));
        svg.Polyline(line, "class=\"kerb\" stroke=\"#f7f7f7\" stroke-width=\"" + width + "\"");
        // Red dashes over the solid white line make the striped kerb. A single dash value serves
        // as both dash and gap, so the stripes are one world unit long each, 8 pixels at the
        // largest scale.
        svg.Polyline(line, "stroke=\"#d93333\" stroke-width=\"" + width + "\" stroke-dasharray=\"" +
                               Num(svg.Px(1.0f)) + "\"");
    }
}

void DrawSections(SvgMap& svg, const LevelRoad& road) {
    for (const RoadSection& section : road.sections) {
        // Spacers get neither a boundary line nor a name, so the gap between two named sections
        // stays unmarked.
        if (section.spacer) continue;
        svg.Line(svg.At(section.startDist, -kRoadHalfWidth), svg.At(section.startDist, kRoadHalfWidth),
                 "stroke=\"#ffffff\" stroke-opacity=\"0.35\" stroke-dasharray=\"4 3\"");
        // Offset 5 puts the pattern name two units outside the road edge at 3, clear of the kerb.
        svg.Text(svg.At(section.startDist, 5.0f), section.pattern,
                 "class=\"section\" font-size=\"10\" fill=\"#555555\"");
    }
}

// Draws the pieces that have a laid extent along the road. DrawElements skips the matching element
// types, so they are not drawn twice. Later groups cover earlier ones: border walls, lane walls,
// slopes, spike fields.
void DrawFurniture(SvgMap& svg, const LevelRoad& road) {
    // Walls store their lateral centre and full width, so a wall at 1.0 with width 0.5 covers 0.75
    // to 1.25. Strip bends the band along the road.
    const auto wallStrip = [&](const Wall& w) {
        return svg.Strip(w.splineStartDist(), w.splineEndDist(), w.m_position - w.m_width * 0.5f,
                         w.m_position + w.m_width * 0.5f);
    };
    for (const auto& w : road.borderWalls) {
        svg.Polygon(wallStrip(*w), std::string("class=\"border-wall\" fill=\"") + kBorderWall +
                                       "\" stroke=\"#8c8c99\" stroke-width=\"0.5\"");
    }
    for (const auto& w : road.walls) {
        svg.Polygon(wallStrip(*w), std::string("class=\"wall\" fill=\"") + kLaneWall +
                                       "\" stroke=\"#7a3d10\" stroke-width=\"0.5\"");
    }
    // The fill is slightly transparent so that whatever lies under a slope still shows through.
    for (const auto& s : road.slopes) {
        svg.Polygon(svg.Strip(s->splineStartDist(), s->splineEndDist(), s->m_position - s->m_width * 0.5f,
                              s->m_position + s->m_width * 0.5f),
                    std::string("class=\"slope\" fill=\"") + kSlope +
                        "\" fill-opacity=\"0.8\" stroke=\"#1f5c99\" stroke-width=\"0.5\"");
        // The arrow points the way the slope climbs.
        const float mid = (s->splineStartDist() + s->splineEndDist()) * 0.5f;
        // Half the arrow's length is 30% of the slope, at most 1.5 units. A slope of 4 units gives
        // 1.2, an arrow of 2.4 units around the middle; from 5 units on, the arrow stays at 3.
        const float half = std::min(1.5f, (s->splineEndDist() - s->splineStartDist()) * 0.3f);
        // A normal slope climbs with the road distance, an inverted one towards the road's start.
        // The arrowhead sits on the second point of the line, so low has to be passed first.
        const float low = s->m_inverted ? mid + half : mid - half;
        const float high = s->m_inverted ? mid - half : mid + half;
        svg.Line(svg.At(low, s->m_position), svg.At(high, s->m_position),
                 "stroke=\"#1f5c99\" stroke-width=\"1.5\" marker-end=\"url(#arrow)\"");
    }
    // A spike field keeps its lateral centre in m_positionX, where walls and slopes use
    // m_position. The hatch fill refers to the pattern that DrawLevel defines by id.
    for (const auto& f : road.spikeFields) {
        svg.Polygon(svg.Strip(f->splineStartDist(), f->splineEndDist(), f->m_positionX - f->m_width * 0.5f,
                              f->m_positionX + f->m_width * 0.5f),
                    std::string("class=\"spike-field\" fill=\"url(#hatch)\" stroke=\"") + kSpike +
                        "\" stroke-width=\"1\"");
    }
}

// Marks one trap at its road distance. The sizes are in world units with a pixel minimum, so that
// traps stay visible on a long road drawn at a small scale. A Star with equal radii is a plain
// polygon.
void DrawTrap(SvgMap& svg, const LevelDesign::Element& e, float dist) {
    const Point2 c = svg.At(dist, e.positionX);
    const std::string look = std::string("fill=\"") + kTrap + "\" stroke=\"#400a0d\" stroke-width=\"0.75\"";
    switch (e.type) {
        case ElementType::SawTrap:
            // The two minimums keep the 4:3 ratio of the radii, so both take effect at the same
            // scale and the teeth keep their shape however small the saw becomes.
            svg.Polygon(SvgMap::Star(c, 10, svg.Px(1.2f, 4.0f), svg.Px(0.9f, 3.0f)), "class=\"trap saw\" " + look);
            break;
        case ElementType::PendulumTrap:
            // The dashed line shows a swing of two units to either side of the trap's position,
            // and the hexagon marks its centre.
            svg.Line(svg.At(dist, e.positionX - 2.0f), svg.At(dist, e.positionX + 2.0f),
                     "class=\"trap pendulum\" stroke=\"#d0d4da\" stroke-width=\"1.5\" stroke-dasharray=\"2 2\"");
            svg.Polygon(SvgMap::Star(c, 6, svg.Px(0.6f, 3.0f), svg.Px(0.6f, 3.0f)), look);
            break;
        case ElementType::RotatingTrap:
            // The bar is as long as the road is wide but is centred on the trap, so a trap placed
            // off the middle reaches past one edge of the road.
            svg.Line(svg.At(dist, e.positionX - kRoadHalfWidth), svg.At(dist, e.positionX + kRoadHalfWidth),
                     std::string("class=\"trap rotating\" stroke=\"") + kTrap + "\" stroke-width=\"" +
                         Num(svg.Px(0.3f, 2.0f)) + "\"");
            // Star puts its first point at the top, which would make four points a diamond. The
            // turn of 0.785 radians, 45 degrees, makes it an upright square.
            svg.Polygon(SvgMap::Star(c, 4, svg.Px(0.45f, 3.0f), svg.Px(0.45f, 3.0f), 0.785f), look);
            break;
        default:  // a static trap
            svg.Polygon(SvgMap::Star(c, 4, svg.Px(0.7f, 3.0f), svg.Px(0.7f, 3.0f), 0.785f),
                        "class=\"trap static\" " + look);
            break;
    }
}

// A moving unit, ringed, with its walk towards the character as a dashed line (its sweep, if any) that ends
// in an arrowhead where a character running at the base speed meets it: the unit wakes when the character
// is the detection range away, and both close the gap.
void DrawMovingUnit(SvgMap& svg, const LevelDesign::Element& e, float dist, const std::string& colour) {
    // The speeds and the detection range come from default-constructed settings, not from the
    // content folder given on the command line.
    const GameSettings defaults;
    // A positive value is the unit's own speed; zero or a negative value selects the default
    // speed.
    const float speed = e.value > 0 ? static_cast<float>(e.value) : MovingColoredUnit::kDefaultSpeed;
    const float range = defaults.enemiesDetectionRange;
    // The two close the range together, so the unit covers the share speed / (base + speed) of it.
    // With a speed of 5, a base speed of 10 and a range of 30 it would walk 10. The cap at dist
    // keeps the path from running back past the road's start.
    const float walk = std::min(dist, speed * range / (defaults.normalBaseSpeed + speed));
    std::vector<Point2> path;
    // Steps of a quarter unit follow the sweep, and the last one is cut to end exactly at the
    // meeting point: a walk of 0.6 gives 0, 0.25, 0.5 and 0.6. The exit test comes after the push,
    // so even a walk of zero leaves one point.
    for (float w = 0.0f;; w += 0.25f) {
        const float walked = std::min(w, walk);
        path.push_back(svg.At(dist - walked, e.positionX + MovingUnitSweep(e.width, e.lenght, walked)));
        if (walked >= walk) break;
    }
    const std::string width = Num(svg.Px(0.12f, 1.0f));
    svg.Polyline(path, "class=\"unit-walk\" stroke=\"" + colour + "\" stroke-width=\"" + width +
                           "\" stroke-dasharray=\"3 2\"");
    // The arrowhead takes its direction from the last two points, so a unit that does not walk
    // gets none.
    if (path.size() >= 2) {
        const Point2 tip = path.back();
        const Point2 from = path[path.size() - 2];
        const float dx = tip.x - from.x, dy = tip.y - from.y;
        // The lower bound avoids a division by zero when the last two points fall on the same
        // spot.
        const float len = std::max(std::sqrt(dx * dx + dy * dy), 1e-3f);
        const float ux = dx / len, uy = dy / len;
        const float head = svg.Px(0.5f, 3.0f);
        // The triangle has its tip on the meeting point and its other corners one head length
        // back, 0.6 of that to either side. With a head of 4 pixels the base is 4.8 pixels wide.
        svg.Polygon({tip, {tip.x - ux * head - uy * head * 0.6f, tip.y - uy * head + ux * head * 0.6f},
                     {tip.x - ux * head + uy * head * 0.6f, tip.y - uy * head - ux * head * 0.6f}},
                    "class=\"unit-walk-end\" fill=\"" + colour + "\"");
    }
    // The circle comes after the path so that it covers the start of the dashed line. It sits on
    // the element's own position, without any sweep.
    const Point2 c = svg.At(dist, e.positionX);
    svg.text() += "<circle class=\"unit moving\" cx=\"" + Num(c.x) + "\" cy=\"" + Num(c.y) + "\" r=\"" +
                  Num(svg.Px(0.35f, 2.0f)) + "\" fill=\"" + colour +
                  "\" stroke=\"#ffffff\" stroke-width=\"1.25\"/>\n";
}

// Draws the placed elements in list order, so where two overlap the later one is on top. Positions
// along the road come from the placement, lateral positions from the element itself.
void DrawElements(SvgMap& svg, const LevelRoad& road, const LevelInfo& info) {
    const auto slotColour = [&](int32_t slot) {
        // The palette has a colour for slots 0 to 2. Other indices are pulled to the nearest slot,
        // -1 to 0 and 7 to 2, which keeps the lookup inside the array.
        return PresetHex(info.colorPalette[static_cast<size_t>(std::clamp(slot, 0, 2))]);
    };
    for (const PlacedElement& p : road.objects) {
        const LevelDesign::Element& e = p.element;
        switch (e.type) {
            case ElementType::ColoredUnit: {
                const Point2 c = svg.At(p.dist, e.positionX);
                svg.text() += "<circle class=\"unit\" cx=\"" + Num(c.x) + "\" cy=\"" + Num(c.y) + "\" r=\"" +
                              Num(svg.Px(0.35f, 2.0f)) + "\" fill=\"" + slotColour(e.colorIndex) +
                              "\" stroke=\"#222222\" stroke-width=\"0.5\"/>\n";
                break;
            }
            case ElementType::MovingColoredUnit: DrawMovingUnit(svg, e, p.dist, slotColour(e.colorIndex)); break;
            case ElementType::ColorChangeArea:
                // The band is 0.6 units deep and reaches 0.3 past both road edges, so a gate
                // stands out from the marks that stay within the road.
                svg.Polygon(svg.Strip(p.dist - 0.3f, p.dist + 0.3f, -kRoadHalfWidth - 0.3f, kRoadHalfWidth + 0.3f),
                            std::string("class=\"gate\" fill=\"") + slotColour(e.colorIndex) +
                                "\" fill-opacity=\"0.85\" stroke=\"#222222\" stroke-width=\"0.75\"");
                break;
            case ElementType::BlockLine: {
                // A line without heights counts as one block here to avoid dividing by zero; the
                // loop below then draws nothing.
                const size_t n = std::max<size_t>(e.blockHeights.size(), 1);
                const float w = 2.0f * kRoadHalfWidth / static_cast<float>(n);
                for (size_t k = 0; k < e.blockHeights.size(); ++k) {
                    // The road is split evenly: four heights give blocks 1.5 wide, and block 1
                    // starts at -1.5. Trimming 5% from both sides makes it cover -1.425 to -0.075
                    // and leaves a gap to its neighbours.
                    const float left = -kRoadHalfWidth + w * static_cast<float>(k);
                    svg.Polygon(svg.Strip(p.dist - 0.45f, p.dist + 0.45f, left + 0.05f * w, left + 0.95f * w),
                                std::string("class=\"block\" fill=\"") + kBlock +
                                    "\" stroke=\"#2e3a4d\" stroke-width=\"0.5\"");
                }
                // The heights go beside the road, left to right: inside the blocks they would not fit.
                std::string heights;
                // Num drops trailing zeros, so heights 1 and 2.5 read "1 / 2.5".
                for (float h : e.blockHeights) heights += (heights.empty() ? "" : " / ") + Num(h);
                svg.Text(svg.At(p.dist, kRoadHalfWidth + 1.0f), heights,
                         "class=\"block-heights\" font-size=\"10\" fill=\"#2e3a4d\"");
                break;
            }
            case ElementType::Gem: {
                // The game only places a gem the expected character can reach.
                const bool placed = p.playerHeight > e.height;
                const Point2 c = svg.At(p.dist, e.positionX);
                // A gem that will be missing in play is kept on the map as a dashed outline, so
                // that a designer notices it. The comparison is strict: a gem exactly as high as
                // the expected character counts as out of reach.
                svg.Polygon(SvgMap::Star(c, 4, svg.Px(0.45f, 3.0f), svg.Px(0.45f, 3.0f)),
                            placed ? std::string("class=\"gem\" fill=\"") + kGem +
                                         "\" stroke=\"#127a6b\" stroke-width=\"0.75\""
                                   : std::string("class=\"gem unreachable\" fill=\"none\" stroke=\"") + kGem +
                                         "\" stroke-width=\"0.75\" stroke-dasharray=\"1.5 1\"");
                break;
            }
            case ElementType::StarPickup:
                svg.Polygon(SvgMap::Star(svg.At(p.dist, e.positionX), 5, svg.Px(0.6f, 4.0f), svg.Px(0.25f, 1.7f)),
                            std::string("class=\"star\" fill=\"") + kStar + "\" stroke=\"#806600\" stroke-width=\"0.5\"");
                break;
            case ElementType::SawTrap:
            case ElementType::PendulumTrap:
            case ElementType::RotatingTrap:
            case ElementType::StaticTrap: DrawTrap(svg, e, p.dist); break;
            case ElementType::BrickWall:
                // The wall blocks the full width, so its lateral position is not used. The
                // element's value is its number of rows, written beside the road.
                svg.Polygon(svg.Strip(p.dist - 0.3f, p.dist + 0.3f, -kRoadHalfWidth, kRoadHalfWidth),
                            std::string("class=\"brick-wall\" fill=\"") + kBrick +
                                "\" stroke=\"#5c2a12\" stroke-width=\"0.75\"");
                svg.Text(svg.At(p.dist, kRoadHalfWidth + 1.0f), std::to_string(e.value) + " rows",
                         "class=\"brick-rows\" font-size=\"10\" fill=\"#5c2a12\"");
                break;
            default: break;  // road furniture, drawn from the laid geometry
        }
    }
}

// The small tolerance lets a road that falls short of a multiple by rounding keep its last mark: a
// length of 149.9995 still gets one at 150.
void DrawTicks(SvgMap& svg, float total) {
    for (float d = 0.0f; d <= total + 1e-3f; d += kTickEvery) {
        svg.Line(svg.At(d, -kRoadHalfWidth), svg.At(d, -kRoadHalfWidth - 1.8f),
                 "class=\"tick\" stroke=\"#222222\" stroke-width=\"1\"");
        // The label ends just beyond the outer end of the tick. The shift of 3.5 pixels lowers the
        // text baseline so that the digits are centred on the tick.
        Point2 label = svg.At(d, -kRoadHalfWidth - 2.2f);
        label.y += 3.5f;
        svg.Text(label, Num(d), "class=\"distance\" font-size=\"11\" text-anchor=\"end\" fill=\"#222222\"");
    }
}

// The centre lies one arena radius past the road's end, so at normal scales the circle touches the
// end of the road. A polygon with 48 corners stands in for the circle, and boss levels differ in
// the caption alone.
void DrawArena(SvgMap& svg, const MapProjection& map, bool bossLevel) {
    const Point2 c = map.ToSvg(map.arenaCentre());
    const float r = svg.Px(kArenaRadius, 6.0f);
    svg.Polygon(SvgMap::Star(c, 48, r, r), std::string("class=\"arena\" fill=\"") + kArena +
                                               "\" fill-opacity=\"0.85\" stroke=\"#6b1f28\" stroke-width=\"1\"");
    svg.Text({c.x, c.y + 4.0f}, bossLevel ? "big boss arena" : "boss arena",
             "font-size=\"12\" text-anchor=\"middle\" fill=\"#ffffff\"");
}

// Fills the header band above the map. Positions here are page pixels, not road distances, so the
// legend keeps its size whatever the scale of the map.
void DrawLegend(SvgMap& svg, const LevelInfo& info, float total, float healthEstimate,
                const std::string& source) {
    const std::string name = info.name.empty() ? std::string("generated level") : info.name;
    svg.Text({kMargin, 36.0f}, name, "class=\"title\" font-size=\"24\" font-weight=\"bold\" fill=\"#222222\"");
    svg.Text({kMargin, 58.0f},
             source + ", road " + Num(total) + " units, expected health at the end " + Num(healthEstimate) +
                 ", marks every " + Num(kTickEvery) + " units",
             "font-size=\"12\" fill=\"#444444\"");

    // The swatch is finished SVG markup and goes into the page as it is, while the label passes
    // through Text, which escapes it.
    struct Entry {
        std::string label;
        std::string swatch;  // drawn at the origin, translated into place
    };
    // Left open on purpose: each entry that uses it appends its own fill and closes the element.
    const std::string box = "<rect x=\"-8\" y=\"-5\" width=\"16\" height=\"10\" ";
    std::string units;
    for (size_t s = 0; s < 3; ++s) {
        // The cast to int keeps the sum signed, giving centres at -8, 0 and 8. With a radius of
        // 3.5 the three dots stay one pixel apart.
        units += "<ellipse cx=\"" + std::to_string(-8 + 8 * static_cast<int>(s)) + "\" cy=\"0\" rx=\"3.5\" ry=\"3.5\" fill=\"" +
                 PresetHex(info.colorPalette[s]) + "\" stroke=\"#222222\" stroke-width=\"0.5\"/>";
    }
    std::string palette;
    for (size_t s = 0; s < 3; ++s) palette += (s ? ", " : "") + std::string(ToString(info.colorPalette[s]));
    // The swatches are small copies of the shapes drawn above, not calls to the same code, so a
    // new or changed element style needs its entry here updated too.
    const std::vector<Entry> entries = {
        {"road and kerbs", box + "fill=\"" + kAsphalt + "\" stroke=\"#d93333\" stroke-width=\"2\"/>"},
        {"lane wall", box + "fill=\"" + kLaneWall + "\"/>"},
        {"border wall", box + "fill=\"" + kBorderWall + "\" stroke=\"#8c8c99\"/>"},
        {"slope (arrow climbs)", box + "fill=\"" + kSlope + "\"/>"},
        {"spike field", box + "fill=\"url(#hatch)\" stroke=\"" + kSpike + "\"/>"},
        {"block line (block heights)", box + "fill=\"" + kBlock + "\"/>"},
        {"units: " + palette, units},
        {"moving unit (walk to meeting)", "<line x1=\"-8\" y1=\"0\" x2=\"4\" y2=\"0\" stroke=\"" +
                                               std::string(PresetHex(info.colorPalette[0])) +
                                               "\" stroke-width=\"1.5\" stroke-dasharray=\"3 2\"/><ellipse cx=\"6\" "
                                               "cy=\"0\" rx=\"3.5\" ry=\"3.5\" fill=\"" +
                                               PresetHex(info.colorPalette[0]) + "\" stroke=\"#ffffff\"/>"},
        {"colour gate", "<rect x=\"-8\" y=\"-2\" width=\"16\" height=\"4\" fill=\"" +
                            std::string(PresetHex(info.colorPalette[0])) + "\" stroke=\"#222222\"/>"},
        {"gem", "<polygon points=\"0,-5 5,0 0,5 -5,0\" fill=\"" + std::string(kGem) + "\" stroke=\"#127a6b\"/>"},
        {"gem out of reach (not placed)", "<polygon points=\"0,-5 5,0 0,5 -5,0\" fill=\"none\" stroke=\"" +
                                              std::string(kGem) + "\" stroke-dasharray=\"1.5 1\"/>"},
        {"star", "<polygon points=\"" + SvgMap::PointList(SvgMap::Star({0, 0}, 5, 6.0f, 2.5f)) + "\" fill=\"" +
                     kStar + "\"/>"},
        {"saw trap", "<polygon points=\"" + SvgMap::PointList(SvgMap::Star({0, 0}, 10, 6.0f, 4.5f)) +
                         "\" fill=\"" + kTrap + "\"/>"},
        {"pendulum trap (swing)", "<line x1=\"-8\" y1=\"0\" x2=\"8\" y2=\"0\" stroke=\"#8c949e\" stroke-width=\"1.5\" "
                                  "stroke-dasharray=\"2 2\"/><rect x=\"-3\" y=\"-3\" width=\"6\" height=\"6\" fill=\"" +
                                      std::string(kTrap) + "\"/>"},
        {"rotating trap", "<line x1=\"-8\" y1=\"0\" x2=\"8\" y2=\"0\" stroke=\"" + std::string(kTrap) +
                              "\" stroke-width=\"2\"/>"},
        {"static trap", "<rect x=\"-4\" y=\"-4\" width=\"8\" height=\"8\" fill=\"" + std::string(kTrap) + "\"/>"},
        {"brick wall (rows)", "<rect x=\"-8\" y=\"-2\" width=\"16\" height=\"4\" fill=\"" + std::string(kBrick) + "\"/>"},
        {"boss arena", "<rect x=\"-8\" y=\"-5\" width=\"16\" height=\"10\" rx=\"5\" fill=\"" + std::string(kArena) +
                           "\"/>"},
        {"distance mark", "<line x1=\"0\" y1=\"-5\" x2=\"0\" y2=\"5\" stroke=\"#222222\"/>"},
    };
    // Seven rows put the last one at 90 + 6 * 22 = 222, just inside the header height of 230.
    // Three columns hold 21 entries; a further one would open a fourth column at the right edge of
    // the page.
    constexpr int kRows = 7;
    const float columnWidth = (kCanvasWidth - 2.0f * kMargin) / 3.0f;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Entries fill a column from top to bottom before moving right. Entry 9 goes to column 1,
        // row 2: x = 52 + 273.33 and y = 90 + 44 = 134.
        const float x = kMargin + 12.0f + columnWidth * static_cast<float>(i / kRows);
        const float y = 90.0f + 22.0f * static_cast<float>(i % kRows);
        svg.text() += "<g class=\"legend\" transform=\"translate(" + Num(x) + "," + Num(y) + ")\">" +
                      entries[i].swatch + "</g>\n";
        svg.Text({x + 18.0f, y + 4.0f}, entries[i].label, "font-size=\"12\" fill=\"#222222\"");
    }
}

// Builds the complete document in memory. SVG paints in document order, so the order of the calls
// below decides what covers what.
std::string DrawLevel(const BezierSpline& spline, const LevelRoad& road, const LevelInfo& info,
                      const std::string& source) {
    const float total = spline.TotalLength();
    const MapProjection map(spline, total);
    // The canvas keeps references to the spline and the projection, so both have to outlive it.
    SvgMap svg(spline, map);
    // An alias of the canvas's own buffer: markup appended here and shapes drawn through svg end
    // up in one text, in the order of the calls.
    std::string& out = svg.text();
    // An XML declaration has to be the very first thing in the document, so nothing may be
    // appended before it.
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The viewBox repeats the page size, which makes one drawing unit one pixel; the sizes from Px
    // rely on that.
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(kCanvasWidth) + "\" height=\"" +
           Num(map.canvasHeight()) + "\" viewBox=\"0 0 " + Num(kCanvasWidth) + " " + Num(map.canvasHeight()) +
           "\" font-family=\"sans-serif\">\n";
    // DrawFurniture and DrawLegend refer to these by id, so renaming one means changing its users.
    // The automatic orientation turns the arrowhead along the line it ends.
    out += "<defs>\n"
           "<pattern id=\"hatch\" width=\"5\" height=\"5\" patternUnits=\"userSpaceOnUse\" "
           "patternTransform=\"rotate(45)\"><rect width=\"5\" height=\"5\" fill=\"#f0a070\"/>"
           "<line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"5\" stroke=\"#7a1a20\" stroke-width=\"2\"/></pattern>\n"
           "<marker id=\"arrow\" viewBox=\"0 0 10 10\" refX=\"5\" refY=\"5\" markerWidth=\"5\" markerHeight=\"5\" "
           "orient=\"auto\"><path d=\"M0,0 L10,5 L0,10 Z\" fill=\"#1f5c99\"/></marker>\n"
           "</defs>\n";
    out += "<rect width=\"" + Num(kCanvasWidth) + "\" height=\"" + Num(map.canvasHeight()) + "\" fill=\"#eef2e6\"/>\n";
    // The road goes first because it is opaque and would hide the rest. Elements follow the
    // furniture so that units and pickups stay visible on slopes.
    DrawRoad(svg, total);
    DrawSections(svg, road);
    DrawFurniture(svg, road);
    DrawElements(svg, road, info);
    DrawTicks(svg, total);
    DrawArena(svg, map, info.bossLevel);
    DrawLegend(svg, info, total, road.healthEstimate, source);
    out += "</svg>\n";
    // out is a reference, so a plain return would copy the whole document. The move takes the
    // buffer from the canvas, which is about to be destroyed.
    return std::move(out);
}

// Gives the subtitle's first words. Levels from the two lists are named with their index, so a
// designer can find the entry to edit; the debug and generated ones have no index worth showing.
std::string DescribeSource(const LevelSlot& slot) {
    switch (slot.origin) {
        case LevelOrigin::LevelInfos: return "levelInfos " + std::to_string(slot.index);
        case LevelOrigin::BossLevelInfos: return "bossLevelInfos " + std::to_string(slot.index);
        case LevelOrigin::DebugLevel: return "debug level";
        case LevelOrigin::Generated: return slot.bonus ? "generated bonus level" : "generated level";
    }
    return "?";
}

}  // namespace

// Works in strict order: arguments, catalogue, level choice, road, drawing, file. Each step
// returns on failure, so the file is not touched until the whole map exists.
int RunPreviewCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    bool haveIndex = false;
    size_t i = (!args.empty() && args[0] == "preview") ? 1 : 0;
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Arguments are handled from left to right, so an earlier mistake is reported before help
        // is reached, and a --help straight after an option such as --svg is taken as that
        // option's value.
        if (arg == "--help" || arg == "-h") {
            out << kUsage;
            return 0;
        }
        // Apart from help, every known option takes a value. Unknown names are rejected first, so
        // a mistyped last argument is reported as unknown and not as lacking a value.
        const bool takesValue = arg == "--index" || arg == "--svg" || arg == "--progression" || arg == "--seed" ||
                                arg == "--content";
        if (!takesValue) return Usage(err, "unknown argument \"" + arg + "\"");
        if (i + 1 >= args.size()) return Usage(err, arg + " needs a value");
        // Advancing i here consumes the value, so the loop does not read it as the next option. A
        // repeated option overwrites the earlier value.
        const std::string& value = args[++i];
        if (arg == "--index" || arg == "--progression") {
            const auto n = ParseWholeNumber<int32_t>(value, 0);
            if (!n) return Usage(err, arg + " needs a whole number of at least 0, not \"" + value + "\"");
            (arg == "--index" ? options.index : options.progression) = *n;
            // Once set, the flag stays set, and --progression alone does not set it.
            haveIndex = haveIndex || arg == "--index";
        } else if (arg == "--seed") {
            const auto n = ParseWholeNumber<uint32_t>(value, 0u);
            if (!n) return Usage(err, "--seed needs a whole number from 0 to 4294967295, not \"" + value + "\"");
            options.seed = *n;
        } else if (arg == "--svg") {
            if (value.empty()) return Usage(err, "--svg needs a file name");
            options.svg = value;
        } else {
            // The folder is not checked here; a wrong one shows up when the catalogue is loaded.
            options.content = value;
        }
    }
    if (!haveIndex) return Usage(err, "--index is required");
    if (options.svg.empty()) return Usage(err, "--svg is required");

    const LevelCatalogueLoad load = LoadLevelCatalogue(options.content / "data");
    // All the messages are printed, not just the first, so that broken content can be mended in
    // one go.
    if (!load.ok()) {
        err << "tolvane-sim preview: the level catalogue in " << (options.content / "data").string()
            << " is broken:\n";
        for (const std::string& message : load.errors) err << "  " << message << "\n";
        return 1;
    }
    // A reference into load, valid once ok() has been checked and for as long as load lives.
    const LevelCatalogue& catalogue = *load.catalogue;

    // The configuration forces the debug level mode off at start-up, so the preview shows what players get.
    engine::Random::InitState(options.seed);
    LevelSelector selector;
    // The slot serves the subtitle alone; the level itself comes from ChooseLevel. Both must get
    // the same index and progression, or the subtitle would describe another level.
    const LevelSlot slot = ResolveLevelSlot(catalogue, options.index, options.progression, false, false, false);
    const std::shared_ptr<LevelInfo> level = selector.ChooseLevel(catalogue, options.index, options.progression, false);

    // BuildLevelRoad lays the road into this spline, and the drawing and the summary then read its
    // length and frames, so the same object has to be passed on.
    BezierSpline spline;
    spline.Reset(20.0f);
    LevelRoad road;
    // An out_of_range from the laying is reported as a level that cannot be laid. Other exceptions
    // pass through to the caller.
    try {
        road = BuildLevelRoad(spline, catalogue, *level);
    } catch (const std::out_of_range& e) {
        err << "tolvane-sim preview: level " << options.index << " cannot be laid: " << e.what() << "\n";
        return 1;
    }

    const std::string svg = DrawLevel(spline, road, *level, DescribeSource(slot));
    std::string problem;
    if (!engine::WriteFileAtomically(options.svg, svg, &problem)) {
        err << "tolvane-sim preview: cannot write " << options.svg.string() << ": " << problem << "\n";
        return 1;
    }
    // The two kinds are counted apart, so the number of coloured units in the summary does not
    // include the moving ones.
    size_t units = 0;
    size_t moving = 0;
    for (const PlacedElement& p : road.objects) {
        units += p.element.type == ElementType::ColoredUnit ? 1 : 0;
        moving += p.element.type == ElementType::MovingColoredUnit ? 1 : 0;
    }
    out << "wrote " << options.svg.string() << ": " << (level->name.empty() ? "generated level" : level->name)
        << ", road " << Num(spline.TotalLength()) << " units long, " << units << " coloured units, " << moving
        << " moving\n";
    return 0;
}

}  // namespace Tolvane::Sim
