// A level's life on a real level template: loading through the game manager, the road built on the first
// frame, the boss announced and reached, gems counted, the run cameras, and what a win or a loss records.
// It links against the character, track-object and arena code, so its cases compile once those are built.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/GameObject.h"
#include "game/boss/BossZone.h"
#include "game/core/CoreFixture.h"
#include "game/levels/gameplay/LevelEditorValues.h"
#include "game/core/CheatCanvas.h"
#include "game/levels/LevelRules.h"
#include "game/objects/ColorChangeArea.h"
#include "game/objects/Gem.h"
#include "game/objects/Trap.h"
#include "game/ui/results/LosePopup.h"
#include "game/track/Wall.h"

using namespace Tolvane;
using engine::Vector3;

namespace {

// Runs a small but complete level through the game manager. SetUp fills the assets with empty
// patterns and templates built in code, launches the runtime and adds a GameManager. A test then
// sets the saved level if it needs to, calls Load, usually calls StartGame, and raises the static
// events that traps, gems and popups would raise. Results are read from the level, the saved data,
// the events sent out or the analytics file. Time moves only through StepFrames, so timed effects
// are checked by counting frames.
class LevelLifecycleTest : public core_test::CoreTest {
protected:
    void SetUp() override {
        auto empty = [](const char* name, float lenght) {
            auto p = std::make_shared<LevelDesign>();
            p->name = name;
            p->lenght = lenght;
            return p;
        };
        auto start = empty("start", 10);
        // The first two elements stay border walls and the third is turned into the colour gate,
        // which is why the gate and border templates below are needed.
        start->elements.resize(3);
        for (auto& e : start->elements) e.type = LevelDesign::Element::ElementType::BorderWall;
        start->elements[2].type = LevelDesign::Element::ElementType::ColorChangeArea;
        assets.startColorChange = start;
        assets.startBossStar = empty("bonusStart", 10);
        assets.smallEmptyPattern = empty("small", 10);
        assets.largeEmptyPattern = empty("large", 30);
        auto handMade = std::make_shared<LevelInfo>();
        handMade->name = "first";
        // Two entries share one object. The second gives LoadSpecificLevel(1, false) a valid index
        // and leaves room for the progression to go from 0 to 1 after a win.
        assets.levelInfos = {handMade, handMade};
        auto gate = std::make_shared<engine::Template>();
        gate->name = "Gate";
        gate->build = [](engine::GameObject& root) { root.AddComponent<ColorChangeArea>(); };
        assets.colorChangeAreaTemplate = gate;
        auto border = std::make_shared<engine::Template>();
        border->name = "BorderWall";
        border->build = [](engine::GameObject& root) { root.AddComponent<Wall>(); };
        assets.borderWallTemplate = border;
        auto zone = std::make_shared<engine::Template>();
        zone->name = "Arena";
        zone->build = [](engine::GameObject& root) { root.AddComponent<BossZone>(); };
        assets.littleBossZoneTemplate = assets.bigBossZoneTemplate = zone;
        auto base = std::make_shared<engine::Template>();
        base->name = "Level";
        // Builds the whole level under the root and connects it at once, because the road is laid
        // on the level's first frame and needs the spline, manager and player by then. The camera
        // names matter too: Camera() finds them by "Cam" and the index.
        base->build = [](engine::GameObject& root) {
            engine::Runtime& rt = root.runtime();
            auto& road = rt.CreateGameObject("Road", &root.transform());
            auto& spline = road.AddComponent<::BezierSpline>();
            // The road begins as a 20-unit straight, which is where the character starts. The
            // start pattern and the closing spacer add 10 each, so a level without patterns of its
            // own is 40 long.
            spline.Reset(20.0f);
            auto& manager = road.AddComponent<ObstacleManager>();
            EditorValues<ObstacleManager>::SetSpline(manager, spline);
            auto& player = rt.CreateGameObject("Player", &root.transform()).AddComponent<Player>();
            std::vector<engine::Ref<engine::VirtualCamera>> cameras;
            for (int i = 0; i < 6; ++i)
                cameras.emplace_back(rt.CreateGameObject("Cam" + std::to_string(i), &root.transform())
                                         .AddComponent<engine::VirtualCamera>());
            auto& startCamera = rt.CreateGameObject("Start", &root.transform()).AddComponent<engine::VirtualCamera>();
            auto& wallCamera = rt.CreateGameObject("Wall", &root.transform()).AddComponent<engine::VirtualCamera>();
            EditorValues<Level>::Set(root.AddComponent<Level>(), manager, player, startCamera, cameras, wallCamera);
        };
        assets.baseLevel = base;
        // With a base value of 1 and a multiplier of 1, each gem adds exactly 1 to the count.
        config.game.baseGemValue = 1;
        // The assets are filled before the launch; tests that change them afterwards go through
        // ApplicationManager::assets().
        LaunchAndStart();
        // The camera checks rely on the default tuning state, in which camera 3 runs and camera 5
        // does not.
        CheatCanvas::ResetTuningState();
        manager = &runtime->CreateGameObject("GameManager").AddComponent<GameManager>();
    }

