// BalanceChartSvg: plain SVG shapes and text, no script, so any browser or image viewer shows it.
#include "apps/sim/BalanceChart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

namespace Tolvane::Sim {

namespace {

// Builds the whole chart as one growing SVG string: title and legend first, then three panels
// stacked below each other for first-try rate, tries and coins per win. Each Panel maps level
// indices and values to pixels and appends its shapes to that shared string. SVG paints in
// document order, so shading and grid lines are written before the data that lies over them.
// PerLevel turns one skill's figures into points with optional values, and Panel::Line leaves a
// gap where a value is absent.
constexpr double kWidth = 960.0;
constexpr double kLeft = 80.0;
constexpr double kRight = 30.0;
constexpr double kTop = 96.0;
constexpr double kPanelHeight = 200.0;
constexpr double kPanelGap = 64.0;
constexpr double kPlotWidth = kWidth - kLeft - kRight;

// Gives coordinates, widths and opacities one decimal, so differences smaller than that are lost
// in the output.
std::string N(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Works through the input one character at a time, so the ampersand of a replacement is not
// escaped again. The result fits both element text and double-quoted attributes.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// 1, 10, 100, 1K, 10K ... for the log axis's decades.
std::string DecadeLabel(int exponent) {
    static constexpr std::array<const char*, 6> kSuffixes = {"", "K", "M", "G", "T", "P"};
    // Six suffixes cover exponents 0 to 17; beyond them, and below zero, where the remainder and
    // index would be negative, the plain form is used.
    if (exponent < 0 || exponent >= 18) return "1e" + std::to_string(exponent);
    // The remainder gives the zeros and the quotient the suffix: exponent 4 has one zero and
    // suffix 1, giving 10K.
    std::string digits = "1" + std::string(static_cast<size_t>(exponent % 3), '0');
    return digits + kSuffixes[static_cast<size_t>(exponent / 3)];
}

// Holds a reference to the caller's string, which must outlive the panel; the order of the calls
// is the painting order.
class Panel {
public:
    // Panel index 1 starts at 96 + 264 = 360. At least one level and a value range above zero are
    // enforced because X and Y divide by them.
    Panel(std::string& svg, int index, int levels, double yMin, double yMax)
        : m_svg(svg), m_top(kTop + index * (kPanelHeight + kPanelGap)), m_levels(std::max(levels, 1)), m_yMin(yMin),
          m_yMax(yMax > yMin ? yMax : yMin + 1.0) {}

    // Centre of the level's slot, counted from 0: with 10 levels a slot is 85 wide, so index 0
    // lies at 122.5. Frame labels that same position 1.
    double X(int32_t levelIndex) const { return kLeft + (levelIndex + 0.5) / m_levels * kPlotWidth; }
    // SVG's y grows downwards, hence the 1 - t. Values outside the range land on the panel's edge
    // instead of running into its neighbour.
    double Y(double value) const {
        const double t = std::clamp((value - m_yMin) / (m_yMax - m_yMin), 0.0, 1.0);
        return m_top + kPanelHeight * (1.0 - t);
    }
    double top() const { return m_top; }
    double bottom() const { return m_top + kPanelHeight; }

    // The frame, the level axis with its ticks, the panel's title and its value axis's name.
    void Frame(const std::string& title, const std::string& yName) {
        m_svg += "<rect x=\"" + N(kLeft) + "\" y=\"" + N(m_top) + "\" width=\"" + N(kPlotWidth) + "\" height=\"" +
                 N(kPanelHeight) + "\" fill=\"none\" stroke=\"#888\"/>\n";
        m_svg += "<text x=\"" + N(kLeft) + "\" y=\"" + N(m_top - 8) + "\" font-weight=\"bold\">" + Escaped(title) + "</text>\n";
        m_svg += "<text transform=\"translate(" + N(22) + "," + N(m_top + kPanelHeight / 2) +
                 ") rotate(-90)\" text-anchor=\"middle\">" + Escaped(yName) + "</text>\n";
        // Takes the first step that leaves a quotient of at most 10: for 30 levels, 30 / 2 = 15 is
        // too many and 30 / 5 = 6 fits, so the step is 5.
        int step = 1;
        for (const int s : {1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500, 1000})
            if (m_levels / s <= 10) {
                step = s;
                break;
            }
        // The first advance is one shorter, so that the ticks after 1 fall on multiples of the
        // step: 1, 5, 10, 15.
        for (int number = 1; number <= m_levels; number += (number == 1 && step > 1 ? step - 1 : step)) {
            const double x = X(number - 1);
            m_svg += "<line x1=\"" + N(x) + "\" y1=\"" + N(bottom()) + "\" x2=\"" + N(x) + "\" y2=\"" + N(bottom() + 5) +
                     "\" stroke=\"#888\"/>\n";
            m_svg += "<text x=\"" + N(x) + "\" y=\"" + N(bottom() + 18) + "\" text-anchor=\"middle\">" +
                     std::to_string(number) + "</text>\n";
        }
        m_svg += "<text x=\"" + N(kLeft + kPlotWidth / 2) + "\" y=\"" + N(bottom() + 36) +
                 "\" text-anchor=\"middle\">level</text>\n";
    }

    void GridLine(double value, const std::string& label) {
        const double y = Y(value);
        m_svg += "<line x1=\"" + N(kLeft) + "\" y1=\"" + N(y) + "\" x2=\"" + N(kLeft + kPlotWidth) + "\" y2=\"" + N(y) +
                 "\" stroke=\"#ddd\"/>\n";
        m_svg += "<text x=\"" + N(kLeft - 6) + "\" y=\"" + N(y + 4) + "\" text-anchor=\"end\">" + Escaped(label) + "</text>\n";
    }

    // A line through the points that have a value; a gap breaks it.
    void Line(const std::vector<std::pair<int32_t, std::optional<double>>>& points, const char* colour, double width,
              double opacity) {
        std::string run;
        const auto flush = [&] {
            if (!run.empty())
                m_svg += "<polyline fill=\"none\" stroke=\"" + std::string(colour) + "\" stroke-width=\"" + N(width) +
                         "\" stroke-opacity=\"" + N(opacity) + "\" points=\"" + run + "\"/>\n";
            run.clear();
        };
        std::optional<int32_t> last;
        for (const auto& [level, value] : points) {
            // A jump in level numbers breaks thin lines only. Band bars are drawn with width 3
            // from just their two end points, which may lie many levels apart and must stay
            // joined.
            if (!value || (last && level > *last + 1 && width < 2.0)) flush();
            if (!value) continue;
            run += N(X(level)) + "," + N(Y(*value)) + " ";
            last = level;
        }
        flush();
    }

    void Dot(int32_t level, double value, const char* colour, double radius, bool filled) {
        m_svg += "<circle cx=\"" + N(X(level)) + "\" cy=\"" + N(Y(value)) + "\" r=\"" + N(radius) + "\" fill=\"" +
                 (filled ? std::string(colour) : std::string("none")) + "\" stroke=\"" + colour + "\"/>\n";
    }

    void Marker(int32_t level, const char* colour) {
        const double x = X(level);
        m_svg += "<line x1=\"" + N(x) + "\" y1=\"" + N(top()) + "\" x2=\"" + N(x) + "\" y2=\"" + N(bottom()) +
                 "\" stroke=\"" + colour + "\" stroke-dasharray=\"4,3\"/>\n";
        m_svg += "<text x=\"" + N(x + 3) + "\" y=\"" + N(top() + 12) + "\" fill=\"" + colour + "\">stuck</text>\n";
    }

    // Expects from to be the lower value, since the height is Y(from) - Y(to). In the rate panel
    // 0.55 to 0.80 becomes a strip 50 high, starting 40 below the top.
    void Shade(double from, double to, const std::string& label) {
        m_svg += "<rect x=\"" + N(kLeft) + "\" y=\"" + N(Y(to)) + "\" width=\"" + N(kPlotWidth) + "\" height=\"" +
                 N(Y(from) - Y(to)) + "\" fill=\"#e8f4e8\"/>\n";
        m_svg += "<text x=\"" + N(kLeft + kPlotWidth - 4) + "\" y=\"" + N(Y(to) + 12) +
                 "\" text-anchor=\"end\" fill=\"#6a6\">" + Escaped(label) + "</text>\n";
    }

private:
    std::string& m_svg;
    double m_top;
    int m_levels;
    double m_yMin, m_yMax;
};

// Whatever get returns becomes the point's optional value; an empty one ends the current stretch
// in Panel::Line.
template <typename Get>
std::vector<std::pair<int32_t, std::optional<double>>> PerLevel(const SkillFigures& s, Get get) {
    std::vector<std::pair<int32_t, std::optional<double>>> points;
    for (const LevelFigures& f : s.levels) points.emplace_back(f.level, get(f));
    return points;
}

}  // namespace

// Matches names exactly, including case; every other name shares the grey.
const char* SkillColour(const std::string& skill) {
    if (skill == "perfect") return "#1f77b4";
    if (skill == "good") return "#2ca02c";
    if (skill == "casual") return "#ff7f0e";
    if (skill == "novice") return "#d62728";
    return "#555555";
}

std::string BalanceChartSvg(const std::vector<SkillFigures>& skills, int levels, const std::string& title) {
    // 96 + 3 * 264 = 888. The factor must match the number of panels below, and the gap under the
    // last one holds its tick numbers and level caption.
    const double height = kTop + 3 * (kPanelHeight + kPanelGap);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + N(kWidth) + "\" height=\"" + N(height) +
                      "\" viewBox=\"0 0 " + N(kWidth) + " " + N(height) +
                      "\" font-family=\"sans-serif\" font-size=\"12\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += "<text x=\"" + N(kLeft) + "\" y=\"22\" font-size=\"15\" font-weight=\"bold\">" + Escaped(title) + "</text>\n";
    double legendX = kLeft;
    for (const SkillFigures& s : skills) {
        const char* colour = SkillColour(s.skill);
        svg += "<line x1=\"" + N(legendX) + "\" y1=\"40\" x2=\"" + N(legendX + 24) + "\" y2=\"40\" stroke=\"" + colour +
               "\" stroke-width=\"3\"/>\n<text x=\"" + N(legendX + 30) + "\" y=\"44\">" + Escaped(s.skill) + " (" +
               std::to_string(s.seeds) + " seeds)</text>\n";
        legendX += 150;
    }
    svg += "<text x=\"" + N(kLeft) + "\" y=\"64\" fill=\"#555\">First-try rate: faint line each level, bold bar "
           "over each band of 10 levels. Tries: dashed \"stuck\" line where a seed's run stopped.</text>\n";

    Panel rate(svg, 0, levels, 0.0, 1.0);
    rate.Shade(0.55, 0.80, "casual target 55-80 %");
    for (const int percent : {0, 25, 50, 75, 100}) rate.GridLine(percent / 100.0, std::to_string(percent) + " %");
    rate.Frame("First-try win rate over the seeds", "first-try wins");
    for (const SkillFigures& s : skills) {
        const char* colour = SkillColour(s.skill);
        rate.Line(PerLevel(s, [](const LevelFigures& f) { return std::optional<double>(f.firstTryWinRate); }), colour, 1.0, 0.35);
        // Each band a bold bar over the levels of it that were played.
        for (const BandFigures& b : s.bands) {
            // Stops the bar at the last level with figures: a band from 10 to 19 whose figures end
            // at 14 gets a bar from 10 to 14.
            int32_t lastPlayed = b.first;
            for (const LevelFigures& f : s.levels)
                if (f.level >= b.first && f.level <= b.last) lastPlayed = std::max(lastPlayed, f.level);
            rate.Line({{b.first, b.firstTryWinRate}, {lastPlayed, b.firstTryWinRate}}, colour, 3.0, 1.0);
            // With both ends on one level the bar has no length and would not be visible, so a dot
            // stands in for it.
            if (lastPlayed == b.first) rate.Dot(b.first, b.firstTryWinRate, colour, 2.5, true);
        }
    }

    // Starting at 3 keeps the axis from shrinking when hardly any level needed a second try.
    int worst = 3;
    for (const SkillFigures& s : skills)
        for (const LevelFigures& f : s.levels) worst = std::max(worst, f.worstTries);
    Panel tries(svg, 1, levels, 0.0, worst);
    // Keeps the grid to about six intervals: a worst of 20 gives a step of 4, with lines at 0, 4,
    // 8 up to 20.
    const int tryStep = std::max(1, static_cast<int>(std::ceil(worst / 6.0)));
    for (int t = 0; t <= worst; t += tryStep) tries.GridLine(t, std::to_string(t));
    tries.Frame("Tries per level: mean over the seeds (line), worst seed (circles)", "tries");
    for (const SkillFigures& s : skills) {
        const char* colour = SkillColour(s.skill);
        tries.Line(PerLevel(s, [](const LevelFigures& f) { return std::optional<double>(f.meanTries); }), colour, 1.5, 1.0);
        for (const LevelFigures& f : s.levels) {
            // A worst of one try adds nothing to the mean line, so only higher ones get a circle.
            if (f.worstTries > 1) tries.Dot(f.level, f.worstTries, colour, 2.5, false);
            if (f.gaveUp > 0) tries.Marker(f.level, colour);
        }
    }

    // Only positive incomes count, as zero and below have no logarithm. Both stay empty when there
    // are none, and the axis then runs from 0 to 1.
    std::optional<double> lowest, highest;
    for (const SkillFigures& s : skills)
        for (const LevelFigures& f : s.levels)
            if (f.coinsPerWin && *f.coinsPerWin > 0.0) {
                lowest = std::min(lowest.value_or(*f.coinsPerWin), *f.coinsPerWin);
                highest = std::max(highest.value_or(*f.coinsPerWin), *f.coinsPerWin);
            }
    // The axis is in powers of ten, rounded outwards to whole decades: incomes from 250 to 40000
    // give 2 to 5, labelled 100 to 100K. Keeping hi above lo covers the case where all incomes
    // equal one exact power of ten.
    const int lo = lowest ? static_cast<int>(std::floor(std::log10(*lowest))) : 0;
    const int hi = std::max(lo + 1, highest ? static_cast<int>(std::ceil(std::log10(*highest))) : 1);
    Panel income(svg, 2, levels, lo, hi);
    // More than 12 decades would crowd the labels, so every second one is drawn.
    const int decadeStep = hi - lo > 12 ? 2 : 1;
    for (int e = lo; e <= hi; e += decadeStep) income.GridLine(e, DecadeLabel(e));
    income.Frame("Coins per win, mean over the seeds (log scale)", "coins per win");
    for (const SkillFigures& s : skills)
        income.Line(PerLevel(s,
                             [](const LevelFigures& f) {
                                 // The panel's range is in exponents, so values must be converted
                                 // to match; a missing or non-positive income becomes a gap.
                                 return f.coinsPerWin && *f.coinsPerWin > 0.0 ? std::optional<double>(std::log10(*f.coinsPerWin))
                                                                               : std::nullopt;
                             }),
                    SkillColour(s.skill), 1.5, 1.0);
    svg += "</svg>\n";
    return svg;
}

}  // namespace Tolvane::Sim
