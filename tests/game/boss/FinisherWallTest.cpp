// The finisher wall and its parts: the scale compression and layout for a given reach, gems per part,
// milestones, the waiting place below the ground, and the high-score mark and record.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"

#include "engine/platform/Cultures.h"
#include "game/boss/BossTestSupport.h"
#include "game/player/Player.h"

namespace boss_test {
namespace {

using Tolvane::FinisherPart;
using Tolvane::FinisherWall;
using PartValues = Tolvane::EditorValues<FinisherPart>;
using WallValues = Tolvane::EditorValues<FinisherWall>;

// Builds a 20-part wall under an arena object. Most tests then raise onPlayerReachedBoss with a
// reach, which makes the wall lay itself out again, and read the resulting parts, labels and
// heights.
class FinisherWallTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        engine::GameObject& arena = Object("Arena");
        engine::GameObject& go = Object("FinisherWall", &arena);
        column = &Object("Column", &go);
        container = &Object("Parts", &go);
        wall = &go.AddComponent<FinisherWall>();
        // With parts one unit high, the wall's height in units equals its number of parts, which
        // keeps the expected numbers easy to follow.
        wall->partHeight = 1.0f;
        WallValues::m_partCount(*wall) = 20;
        WallValues::m_wall(*wall) = column;
        WallValues::m_finisherPartContainer(*wall) = container;
        WallValues::m_finisherPartTemplate(*wall) = PartTemplate();
        // The gem and mark templates have no setup function, so their instances are bare objects
        // that the tests find by name.
        WallValues::m_gemTemplate(*wall) = std::make_shared<engine::Template>(engine::Template{"Gem", nullptr});
        WallValues::m_highScoreMark(*wall) = std::make_shared<engine::Template>(engine::Template{"HighScoreMark", nullptr});
    }
    static std::string Label(const FinisherPart& part) {
        // The accessor takes a non-const reference, hence the cast. The text is read and not
        // changed.
        return PartValues::m_amountText(const_cast<FinisherPart&>(part))->text;
    }
    // Counts the gem objects in the hierarchy, two levels below the container, independently of
    // the list that gems() returns. The comparison adds 1 for a match and 0 otherwise.
    int GemObjects() const {
        int n = 0;
        for (engine::Transform* part : container->transform().children())
            for (engine::Transform* child : part->children()) n += child->gameObject().name() == "Gem";
        return n;
    }

    engine::GameObject* column = nullptr;
    engine::GameObject* container = nullptr;
    FinisherWall* wall = nullptr;
};

TEST_F(FinisherWallTest, WaitsBelowTheGroundBeforeTheFight) {
    // Arbitrary start values: x has to survive, while y and z are replaced by the waiting place.
    wall->transform().setLocalPosition(engine::Vector3(1.0f, 4.0f, 2.0f));
    StepFrames(1);
    EXPECT_FLOAT_EQ(wall->Height(), 20.0f);
    EXPECT_FLOAT_EQ(wall->transform().localPosition().z, 8.0f);
    EXPECT_FLOAT_EQ(wall->transform().position().x, 1.0f);
    // The wall is 20 high, so a base at -22.2 puts its top at -2.2, still below zero.
    EXPECT_FLOAT_EQ(wall->transform().position().y, -22.2f);
    // The column sits at half the wall's height and is scaled to the full height, so it spans the
    // wall from its base at 0 up to 20.
    EXPECT_FLOAT_EQ(column->transform().localPosition().y, 10.0f);
    EXPECT_FLOAT_EQ(column->transform().localScale().y, 20.0f);
}

// Checks the whole chain from reach to top label. The same wall is laid out again for every row,
// so the exact part count also shows that parts of the previous row do not pile up.
TEST_F(FinisherWallTest, ReachSetsCompressionStepHeightAndParts) {
    struct Row {
        float maxHeight;
        float compression, step, partHeight, height;
        int parts;
        const char* topLabel;
    };
    // Height is 1.5 times the reach, and the part count is height over part height, rounded down:
    // 90 / 1.15 gives 78. The top label is 1 plus the step for each part above the first, so 1 +
    // 77 × 0.2 = 16.4. In the last row 6000 / 1.15 would give 5217 parts, but the label limit
    // stops at 4996, since 1 + 4995 × 0.2 = 1000.
    const Row rows[] = {
        {40.0f, 1.0f, 0.1f, 1.0f, 60.0f, 60, "x6.9"},
        {50.0f, 1.0f, 0.1f, 1.0f, 75.0f, 75, "x8.4"},   // exactly 50 parts' worth: no compression
        {60.0f, 2.0f, 0.2f, 1.15f, 90.0f, 78, "x16.4"},
        // Taller reaches keep the one doubling: the labels grow with the reach, not with its square.
        {120.0f, 2.0f, 0.2f, 1.15f, 180.0f, 156, "x32.0"},
        // And no label passes x1000, however tall the reach.
        {4000.0f, 2.0f, 0.2f, 1.15f, 6000.0f, 4996, "x1000.0"},
    };
    for (const Row& row : rows) {
        // Compression writes the larger part height back into this public field. Without the
        // reset, the next row would start from 1.15 instead of 1.
        wall->partHeight = 1.0f;
        Tolvane::Player::onPlayerReachedBoss.Invoke(row.maxHeight);
        EXPECT_EQ(wall->compressionAmount(), row.compression) << row.maxHeight;
        EXPECT_NEAR(WallValues::m_amountIncrementation(*wall), row.step, 1e-6f) << row.maxHeight;
        EXPECT_NEAR(wall->partHeight, row.partHeight, 1e-5f) << row.maxHeight;
        EXPECT_FLOAT_EQ(wall->Height(), row.height) << row.maxHeight;
        ASSERT_EQ(wall->finisherParts().size(), static_cast<size_t>(row.parts)) << row.maxHeight;
        EXPECT_EQ(Label(*wall->finisherParts().back()), row.topLabel) << row.maxHeight;
        EXPECT_FLOAT_EQ(column->transform().localScale().y, row.height) << row.maxHeight;
    }
}

