// tolvane-sim play --skill: on the same two fixture levels (crowd choices, saws, block lines, a colour gate)
// each skill down the table leaves the boss more health over its first two tries, the perfect one winning
// both; and a skill's mistakes repeat for the same seed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "apps/sim/PlayCommand.h"

namespace {

const std::string kFixture = std::string(TOLVANE_FIXTURES_DIR) + "/skills";

struct Session {
    int code = 0;
    std::string out, err;
    std::vector<nlohmann::json> lines;
};

Session Play(const std::string& skill, const std::string& seed, const std::string& levels = "2") {
    std::ostringstream out, err;
    Session s;
    s.code = Tolvane::Sim::RunPlayCommand(
        {"--levels", levels, "--seed", seed, "--ads", "never", "--content", kFixture, "--skill", skill}, out, err);
    s.out = out.str();
    s.err = err.str();
    std::istringstream lines(s.out);
    for (std::string line; std::getline(lines, line);) s.lines.push_back(nlohmann::json::parse(line));
    return s;
}

TEST(PlaySkill, EachSkillDownTheTableLeavesTheBossMoreHealthOnTheSameLevels) {
    constexpr double kOnePunch = 250.0;
    const std::vector<std::string> skills = {"perfect", "good", "casual", "novice"};
    double previous = -1e9;
    double perfectLeft = 0.0;
    for (const std::string& skill : skills) {
        SCOPED_TRACE(skill);
        const Session s = Play(skill, "1");
        ASSERT_EQ(s.code, 0) << s.err;
        ASSERT_EQ(s.lines.size(), 2u);
        // The boss's health left over both tries: below zero for a beaten boss, all of it for one never reached.
        double left = 0.0;
        for (const nlohmann::json& line : s.lines) left += line["bossHealthLeft"].get<double>();
        if (skill == "perfect") {
            perfectLeft = left;
            EXPECT_EQ(s.lines[0]["result"], "won");
            EXPECT_EQ(s.lines[1]["result"], "won");
        }
        // Two players who both beat the boss within a punch of each other are level: the first levels forgive
        // a death on the road, so practice shows less there than in the duel.
        EXPECT_GE(left, previous - kOnePunch) << "a less practised player does no better";
        previous = left;
        if (skill == "novice") {
            EXPECT_GT(left, perfectLeft + 500.0) << "a first-time player is far from the perfect one";
            EXPECT_EQ(s.lines[0]["result"], "lost");
            const Session again = Play(skill, "1", "1");
            ASSERT_EQ(again.lines.size(), 1u);
            EXPECT_EQ(again.lines[0], s.lines[0]) << "the same seed, the same mistakes";
        }
    }
}

}  // namespace
