// The boss's flight and fall: parts break one a frame as its centre of gravity rises, the highest broken
// part is the climax, the first flight and the stored best decide the high score, the landing rings once.

#include "game/boss/BossTestSupport.h"
#include "game/player/Player.h"

namespace boss_test {
namespace {

using Tolvane::Boss;
using Tolvane::FinisherWall;
using BossValues = Tolvane::EditorValues<Boss>;
using WallValues = Tolvane::EditorValues<FinisherWall>;

struct Climax {
    float multiplier;
    engine::Color color;
    float height;
};

class BossFlightTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        engine::GameObject& wallObject = Object("FinisherWall");
        wall = &wallObject.AddComponent<FinisherWall>();
        wall->partHeight = 1.0f;
        WallValues::m_finisherPartContainer(*wall) = &Object("Parts", &wallObject);
        WallValues::m_finisherPartTemplate(*wall) = PartTemplate();
        climaxes = Boss::onClimaxReached.Subscribe(
            [this](float m, engine::Color c, float h) { reported.push_back({m, c, h}); });
        rings = Boss::onRingCollision.Subscribe([this] { ++landings; });
    }
    // The boss with both models; its centre of gravity stands 1 above it on the base model, 2 on the other.
    Boss& MakeBoss() {
        engine::Template bossTemplate{"Boss", [this](engine::GameObject& root) {
            auto& b = root.AddComponent<Boss>();
            engine::GameObject& base = runtime->CreateGameObject("Base", &root.transform());
            engine::GameObject& alt = runtime->CreateGameObject("Alternative", &root.transform());
            BossValues::m_baseModel(b) = &base;
            BossValues::m_abTestModel(b) = &alt;
            engine::GameObject& baseCentre = runtime->CreateGameObject("BaseCentre", &base.transform());
            baseCentre.transform().setLocalPosition(engine::Vector3(0.0f, 1.0f, 0.0f));
            engine::GameObject& altCentre = runtime->CreateGameObject("AltCentre", &alt.transform());
            altCentre.transform().setLocalPosition(engine::Vector3(0.0f, 2.0f, 0.0f));
            BossValues::m_baseGravityCenter(b) = &baseCentre;
            BossValues::m_abGravityCenter(b) = &altCentre;
        }};
        return *runtime->Instantiate(bossTemplate).GetComponent<Boss>();
    }
    // The wall built for a reach of 40 (60 parts of height 1, step 0.1), standing at the ground.
    void BuildWall() {
        StepFrames(1);
        wall->transform().setLocalPosition(engine::Vector3(0.0f));
        Tolvane::Player::onPlayerReachedBoss.Invoke(40.0f);
    }
    void Fly(Boss& boss) {
        boss.setFinisherWall(wall);
        boss.setIsFlying(true);
    }
    static void SetY(Boss& boss, float y) { boss.transform().setPosition(engine::Vector3(0.0f, y, 0.0f)); }

    FinisherWall* wall = nullptr;
    std::vector<Climax> reported;
    int landings = 0;
    engine::Subscription climaxes;
    engine::Subscription rings;
};

TEST_F(BossFlightTest, PartsBreakOneAFrameAndTheHighestBrokenIsTheClimax) {
    datas().setHighScore(5.0f);
    Boss& boss = MakeBoss();
    BuildWall();
    Fly(boss);
    StepFrames(1);   // the bottom part stands below the centre of gravity
    EXPECT_EQ(BossValues::m_heightIndex(boss), 1);
    SetY(boss, 5.5f);   // centre at 6.5: parts 1 to 6 are passed
    StepFrames(1);
    EXPECT_EQ(BossValues::m_heightIndex(boss), 2);
    StepFrames(10);
    EXPECT_EQ(BossValues::m_heightIndex(boss), 7);

    boss.Fall(nullptr);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_FLOAT_EQ(reported[0].multiplier, 1.6f);
    EXPECT_EQ(reported[0].color, wall->finisherParts()[6]->color());
    EXPECT_FLOAT_EQ(reported[0].height, 6.5f);
    EXPECT_FLOAT_EQ(datas().highScore(), 5.0f);   // 6.5 of 60 on a 6-unit scale: 1.65, below the record
    EXPECT_FALSE(boss.highscoreTaken());

    StepSeconds(4.9f);
    EXPECT_EQ(landings, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(landings, 1);
    StepSeconds(0.6f);   // the bounce settles at the wall's foot
    EXPECT_NEAR(boss.transform().position().y, 0.0f, 1e-4f);
    EXPECT_EQ(landings, 1);
}

TEST_F(BossFlightTest, AFallWithNoPartBrokenReportsTheMultiplierOne) {
    Boss& boss = MakeBoss();
    BuildWall();
    boss.setFinisherWall(wall);   // never flew
    boss.Fall(nullptr);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].multiplier, 1.0f);
}

TEST_F(BossFlightTest, HighScoreDependsOnTheStoredBest) {
    struct Row {
        float stored;
        float flyTo;          // boss height reached before the fall
        bool takenInFlight;
        bool takenAfterFall;
    };
    // With a stored best of 2 the mark stands at 60 × 1 ÷ 6 = 10.
    const Row rows[] = {
        {0.0f, 20.0f, false, true},   // the first flight always counts
        {1.0f, 20.0f, false, false},  // a best of exactly 1 shows nothing and counts nothing
        {2.0f, 8.5f, false, false},   // centre at 9.5, below the mark
        {2.0f, 9.5f, true, true},     // centre at 10.5, past the mark
    };
    for (const Row& row : rows) {
        datas().setHighScore(row.stored);
        Boss& boss = MakeBoss();
        BuildWall();
        Fly(boss);
        SetY(boss, row.flyTo);
        StepFrames(1);
        EXPECT_EQ(boss.highscoreTaken(), row.takenInFlight) << row.stored << " " << row.flyTo;
        boss.Fall(nullptr);
        EXPECT_EQ(boss.highscoreTaken(), row.takenAfterFall) << row.stored << " " << row.flyTo;
        runtime->Destroy(boss.gameObject());
        StepFrames(1);
    }
}

TEST_F(BossFlightTest, NoBannerOnceFalling) {
    datas().setHighScore(2.0f);
    Boss& boss = MakeBoss();
    BuildWall();
    Fly(boss);
    boss.Fall(nullptr);
    SetY(boss, 30.0f);
    StepFrames(1);
    EXPECT_FALSE(boss.highscoreTaken());
}

TEST_F(BossFlightTest, TheAlternativeModelCarriesTheCentreOfGravity) {
    Tolvane::ApplicationManager::config().game.modelSwapActive = 1;
    Boss& boss = MakeBoss();
    EXPECT_FALSE(BossValues::m_baseModel(boss)->activeSelf());
    EXPECT_TRUE(BossValues::m_abTestModel(boss)->activeSelf());
    EXPECT_EQ(boss.gravityCenter(), BossValues::m_abGravityCenter(boss).get());
    SetY(boss, 3.0f);
    EXPECT_FLOAT_EQ(boss.HeightInWallCoordinates(), 5.0f);
    Tolvane::ApplicationManager::config().game.modelSwapActive = 0;
}

}  // namespace
}  // namespace boss_test