TEST_F(FinisherWallTest, PartsStackWithTwoGemsEachAndSixMoreOnMilestones) {
    Tolvane::Player::onPlayerReachedBoss.Invoke(40.0f);   // 60 parts, milestones 10 to 50
    const auto& parts = wall->finisherParts();
    ASSERT_EQ(parts.size(), 60u);
    // 120 gems from the pairs plus 30 from the five milestones. The next check counts 150 objects
    // in the scene, so list and hierarchy must agree.
    EXPECT_EQ(wall->gems().size(), 2u * 60u + 6u * 5u);
    EXPECT_EQ(GemObjects(), 150);

    for (size_t i = 0; i < parts.size(); ++i) {
        const FinisherPart& part = *parts[i];
        EXPECT_EQ(part.index(), static_cast<int>(i));
        EXPECT_FLOAT_EQ(part.transform().localPosition().y, static_cast<float>(i));
        // Part 0 is divisible by ten too but is no milestone, which leaves 10, 20, 30, 40 and 50.
        const bool milestone = i > 0 && i % 10 == 0;
        EXPECT_EQ(PartValues::m_mileStonePart(const_cast<FinisherPart&>(part))->activeSelf(), milestone) << i;
        // Four children come with the part before gems are added. An ordinary part therefore has 6
        // and a milestone 12.
        EXPECT_EQ(part.transform().childCount(), 4 + 2 + (milestone ? 6 : 0)) << i;
        // The lowest part has this sprite switched off; the parts above it show it.
        EXPECT_EQ(PartValues::m_limitSprte(const_cast<FinisherPart&>(part))->enabled(), i > 0) << i;
    }
    EXPECT_EQ(Label(*parts[0]), "x1.0");
    EXPECT_FLOAT_EQ(parts[0]->amount(), 1.0f);
    // Ten steps of 0.1 above the first part's 1.0.
    EXPECT_EQ(Label(*parts[10]), "x2.0");
    // Neighbouring parts step through the hue wheel.
    EXPECT_NE(parts[0]->color(), parts[1]->color());
}

// Feeds zero, negative and non-finite sizes and expects an error log together with a finite wall
// of known size.
TEST_F(FinisherWallTest, UnusableSizesAreNamedAndStillGiveAWall) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Row {
        float partHeight, maxHeight;
        const char* named;   // what the message names
        int parts;
    };
    // A bad part height with a reach of 40 gives the 60 parts that a height of 1 would give. A bad
    // reach gives 75 parts, the same as a reach of 50. In the last row both are bad and the first
    // message must name partHeight, so that value is checked before the reach.
    const Row rows[] = {
        {0.0f, 40.0f, "partHeight", 60},   {-1.0f, 40.0f, "partHeight", 60}, {nan, 40.0f, "partHeight", 60},
        {1.0f, nan, "reach", 75},          {1.0f, inf, "reach", 75},         {1.0f, -5.0f, "reach", 75},
        {0.0f, nan, "partHeight", 75},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.partHeight) + " " + std::to_string(row.maxHeight));
        std::vector<std::string> errors;
        // Collects error lines while this row runs. The line arrives as a view, so it is copied
        // into a string that outlives the call.
        engine::LogSink sink([&](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
        wall->partHeight = row.partHeight;
        Tolvane::Player::onPlayerReachedBoss.Invoke(row.maxHeight);
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find(row.named), std::string::npos) << errors[0];
        EXPECT_EQ(wall->finisherParts().size(), static_cast<size_t>(row.parts));
        EXPECT_TRUE(std::isfinite(wall->Height()));
        EXPECT_EQ(Label(*wall->finisherParts().back()), row.parts == 60 ? "x6.9" : "x8.4");
    }
}

