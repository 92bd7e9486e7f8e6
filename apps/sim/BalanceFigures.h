// The balance report's figures, computed from the play command's lines alone: one line is one try of one
// level (a lost level is played again, so its tries are its lines up to the win). Pure functions, so that a
// handful of lines with known rates pins them.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Tolvane::Sim {

// The fields of one play line the report reads.
struct PlayTry {
    int32_t level = 0;   // the saved level index, from 0
    std::string name;
    bool won = false;
    std::string killedBy;   // on a loss
    std::string killedIn;   // on a loss on the road: the pattern where it ended, when the line names one
    std::optional<double> healthAtBoss;
    double bossHealth = 0.0;
    std::optional<double> multiplier;
    uint64_t credited = 0;
    uint64_t spent = 0;
    uint64_t coins = 0;                 // the balance after the try
    std::array<int, 2> upgrades{};      // punch and earnings levels after the try
    std::optional<int> shopLeft;        // shop items still to be bought after it (lines that carry it)
};

// One play line read back; none (and `error`) when it is not a play line.
std::optional<PlayTry> ParsePlayLine(std::string_view line, std::string* error = nullptr);

// When a seed's run has played enough: `levels` levels won, or a level lost `maxTries` times, which the
// run cannot pass (the game never skips a level), so it stops there.
class RunStopRule {
public:
    RunStopRule(int levels, int maxTries) : m_levels(levels), m_maxTries(maxTries) {}
    // Takes the next try; true once the run should stop.
    bool Take(const PlayTry& attempt);
    bool gaveUp() const { return m_gaveUp; }
    int wins() const { return m_wins; }

private:
    int m_levels;
    int m_maxTries;
    int m_wins = 0;
    int m_lossesInARow = 0;
    bool m_gaveUp = false;
};

// The tries of one seed's run in order, and whether it stopped at a level it could not win.
struct SeedRun {
    uint32_t seed = 0;
    std::vector<PlayTry> tries;
    bool gaveUp = false;
};

struct LevelFigures {
    int32_t level = 0;
    std::string name;
    int seeds = 0;         // seeds whose run played the level
    int wonFirstTry = 0;   // of them, won at the first try
    int won = 0;           // won at all (the others gave up there, or their run was cut short)
    double firstTryWinRate = 0.0;
    double meanTries = 0.0;   // over the seeds that played it; a level not won counts the tries it had
    int worstTries = 0;
    int gaveUp = 0;           // seeds whose run stopped at this level
    // Means over the tries that reached the boss.
    std::optional<double> healthAtBoss, bossHealth, healthRatio;
    // Over the winning tries: the multiplier, the coins the win credited, and the balance and upgrade levels
    // after it.
    std::optional<double> multiplier, multiplierMax, coinsPerWin, balance, punchLevel, earningsLevel;
    std::map<std::string, int> lossesBy;   // losses by what killed the character
};

// Levels `first`..`last` (indices) taken together, every seed's play of every level counting once.
struct BandFigures {
    int32_t first = 0, last = 0;
    int plays = 0;   // seed-levels played in the band
    double firstTryWinRate = 0.0;
    double meanTries = 0.0;
    int worstTries = 0;
    int gaveUp = 0;
    std::optional<double> healthRatio, multiplier, coinsPerWin;
    // At the band's last level played: the mean balance and upgrade levels after its wins.
    std::optional<double> balance, punchLevel, earningsLevel;
};

struct SkillFigures {
    std::string skill;
    int seeds = 0;
    std::vector<LevelFigures> levels;   // by level index, only levels some seed played
    std::vector<BandFigures> bands;
    std::map<std::string, int> roadLossesByPattern;   // over every level: where on the road tries ended
    // Per seed, in the runs' order: the level (index) after which the shop had nothing left to buy, or none.
    std::vector<std::optional<int32_t>> shopBoughtOut;
};

SkillFigures ComputeSkillFigures(const std::string& skill, const std::vector<SeedRun>& runs, int bandSize = 10);

// The report as JSON: the run's settings under "run", each skill's levels and bands under "skills".
nlohmann::ordered_json FiguresAsJson(const std::vector<SkillFigures>& skills, const nlohmann::ordered_json& run);

// The short table printed on standard output: one row per band and skill.
std::string FiguresTable(const std::vector<SkillFigures>& skills);

}  // namespace Tolvane::Sim
