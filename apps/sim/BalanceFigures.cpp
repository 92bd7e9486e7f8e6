// The balance figures: play lines grouped by seed and level, then summed by level and by band of levels.
#include "apps/sim/BalanceFigures.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Tolvane::Sim {

namespace {

// A running mean that is "none" until it has a value.
struct Mean {
    // Band writes sum and count directly to weight a level by its seeds; elsewhere values come in
    // through Add.
    double sum = 0.0;
    int count = 0;
    void Add(double value) {
        sum += value;
        ++count;
    }
    std::optional<double> Value() const { return count > 0 ? std::optional<double>(sum / count) : std::nullopt; }
};

// Null means no value. Any other non-number makes get throw, which ParsePlayLine turns into its
// error.
std::optional<double> OptionalNumber(const nlohmann::json& value) {
    if (value.is_null()) return std::nullopt;
    return value.get<double>();
}

// One seed's tries of one level, in order.
struct SeedLevel {
    // Points into the caller's SeedRun::tries, which must outlive this and not be resized. Never
    // empty once built, since an entry is created by adding its first try; front() and back()
    // below depend on that.
    std::vector<const PlayTry*> tries;
    bool gaveUp = false;
};

// Adds one seed's tries to the level's counts and running means. For lost, lost, won: seeds and
// won rise by 1, wonFirstTry stays, 3 goes into the tries mean, two losses go into lossesBy, and
// the coin, balance and upgrade means get one value from the win.
void AddLevelFigures(LevelFigures& f, const SeedLevel& seedLevel, Mean& tries, Mean& health, Mean& boss, Mean& ratio,
                     Mean& multiplier, Mean& coinsPerWin, Mean& balance, Mean& punch, Mean& earnings) {
    ++f.seeds;
    const auto& list = seedLevel.tries;
    if (list.front()->won) ++f.wonFirstTry;
    if (list.back()->won) ++f.won;
    if (seedLevel.gaveUp) ++f.gaveUp;
    const int count = static_cast<int>(list.size());
    tries.Add(count);
    f.worstTries = std::max(f.worstTries, count);
    for (const PlayTry* t : list) {
        // Both healths are taken from the same tries, so their means can be compared.
        if (t->healthAtBoss) {
            health.Add(*t->healthAtBoss);
            boss.Add(t->bossHealth);
            // The ratio is averaged per try, not formed from the two means: 50 of 100 and 300 of
            // 200 give (0.5 + 1.5) / 2 = 1.0, while the means 175 and 150 would give 1.17. A boss
            // health of zero is left out to avoid the division.
            if (t->bossHealth > 0.0) ratio.Add(*t->healthAtBoss / t->bossHealth);
        }
        if (!t->won) {
            // A loss without a named cause still counts, so the values of lossesBy add up to the
            // level's losses.
            ++f.lossesBy[t->killedBy.empty() ? "unknown" : t->killedBy];
            continue;
        }
        if (t->multiplier) {
            multiplier.Add(*t->multiplier);
            // The first winning multiplier is compared with itself, so no starting value such as 0
            // can leak into the maximum.
            f.multiplierMax = std::max(f.multiplierMax.value_or(*t->multiplier), *t->multiplier);
        }
        coinsPerWin.Add(static_cast<double>(t->credited));
        balance.Add(static_cast<double>(t->coins));
        // Added together with the balance on a win, so balance, punchLevel and earningsLevel are
        // present or absent together; later code tests just one of them.
        punch.Add(t->upgrades[0]);
        earnings.Add(t->upgrades[1]);
    }
}

// `from` and `to` are positions in `levels`, with `to` excluded, while `first` and `last` are
// level indices for the label. The two differ as soon as a level was not played.
BandFigures Band(const std::vector<LevelFigures>& levels, size_t from, size_t to, int32_t first, int32_t last) {
    BandFigures b;
    b.first = first;
    b.last = last;
    Mean firstTry, tries, ratio, multiplier, coins;
    for (size_t i = from; i < to; ++i) {
        const LevelFigures& f = levels[i];
        b.plays += f.seeds;
        // The rate and the mean tries are weighted by seeds. A level with 8 seeds at 1.5 tries and
        // one with 4 seeds at 3 give (12 + 12) / 12 = 2.0, not the plain average of 2.25.
        firstTry.sum += f.wonFirstTry;
        firstTry.count += f.seeds;
        tries.sum += f.meanTries * f.seeds;
        tries.count += f.seeds;
        b.worstTries = std::max(b.worstTries, f.worstTries);
        b.gaveUp += f.gaveUp;
        // These three count a level once however many seeds played it, and skip levels without a
        // value.
        if (f.healthRatio) ratio.Add(*f.healthRatio);
        if (f.multiplier) multiplier.Add(*f.multiplier);
        if (f.coinsPerWin) coins.Add(*f.coinsPerWin);
    }
    b.firstTryWinRate = firstTry.Value().value_or(0.0);
    b.meanTries = tries.Value().value_or(0.0);
    b.healthRatio = ratio.Value();
    b.multiplier = multiplier.Value();
    b.coinsPerWin = coins.Value();
    // Walks back to the last level that somebody won, because a level without a win has no
    // balance. The three values come from that one level, so they belong together. Counting i down
    // to from + 1 keeps the unsigned index from wrapping below zero.
    for (size_t i = to; i > from; --i)
        if (levels[i - 1].balance) {
            b.balance = levels[i - 1].balance;
            b.punchLevel = levels[i - 1].punchLevel;
            b.earningsLevel = levels[i - 1].earningsLevel;
            break;
        }
    return b;
}

// The scale sets the decimals kept: 1000 gives three, and 1e4, used for win rates, gives four, so
// 1/3 becomes 0.3333.
double Rounded(double value, double scale = 1000.0) { return std::round(value * scale) / scale; }

// Leaves the key out when there is no value, so a reader can tell "none" from a measured 0.
void PutOptional(nlohmann::ordered_json& into, const char* key, const std::optional<double>& value) {
    if (value) into[key] = Rounded(*value);
}

// 1234567 -> "1.23M": readable at a glance in a column.
std::string Compact(const std::optional<double>& value) {
    if (!value) return "-";
    static constexpr std::array<const char*, 5> kSuffixes = {"", "K", "M", "G", "T"};
    double v = *value;
    size_t s = 0;
    // Stops at the last suffix even if the number is still 1000 or more.
    while (std::fabs(v) >= 1000.0 && s + 1 < kSuffixes.size()) {
        v /= 1000.0;
        ++s;
    }
    char text[32];
    // Beyond the T range the original value is printed, not the divided one: 5e15 has become 5000
    // here and prints as 5.00e+15.
    if (std::fabs(v) >= 1000.0) std::snprintf(text, sizeof text, "%.2e", *value);
    else if (s == 0) std::snprintf(text, sizeof text, "%.0f", v);
    else std::snprintf(text, sizeof text, "%.3g%s", v, kSuffixes[s]);
    return text;
}

std::string Fixed(const std::optional<double>& value, int decimals) {
    if (!value) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, *value);
    return text;
}

}  // namespace