TEST_F(FinisherWallTest, LabelsUseTheCurrentCulturesSeparator) {
    Tolvane::ApplicationManager::currentCulture = engine::FindCulture("fr-FR");
    // The lookup can give null, which is also the value the test restores at its end, so stopping
    // here leaves no foreign culture behind.
    ASSERT_NE(Tolvane::ApplicationManager::currentCulture, nullptr);
    Tolvane::Player::onPlayerReachedBoss.Invoke(40.0f);
    // Part 5 is worth 1 + 5 × 0.1, written with the French decimal comma.
    EXPECT_EQ(Label(*wall->finisherParts()[5]), "x1,5");
    Tolvane::ApplicationManager::currentCulture = nullptr;
}

TEST_F(FinisherWallTest, HighScoreMarkOnlyAboveOneAndAtTheInverseOfTheRecord) {
    std::vector<float> marks;
    auto sub = FinisherWall::onInit.Subscribe([&](float y) { marks.push_back(y); });
    // Neither value lies above the 1.0 of the lowest part, so there is no record to mark.
    for (float stored : {0.0f, 1.0f}) {
        datas().setHighScore(stored);
        Tolvane::Player::onPlayerReachedBoss.Invoke(40.0f);
    }
    EXPECT_TRUE(marks.empty());
    EXPECT_EQ(wall->transform().Find("HighScoreMark"), nullptr);

    datas().setHighScore(3.0f);
    // A record of 3.0 is (3 - 1) / 0.1 = 20 steps up, and with 60 parts over a height of 60 that
    // is y = 20. The event and the mark's own position must both report it.
    Tolvane::Player::onPlayerReachedBoss.Invoke(40.0f);   // height 60, step 0.1, 60 parts
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_FLOAT_EQ(marks[0], 20.0f);
    engine::Transform* mark = wall->transform().Find("HighScoreMark");
    ASSERT_NE(mark, nullptr);
    EXPECT_FLOAT_EQ(mark->localPosition().y, 20.0f);
}

TEST_F(FinisherWallTest, ClimaxRecordsAHigherScoreAndNeverLowersIt) {
    datas().setHighScore(3.0f);
    Tolvane::Player::onPlayerReachedBoss.Invoke(40.0f);
    // The record comes from the height in the last argument: 30 of 60 is the 0.5, and 60 parts ×
    // 0.1 is the 6. The 2.0 in front does not decide it.
    Tolvane::Boss::onClimaxReached.Invoke(2.0f, engine::Color::White(), 30.0f);   // 6 × 0.5 + 1
    EXPECT_FLOAT_EQ(datas().highScore(), 4.0f);
    // A height of 6 is worth 6 × 0.1 + 1 = 1.6, below the stored 4. The 9.0 would beat the record
    // if it were taken as the score.
    Tolvane::Boss::onClimaxReached.Invoke(9.0f, engine::Color::White(), 6.0f);
    EXPECT_FLOAT_EQ(datas().highScore(), 4.0f);
}

TEST_F(FinisherWallTest, MilestoneBreakFlashesStopsTimeBrieflyAndTellsTheArena) {
    Tolvane::Player::onPlayerReachedBoss.Invoke(40.0f);
    int breaks = 0;
    auto sub = FinisherPart::onMilestoneBreak.Subscribe([&] { ++breaks; });
    // The control case: part 9 is no milestone, so activating it raises no break and leaves time
    // at full speed.
    wall->finisherParts()[9]->Activate();
    EXPECT_EQ(breaks, 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    FinisherPart& milestone = *wall->finisherParts()[10];
    milestone.Activate();
    // Checked with no frame in between, so the event, the hidden glass and the slow-down all have
    // to happen inside Activate.
    EXPECT_EQ(breaks, 1);
    EXPECT_FALSE(PartValues::m_glass(milestone)->enabled());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.3f);
    for (int i = 0; i < 40; ++i) StepFrames(1);   // 0.2 s delay and 0.2 s back, on real time
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // By now the flash is over too, and the panel shows the part's own colour again.
    EXPECT_EQ(PartValues::m_backGround(milestone)->color, milestone.color());
}

TEST_F(FinisherWallTest, ClimaxPartGrowsItsLabelAndBlinksBackToItsColour) {
    Tolvane::Player::onPlayerReachedBoss.Invoke(40.0f);
    FinisherPart& part = *wall->finisherParts()[3];
    part.Activate();
    // Leaves the flash of Activate unfinished, so that Lock has to take over the panel's colour
    // while another animation is still changing it.
    StepFrames(3);   // mid-flash
    part.Lock();
    auto& panel = *PartValues::m_backGround(part);
    // Lock turns the panel white at once, before another frame runs.
    EXPECT_EQ(panel.color, engine::Color::White());
    StepSeconds(0.65f);   // three blinks of 0.2 s
    EXPECT_EQ(panel.color, part.color());
    // 1.15 s after Lock the label has finished growing to three times its size.
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(PartValues::m_amountText(part)->transform().localScale().x, 3.0f);
    EXPECT_EQ(panel.color, part.color());   // the paused flash does not come back
}

}  // namespace
}  // namespace boss_test
