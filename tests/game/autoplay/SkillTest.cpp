// The skills' human limits, each on its own: a new thing on the road is acted on only after the skill's
// reaction (longer for a choice than for a hazard), crowds are misread at the skill's rate and the same way
// for the same seed, and the hand settles off its lane by the skill's aim error after overshooting a long
// move. The perfect skill has none of these, and none of them draws on the game's random source.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "game/autoplay/Skill.h"
#include "game/autoplay/SkillEyes.h"
#include "game/autoplay/SkillHand.h"

namespace {

using namespace Tolvane::Autoplay;
using Kind = RoadThing::Kind;

const Skill kSkills[] = {Skill::Perfect, Skill::Good, Skill::Casual, Skill::Novice};

RoadThing Thing(Kind kind, int id, float dist, int colour = 0, float value = 60.0f) {
    RoadThing t;
    t.kind = kind;
    t.id = id;
    t.distMin = dist;
    t.distMax = dist + 0.5f;
    t.colorIndex = colour;
    t.value = value;
    return t;
}

bool Sees(const std::vector<RoadThing>& seen, int id) {
    for (const RoadThing& t : seen)
        if (t.id == id) return true;
    return false;
}

TEST(Skill, ANewThingIsActedOnAfterTheSkillsReactionAChoiceLaterThanAHazard) {
    for (const Skill skill : kSkills) {
        SCOPED_TRACE(SkillName(skill));
        const SkillProfile& p = ProfileOf(skill);
        SkillEyes eyes(p, 7);
        eyes.NewAttempt();
        RunnerState runner;
        const std::vector<RoadThing> road = {Thing(Kind::Block, 1, 20.0f), Thing(Kind::Unit, 2, 21.0f)};
        const double t0 = 10.0;
        const std::vector<RoadThing> first = eyes.See(road, runner, t0);
        EXPECT_EQ(Sees(first, 1), p.simpleReaction == 0.0f);
        EXPECT_EQ(Sees(first, 2), p.choiceReaction == 0.0f);
        if (skill == Skill::Perfect) continue;
        EXPECT_LT(p.simpleReaction, p.choiceReaction);
        const std::vector<RoadThing> afterSimple = eyes.See(road, runner, t0 + p.simpleReaction + 0.01);
        EXPECT_TRUE(Sees(afterSimple, 1));
        EXPECT_FALSE(Sees(afterSimple, 2)) << "a choice takes longer than a hazard";
        EXPECT_TRUE(Sees(eyes.See(road, runner, t0 + p.choiceReaction + 0.01), 2));
        // Forgotten with a new try: seen afresh, reacted to afresh.
        eyes.NewAttempt();
        EXPECT_FALSE(Sees(eyes.See(road, runner, t0 + 5.0), 1));
    }
}

// Many crowds, one per stretch of road, half of them the character's colour: how many are read wrong.
std::vector<int> MisreadCrowds(Skill skill, uint64_t seed) {
    SkillEyes eyes(ProfileOf(skill), seed);
    eyes.NewAttempt();
    RunnerState runner;
    runner.colorIndex = 0;
    std::vector<RoadThing> road;
    for (int i = 0; i < 2000; ++i) road.push_back(Thing(Kind::Unit, i, 10.0f * static_cast<float>(i), i % 2));
    eyes.See(road, runner, 0.0);
    std::vector<int> misread;
    for (const RoadThing& t : eyes.See(road, runner, 100.0)) {
        if (t.colorIndex != t.id % 2) misread.push_back(t.id);
        if (skill == Skill::Perfect) {
            EXPECT_EQ(t.value, 60.0f) << "the perfect player reads sizes exactly";
        }
    }
    return misread;
}

TEST(Skill, CrowdsAreMisreadAtTheSkillsRateTheSameWayForTheSameSeed) {
    for (const Skill skill : kSkills) {
        SCOPED_TRACE(SkillName(skill));
        const std::vector<int> misread = MisreadCrowds(skill, 11);
        EXPECT_NEAR(static_cast<double>(misread.size()) / 2000.0, ProfileOf(skill).misjudgeChance, 0.025);
        EXPECT_EQ(misread, MisreadCrowds(skill, 11));
        if (skill != Skill::Perfect) {
            EXPECT_NE(misread, MisreadCrowds(skill, 12)) << "another seed, other mistakes";
        }
    }
}

TEST(Skill, TheHandOvershootsALongMoveAndSettlesOffTheLaneByTheAimError) {
    for (const Skill skill : kSkills) {
        SCOPED_TRACE(SkillName(skill));
        const SkillProfile& p = ProfileOf(skill);
        SkillHand hand(p, 5);
        const int moves = 400;
        int overshot = 0;
        double settledSquares = 0.0;
        float lane = -1.0f;
        hand.Aim(lane, 1.0f / 60.0f);
        for (int i = 0; i < moves; ++i) {
            lane = -lane;   // two road units across, each time
            const float first = hand.Aim(lane, 1.0f / 60.0f);
            if ((first - lane) * lane > 0.0f) ++overshot;
            float settled = first;
            for (int frame = 0; frame < 90; ++frame) settled = hand.Aim(lane, 1.0f / 60.0f);
            settledSquares += (settled - lane) * (settled - lane);
        }
        const double settledSpread = std::sqrt(settledSquares / moves);
        if (skill == Skill::Perfect) {
            EXPECT_EQ(overshot, 0);
            EXPECT_EQ(settledSpread, 0.0);
            continue;
        }
        EXPECT_GT(overshot, moves * 6 / 10) << "a long move mostly goes past its lane first";
        EXPECT_NEAR(settledSpread, p.aimError, p.aimError * 0.2) << "and settles off it by the aim error";
    }
}

// The game builds its levels from engine::Random: a skill that drew on it would change the level it plays.
TEST(Skill, ItsNoiseLeavesTheGamesRandomSourceAlone) {
    engine::Random::InitState(42);
    const auto before = engine::Random::State().words;
    for (const Skill skill : kSkills) {
        SkillEyes eyes(ProfileOf(skill), 1);
        eyes.NewAttempt();
        SkillHand hand(ProfileOf(skill), 1);
        std::vector<RoadThing> road;
        for (int i = 0; i < 50; ++i) road.push_back(Thing(i % 2 ? Kind::Unit : Kind::Trap, i, static_cast<float>(i), i % 3));
        for (int frame = 0; frame < 120; ++frame) {
            eyes.See(road, RunnerState{}, frame / 60.0);
            hand.Aim(frame % 40 < 20 ? -2.0f : 2.0f, 1.0f / 60.0f);
            hand.Tremor();
        }
    }
    EXPECT_EQ(engine::Random::State().words, before);
}

}  // namespace