// A malformed text, a missing key and a wrong type surface as exceptions and end in the one
// handler below. The try is built in a local, so a half-read line never reaches the caller.
std::optional<PlayTry> ParsePlayLine(std::string_view line, std::string* error) {
    try {
        const nlohmann::json j = nlohmann::json::parse(line);
        PlayTry t;
        t.level = j.at("level").get<int32_t>();
        t.name = j.at("name").get<std::string>();
        const std::string result = j.at("result").get<std::string>();
        // Without this check an unknown result would be counted as a loss.
        if (result != "won" && result != "lost") throw std::runtime_error("result is neither won nor lost: " + result);
        t.won = result == "won";
        // The key must be there, though it may be null; killedIn and shopLeft may be missing
        // altogether.
        if (!j.at("killedBy").is_null()) t.killedBy = j.at("killedBy").get<std::string>();
        if (const auto in = j.find("killedIn"); in != j.end() && !in->is_null()) t.killedIn = in->get<std::string>();
        t.healthAtBoss = OptionalNumber(j.at("healthAtBoss"));
        t.bossHealth = j.at("bossHealth").get<double>();
        t.multiplier = OptionalNumber(j.at("multiplier"));
        t.credited = j.at("credited").get<uint64_t>();
        t.spent = j.at("spent").get<uint64_t>();
        t.coins = j.at("coins").get<uint64_t>();
        // A list with fewer than two numbers throws, so both levels are known to be set.
        t.upgrades = j.at("upgrades").get<std::array<int, 2>>();
        // When absent it stays none, which must not be confused with 0, the sign of a shop bought
        // out.
        if (j.contains("shopLeft")) t.shopLeft = j.at("shopLeft").get<int>();
        return t;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

// Counts losses in a row without looking at the level, which works because a lost level is played
// again until won. With maxTries 3, the results lost, lost, won, lost, lost, lost stop at the
// sixth try with one win: the win cleared the first two losses.
bool RunStopRule::Take(const PlayTry& attempt) {
    if (attempt.won) {
        ++m_wins;
        m_lossesInARow = 0;
    } else if (++m_lossesInARow >= m_maxTries) {
        m_gaveUp = true;
    }
    return m_gaveUp || m_wins >= m_levels;
}

// Groups the tries by level within a seed, then gathers the seeds by level, then sums levels and
// cuts them into bands. A seed therefore counts once per level it played, however many tries it
// took.
SkillFigures ComputeSkillFigures(const std::string& skill, const std::vector<SeedRun>& runs, int bandSize) {
    // level index -> each seed's tries of it
    std::map<int32_t, std::vector<SeedLevel>> byLevel;
    SkillFigures figures;
    for (const SeedRun& run : runs) {
        std::map<int32_t, SeedLevel> mine;
        for (const PlayTry& t : run.tries) {
            mine[t.level].tries.push_back(&t);
            if (!t.won && !t.killedIn.empty()) ++figures.roadLossesByPattern[t.killedIn];
        }
        // The last try's level is where the run stopped. It already has an entry from the loop
        // above, so no empty one is created here.
        if (run.gaveUp && !run.tries.empty()) mine[run.tries.back().level].gaveUp = true;
        for (auto& [level, seedLevel] : mine) byLevel[level].push_back(std::move(seedLevel));
    }
    figures.skill = skill;
    figures.seeds = static_cast<int>(runs.size());
    for (const SeedRun& run : runs) {
        // An absent shopLeft does not equal 0, so lines without it are passed over. The first
        // match gives the level.
        const auto out = std::find_if(run.tries.begin(), run.tries.end(), [](const PlayTry& t) { return t.shopLeft == 0; });
        figures.shopBoughtOut.push_back(out == run.tries.end() ? std::nullopt : std::optional<int32_t>(out->level));
    }
    // The map yields levels in ascending order, and the band loop below relies on that.
    for (const auto& [level, seedLevels] : byLevel) {
        LevelFigures f;
        f.level = level;
        f.name = seedLevels.front().tries.front()->name;
        Mean tries, health, boss, ratio, multiplier, coinsPerWin, balance, punch, earnings;
        for (const SeedLevel& s : seedLevels)
            AddLevelFigures(f, s, tries, health, boss, ratio, multiplier, coinsPerWin, balance, punch, earnings);
        // At least one seed is behind each entry of byLevel, so this never divides by zero.
        f.firstTryWinRate = static_cast<double>(f.wonFirstTry) / f.seeds;
        f.meanTries = tries.Value().value_or(0.0);
        f.healthAtBoss = health.Value();
        f.bossHealth = boss.Value();
        f.healthRatio = ratio.Value();
        f.multiplier = multiplier.Value();
        f.coinsPerWin = coinsPerWin.Value();
        f.balance = balance.Value();
        f.punchLevel = punch.Value();
        f.earningsLevel = earnings.Value();
        figures.levels.push_back(std::move(f));
    }
    // A band size of 0 or less becomes 1, which keeps the division below valid.
    const int32_t size = std::max(bandSize, 1);
    for (size_t from = 0; from < figures.levels.size();) {
        // Integer division finds the band's start: with size 10, level 27 gives 27 / 10 * 10 = 20,
        // so the band is 20 to 29. Bands are aligned to these multiples, not to the first level
        // played, and a band without played levels gets no entry.
        const int32_t first = figures.levels[from].level / size * size;
        size_t to = from;
        while (to < figures.levels.size() && figures.levels[to].level < first + size) ++to;
        figures.bands.push_back(Band(figures.levels, from, to, first, first + size - 1));
        from = to;
    }
    return figures;
}

nlohmann::ordered_json FiguresAsJson(const std::vector<SkillFigures>& skills, const nlohmann::ordered_json& run) {
    nlohmann::ordered_json report;
    report["run"] = run;
    // Made an object from the start, so that an empty skill list is written as {} rather than
    // null.
    nlohmann::ordered_json all = nlohmann::ordered_json::object();
    for (const SkillFigures& s : skills) {
        nlohmann::ordered_json skill;
        skill["seeds"] = s.seeds;
        nlohmann::ordered_json levels = nlohmann::ordered_json::array();
        for (const LevelFigures& f : s.levels) {
            nlohmann::ordered_json l;
            l["level"] = f.level;
            l["name"] = f.name;
            l["seeds"] = f.seeds;
            l["wonFirstTry"] = f.wonFirstTry;
            l["won"] = f.won;
            l["gaveUp"] = f.gaveUp;
            l["firstTryWinRate"] = Rounded(f.firstTryWinRate, 1e4);
            l["meanTries"] = Rounded(f.meanTries);
            l["worstTries"] = f.worstTries;
            PutOptional(l, "healthAtBoss", f.healthAtBoss);
            PutOptional(l, "bossHealth", f.bossHealth);
            PutOptional(l, "healthRatio", f.healthRatio);
            PutOptional(l, "multiplier", f.multiplier);
            PutOptional(l, "multiplierMax", f.multiplierMax);
            PutOptional(l, "coinsPerWin", f.coinsPerWin);
            PutOptional(l, "balance", f.balance);
            // Testing punchLevel covers earningsLevel too, since the same wins fill both. The
            // nested pairs become a JSON object.
            if (f.punchLevel) l["upgrades"] = {{"punch", Rounded(*f.punchLevel)}, {"earnings", Rounded(*f.earningsLevel)}};
            l["lossesBy"] = f.lossesBy;
            levels.push_back(std::move(l));
        }
        skill["levels"] = std::move(levels);
        nlohmann::ordered_json bands = nlohmann::ordered_json::array();
        for (const BandFigures& b : s.bands) {
            nlohmann::ordered_json j;
            j["first"] = b.first;
            j["last"] = b.last;
            j["plays"] = b.plays;
            j["firstTryWinRate"] = Rounded(b.firstTryWinRate, 1e4);
            j["meanTries"] = Rounded(b.meanTries);
            j["worstTries"] = b.worstTries;
            j["gaveUp"] = b.gaveUp;
            PutOptional(j, "healthRatio", b.healthRatio);
            PutOptional(j, "multiplier", b.multiplier);
            PutOptional(j, "coinsPerWin", b.coinsPerWin);
            PutOptional(j, "balance", b.balance);
            if (b.punchLevel) j["upgrades"] = {{"punch", Rounded(*b.punchLevel)}, {"earnings", Rounded(*b.earningsLevel)}};
            bands.push_back(std::move(j));
        }
        skill["bands"] = std::move(bands);
        skill["roadLossesByPattern"] = s.roadLossesByPattern;
        nlohmann::ordered_json boughtOut = nlohmann::ordered_json::array();
        // A null keeps the seed's place, so the position in the array still tells which run it
        // was.
        for (const auto& level : s.shopBoughtOut) boughtOut.push_back(level ? nlohmann::ordered_json(*level) : nullptr);
        skill["shopBoughtOut"] = std::move(boughtOut);
        all[s.skill] = std::move(skill);
    }
    report["skills"] = std::move(all);
    return report;
}

std::string FiguresTable(const std::vector<SkillFigures>& skills) {
    std::string table;
    // Reused for each formatted row; snprintf cuts a longer text at this size instead of writing
    // past it.
    char row[256];
    for (const SkillFigures& s : skills) {
        std::snprintf(row, sizeof row, "%s, %d seeds\n", s.skill.c_str(), s.seeds);
        table += row;
        // The widths must match those of the row format below. The rate there is %5.1f plus a
        // percent sign, which fills the 6 columns of "first".
        std::snprintf(row, sizeof row, "  %-9s %6s %9s %6s %6s %8s %7s %9s %9s %7s\n", "levels", "first", "mean try",
                      "worst", "gaveup", "hp/boss", "mult", "coins/win", "balance", "up p/e");
        table += row;
        for (const BandFigures& b : s.bands) {
            // Indices 20 to 29 print as 21-30. The label shows the full band even when the runs
            // ended inside it.
            const std::string levels = std::to_string(b.first + 1) + "-" + std::to_string(b.last + 1);
            const std::string upgrades =
                b.punchLevel ? Fixed(b.punchLevel, 0) + "/" + Fixed(b.earningsLevel, 0) : std::string("-");
            std::snprintf(row, sizeof row, "  %-9s %5.1f%% %9.2f %6d %6d %8s %7s %9s %9s %7s\n", levels.c_str(),
                          b.firstTryWinRate * 100.0, b.meanTries, b.worstTries, b.gaveUp, Fixed(b.healthRatio, 2).c_str(),
                          Fixed(b.multiplier, 1).c_str(), Compact(b.coinsPerWin).c_str(), Compact(b.balance).c_str(),
                          upgrades.c_str());
            table += row;
        }
        // Where the road ended most tries: the patterns a designer looks at first.
        std::vector<std::pair<std::string, int>> worst(s.roadLossesByPattern.begin(), s.roadLossesByPattern.end());
        // The pairs come from a map and so start in name order; the stable sort keeps that order
        // among equal counts, which makes the five chosen repeatable.
        std::stable_sort(worst.begin(), worst.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        if (worst.size() > 5) worst.resize(5);
        if (!worst.empty()) {
            table += "  road losses in:";
            for (size_t i = 0; i < worst.size(); ++i)
                table += (i == 0 ? " " : ", ") + worst[i].first + " " + std::to_string(worst[i].second);
            table += '\n';
        }
        // Levels numbered from 1 as in the rows; "-" for a seed whose shop still had items at its last level.
        std::string boughtOut = "  shop bought out after level, per seed:";
        for (const auto& level : s.shopBoughtOut) boughtOut += level ? " " + std::to_string(*level + 1) : std::string(" -");
        table += boughtOut + "\n";
    }
    return table;
}

}  // namespace Tolvane::Sim