    // Loads the saved level and runs its first frame (the road is built then).
    Level& Load() {
        manager->LoadLevel(datas().level());
        StepFrames(3);
        // An ASSERT cannot be used here, since it returns without a value and this function
        // returns a reference.
        EXPECT_NE(GameManager::level(), nullptr);
        return *GameManager::level();
    }

    // The index must be 0 to 5, the cameras the level template creates; the result of Find is used
    // without a check.
    engine::VirtualCamera& Camera(Level& level, int i) {
        return *level.gameObject().transform().Find("Cam" + std::to_string(i))->gameObject().GetComponent<engine::VirtualCamera>();
    }

    GameManager* manager = nullptr;
};

TEST_F(LevelLifecycleTest, ALoadedLevelBuildsItsRoadAndAShortRoadAnnouncesTheBossBeforeTheRun) {
    int loaded = 0, inSight = 0;
    // Both events are raised while the level loads, so the subscriptions have to come before Load.
    auto a = GameManager::onLevelLoaded.Subscribe([&] { ++loaded; });
    auto b = Level::onBossInSight.Subscribe([&] { ++inSight; });
    Level& level = Load();
    EXPECT_EQ(loaded, 1);
    ASSERT_TRUE(level.currentLevelInfo());
    EXPECT_EQ(level.currentLevelInfo()->name, "first");
    ASSERT_NE(level.bossZone(), nullptr);
    EXPECT_FLOAT_EQ(level.player()->splineDist(), 20.0f);
    // The character stands at 20 on a road of 40, so 20 units remain, already less than 50.
    EXPECT_EQ(inSight, 1) << "a 40-unit road is within 50 of the start";
    StepFrames(2);
    EXPECT_EQ(inSight, 1);
    // The tuning state's camera 3 runs, the smoothed camera 5 does not.
    EXPECT_TRUE(Camera(level, 3).enabled());
    EXPECT_FALSE(Camera(level, 5).enabled());
}

TEST_F(LevelLifecycleTest, ReachingTheEndRaisesBossReachedOnceAndHandsTheArenaToTheLevel) {
    Level& level = Load();
    std::vector<Vector3> reached;
    auto s = Level::onBossReached.Subscribe([&](Vector3 p, float f) {
        reached.push_back(p);
        EXPECT_FLOAT_EQ(f, 2.4f);
    });
    // Puts the character straight at the road's end instead of running there. The second frame
    // below would show a repeated event.
    EditorValues<Player>::Place(*level.player(), 40.0f, 0.0f, 0.5f);
    StepFrames(2);
    ASSERT_EQ(reached.size(), 1u);
    EXPECT_NEAR(reached[0].z, 40.0f, 1e-3f);
    // The obstacle manager creates the arena under itself; on arrival it is moved to the level.
    EXPECT_EQ(level.bossZone()->transform().parent(), &level.transform());
    EXPECT_FALSE(Camera(level, 3).enabled());
}

TEST_F(LevelLifecycleTest, GemsCountOneByOneFromTheirValue) {
    Level& level = Load();
    manager->StartGame();
    std::vector<std::pair<uint64_t, uint64_t>> counts;
    auto s = Level::onGemCollected.Subscribe([&](uint64_t a, uint64_t b) { counts.emplace_back(a, b); });
    Gem::onGemCollected.Invoke(1.0f);
    Gem::onGemCollected.Invoke(1.0f);
    // Each pair is the count before and after one gem, so two gems give 0 to 1 and then 1 to 2.
    EXPECT_EQ(counts, (std::vector<std::pair<uint64_t, uint64_t>>{{0, 1}, {1, 2}}));
    EXPECT_EQ(level.gemCollectedCount(), 2);
}

TEST_F(LevelLifecycleTest, AWinAdvancesTheSavedLevelsAndALossRecordsNothing) {
    Load();
    std::vector<bool> ends;
    auto s = GameManager::OnLevelEnd.Subscribe([&](bool won) { ends.push_back(won); });
    // The loss comes first so that the saved level can be seen still at 0 before the win moves it
    // to 1.
    manager->LevelFailed();
    EXPECT_EQ(datas().level(), 0);
    manager->LevelWon();
    EXPECT_EQ(ends, (std::vector<bool>{false, true}));
    EXPECT_EQ(datas().level(), 1);
    EXPECT_EQ(datas().levelProgression(), 1);
}

TEST_F(LevelLifecycleTest, ALaterLoadReplacesOneStillWaitingSoExactlyOneLevelLives) {
    int loaded = 0, answers = 0;
    auto a = GameManager::onLevelLoaded.Subscribe([&] { ++loaded; });
    auto b = Level::onGemCollected.Subscribe([&](uint64_t, uint64_t) { ++answers; });
    manager->LoadLevel(datas().level());
    manager->LoadSpecificLevel(1, false);   // same frame: the first has not resumed yet
    StepFrames(3);
    manager->OnModelSwap();                 // and once more after a level is live
    StepFrames(3);
    // Three loads were asked for but two are announced: the replaced request never finishes, and
    // the model swap loads once more.
    EXPECT_EQ(loaded, 2);
    int levels = 0;
    for (engine::GameObject* root : runtime->activeScene().GetRootGameObjects())
        levels += root->GetComponent<Level>() != nullptr;
    EXPECT_EQ(levels, 1);
    Gem::onGemCollected.Invoke(1.0f);
    // A level left over from an earlier load would still be listening and would answer the same
    // gem a second time.
    EXPECT_EQ(answers, 1) << "one gem is counted by one level";
    ASSERT_NE(GameManager::level(), nullptr);
    EXPECT_EQ(GameManager::level()->gemCollectedCount(), 1);
}

TEST_F(LevelLifecycleTest, ARevivedCharacterStandsASecondThenRunsWithATwoSecondGrace) {
    // A long road, so that the arena (which ends any invincibility) stays far ahead.
    auto road = std::make_shared<LevelDesign>();
    road->name = "long";
    road->lenght = 400.0f;
    // The info is copied before the long pattern is added, because both catalogue entries share
    // the original object.
    auto info = std::make_shared<LevelInfo>(*ApplicationManager::assets().levelInfos[0]);
    info->AddPattern(road, LevelInfo::RoadShape::Straight, 0);
    ApplicationManager::assets().levelInfos[0] = info;
    datas().setLevel(kForgivingLevels);   // past the first levels, whose road forgives one death
    Level& level = Load();
    manager->StartGame();
    Player& player = *level.player();
    Trap::onCollide.Invoke();   // dead on the road
    ASSERT_TRUE(player.isDead());
    UI::LosePopup::onRetry.Invoke();
    // At 60 frames a second the checks fall at 54, 66, 174 and 192 frames after the retry, that is
    // 0.9, 1.1, 2.9 and 3.2 s. They lie on either side of the revival at 1 s and the end of the
    // grace at 3 s.
    StepFrames(54);   // 0.9 s: still standing through the revive animation, no grace yet
    EXPECT_TRUE(player.isDead());
    EXPECT_FALSE(player.Invincible());
    StepFrames(12);   // 1.1 s
    EXPECT_FALSE(player.isDead());
    EXPECT_TRUE(player.Invincible());
    StepFrames(108);   // 2.9 s: 1.8 s of grace
    EXPECT_TRUE(player.Invincible());
    StepFrames(18);    // 3.2 s
    EXPECT_FALSE(player.Invincible());
}

// A player who keeps losing a level is helped on each new try: the road forgives one more death (the character
// stays, invincible for a moment) and the boss is weaker; a win ends the help. The first levels forgive one
// death on every try.
TEST_F(LevelLifecycleTest, TriesLostInARowBuySecondChancesOnTheRoadAndAWeakerBossUntilAWin) {
    auto road = std::make_shared<LevelDesign>();
    road->name = "long";
    road->lenght = 400.0f;
    auto info = std::make_shared<LevelInfo>(*ApplicationManager::assets().levelInfos[0]);
    info->AddPattern(road, LevelInfo::RoadShape::Straight, 0);
    // The win further down moves the progression to 1, so the later entries must hold the long
    // road as well.
    ApplicationManager::assets().levelInfos = {info, info, info};
    datas().setLevel(kForgivingLevels);

    // A pointer, because each Load replaces the level; references into the old one must not be
    // used after it.
    Level* level = &Load();
    // The boss health of a try without losses, against which the weaker bosses below are measured.
    const float firstBoss = level->bossZone()->bossHealth();
    manager->StartGame();
    EXPECT_EQ(level->player()->secondChances(), 0);
    Trap::onCollide.Invoke();
    ASSERT_TRUE(level->player()->isDead()) << "a first try past the first levels forgives nothing";
    // The loss is counted when the level ends, not at the moment of death, so lossesInARow is read
    // after these frames.
    StepFrames(40);   // the death beat before the level ends
    EXPECT_EQ(manager->lossesInARow(), 1);

    // Four rounds, to go one past the limit: 1, 2 and 3 losses give as many chances, and 4 losses
    // still give 3.
    for (int losses = 1; losses <= 4; ++losses) {
        level = &Load();
        manager->StartGame();
        Player& player = *level->player();
        SCOPED_TRACE(losses);
        EXPECT_NEAR(level->bossZone()->bossHealth(), firstBoss * BossHealthHelp(losses), 1e-3f);
        EXPECT_LT(level->bossZone()->bossHealth(), firstBoss);
        const int chances = std::min(losses, 3);
        ASSERT_EQ(player.secondChances(), chances);
        for (int k = 0; k < chances; ++k) {
            Trap::onCollide.Invoke();
            ASSERT_FALSE(player.isDead()) << "forgiven death " << k + 1;
            EXPECT_TRUE(player.Invincible());
            StepFrames(100);   // the moment of invincibility passes
            // The next collision must meet a character that can be hurt, or it would not test the
            // next chance.
            ASSERT_FALSE(player.Invincible());
        }
        // With the chances used up, this collision kills and makes the next loss in the row.
        Trap::onCollide.Invoke();
        ASSERT_TRUE(player.isDead());
        StepFrames(40);
        EXPECT_EQ(manager->lossesInARow(), losses + 1);
    }
    EXPECT_GE(BossHealthHelp(100), 0.5f) << "the boss never fades away";

    // Ends the row of losses and also advances the saved level and progression; the tests below
    // set the level again themselves.
    manager->LevelWon();
    EXPECT_EQ(manager->lossesInARow(), 0);
    datas().setLevel(0);
    level = &Load();
    manager->StartGame();
    EXPECT_EQ(level->player()->secondChances(), 1) << "the first levels forgive one death on every try";
    // Bonus slots come every fourth level, so adding 4 keeps the same place in that cycle while
    // staying past the forgiving levels.
    datas().setLevel(kForgivingLevels + 4);
    level = &Load();
    manager->StartGame();
    EXPECT_EQ(level->player()->secondChances(), 0) << "after a win the next level starts without help";
}

// Read from the lines the analytics kit writes: status, level, sub-level and score of each progression event.
TEST_F(LevelLifecycleTest, StartWinAndLossSendProgressionEventsWithTheSavedLevelAnEmptySubLevelAndScoreMinusOne) {
    Load();
    manager->StartGame();
    manager->LevelFailed();
    manager->LevelWon();
    std::vector<nlohmann::json> events;
    std::istringstream lines(core_test::ReadText(dir.Path() / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        nlohmann::json event = nlohmann::json::parse(line);
        // The file also holds other kinds of events, and one without a type reads as an empty
        // string and is skipped.
        if (event.value("type", "") != "progression") continue;
        event.erase("type");
        // The time differs from run to run. The remaining fields are compared as a whole, so an
        // extra or missing one fails the test.
        event.erase("time");
        events.push_back(std::move(event));
    }
    const auto progression = [](const char* status, const char* level) {
        return nlohmann::json{{"status", status}, {"level", level}, {"subLevel", ""}, {"score", -1}};
    };
    // The saved level is already 1 when the file is read, yet the win must be reported for level
    // 0.
    EXPECT_EQ(events, (std::vector<nlohmann::json>{progression("Start", "0"), progression("Fail", "0"),
                                                   progression("Complete", "0")}))
        << "a win reports the level before it is advanced";
}

TEST_F(LevelLifecycleTest, StartingWithoutALevelIsRefused) {
    // SetUp creates the manager but loads nothing, so no level exists in this test.
    EXPECT_THROW(manager->StartGame(), std::logic_error);
    EXPECT_THROW(manager->LevelWon(), std::logic_error);
}

}  // namespace

