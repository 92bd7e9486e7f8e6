// The arena's rules, driven through the events the character and the level raise: health and knock-out,
// the attack rhythm, the boss's blows through its clip relay, defeat and revive, the flight to the peak.

#include "engine/anim/AnimatorController.h"
#include "engine/camera/VirtualCamera.h"
#include "game/boss/BossTestSupport.h"
#include "game/boss/FinisherPreset.h"
#include "game/levels/GameManager.h"
#include "game/levels/Level.h"
#include "game/player/Player.h"
#include "game/ui/results/LosePopup.h"

namespace boss_test {
namespace {

using Tolvane::Boss;
using Tolvane::BossZone;
using Tolvane::Player;
using ZoneValues = Tolvane::EditorValues<BossZone>;

// The arena listens to static events, so an Invoke in a test reaches whichever zones are alive.
// The tests here make one zone each, which keeps the recorded reports and counts unambiguous.
class BossZoneTest : public BossTest {
protected:
    // The subscriptions are made before a zone exists, so health reports sent while the arena is
    // being set up are recorded too.
    void SetUp() override {
        BossTest::SetUp();
        healthSub = BossZone::onBossHealthUpdate.Subscribe([this](float f) { health.push_back(f); });
        deathSub = BossZone::onBossDeath.Subscribe([this] { ++deaths; });
        punchSub = BossZone::onBossPunch.Subscribe([this](float d) { blows.push_back(d); });
    }
    // The arena as its template builds it: the walker with the boss and both models' animators, the
    // target place 10 ahead, the ring up high, the wall, and the finisher and boss-win cameras.
    BossZone& MakeZone() {
        // The zone component is added first so that the children created after it can be stored
        // straight into its fields.
        engine::Template zoneTemplate{"BossZone", [](engine::GameObject& root) {
            engine::Runtime& rt = root.runtime();
            auto& zone = root.AddComponent<BossZone>();
            engine::GameObject& walker = rt.CreateGameObject("BossTransform", &root.transform());
            // The boss component sits on the walker itself, so the walk to the fight place and the
            // later flight move the same transform.
            zone.boss = &walker.AddComponent<Boss>();
            auto& base = rt.CreateGameObject("BaseModel", &walker.transform()).AddComponent<engine::Animator>();
            auto& alt = rt.CreateGameObject("AltModel", &walker.transform()).AddComponent<engine::Animator>();
            // Both models get a working animator, so a test can tell which of the two received a
            // write and which stayed untouched.
            base.setRuntimeAnimatorController(BossController());
            alt.setRuntimeAnimatorController(BossController());
            ZoneValues::m_baseBossAnimator(zone) = &base;
            ZoneValues::m_ABbossAnimator(zone) = &alt;
            ZoneValues::m_bossTransform(zone) = &walker;
            engine::GameObject& target = rt.CreateGameObject("BossTarget", &root.transform());
            // The distance of 10 is the unscaled one: the settings multiply it by the boss's scale
            // and by 0.5, giving 5 at scale 1 and 20 at scale 4.
            target.transform().setLocalPosition(engine::Vector3(0.0f, 0.0f, 10.0f));
            ZoneValues::m_bossTargetPosition(zone) = &target;
            engine::GameObject& ring = rt.CreateGameObject("Ring", &root.transform());
            ring.transform().setLocalPosition(engine::Vector3(0.0f, 8.0f, 0.0f));
            ZoneValues::m_ring(zone) = &ring;
            // The wall gets no part template or container, and no test here builds it, so a flight
            // breaks no parts and reports the multiplier 1.
            ZoneValues::m_finisherWall(zone) =
                &rt.CreateGameObject("FinisherWall", &root.transform()).AddComponent<Tolvane::FinisherWall>();
            ZoneValues::m_finisherVCamera(zone) =
                &rt.CreateGameObject("CM finisher", &root.transform()).AddComponent<engine::VirtualCamera>();
            ZoneValues::m_bossWinVCamera(zone) =
                &rt.CreateGameObject("CM boss win", &root.transform()).AddComponent<engine::VirtualCamera>();
        }};
        return *runtime->Instantiate(zoneTemplate).GetComponent<BossZone>();
    }
    // The attack speed is in attacks per second, so 2 means an interval of 0.5 s. The other fields
    // keep their defaults.
    static Tolvane::LevelInfo Level(float bossHealth, float attackSpeed) {
        Tolvane::LevelInfo info;
        info.bossHealth = bossHealth;
        info.bossAttackSpeed = attackSpeed;
        return info;
    }
    static engine::Animator& Base(BossZone& z) { return *ZoneValues::m_baseBossAnimator(z); }
    static engine::Animator& Alt(BossZone& z) { return *ZoneValues::m_ABbossAnimator(z); }
    static int Priority(engine::Ref<engine::VirtualCamera>& camera) { return camera->priority(); }
    // Boss reached, then the 1 s walk to the fight place: the attacks begin.
    void ReachBoss(BossZone& zone) {
        // The walk takes about 60 frames. The limit of 120 turns a walk that never ends into a
        // failed assertion instead of an endless loop. That assertion leaves only this helper, and
        // the calling test goes on.
        Tolvane::Level::onBossReached.Invoke(engine::Vector3(0.0f), 2.4f);
        for (int frame = 0; frame < 120 && !ZoneValues::m_battleReady(zone); ++frame) StepFrames(1);
        ASSERT_TRUE(ZoneValues::m_battleReady(zone));
    }
    // Attacks seen over `seconds` (each one arms the trigger, which the test clears again).
    int CountAttacks(BossZone& zone, float seconds) {
        // The trigger stays armed until it is reset, so without the reset below one attack would
        // be counted again on each following frame. Looking after every single frame also keeps
        // two attacks from merging into one.
        int attacks = 0;
        const float end = engine::Time::time() + seconds;
        while (engine::Time::time() < end) {
            StepFrames(1);
            if (Base(zone).GetBool("Attack")) {
                ++attacks;
                Base(zone).ResetTrigger("Attack");
            }
        }
        return attacks;
    }

    std::vector<float> health;
    std::vector<float> blows;
    int deaths = 0;
    // Declared after the vectors and the counter that the handlers write to, so the subscriptions
    // are destroyed before them.
    engine::Subscription healthSub, deathSub, punchSub;
};

TEST_F(BossZoneTest, SettingsSizeTheBossAndHealthIsReportedAsAFraction) {
    BossZone& zone = MakeZone();
    zone.SetupSettings(Level(4000.0f, 2.0f));   // scale 4 with the default ratio
    EXPECT_EQ(Base(zone).transform().localScale(), engine::Vector3(4.0f));
    // 10 ahead × scale 4 × 0.5 = 20: a bigger boss stops further away.
    EXPECT_EQ(ZoneValues::m_bossTargetPosition(zone)->transform().localPosition(), engine::Vector3(0.0f, 0.0f, 20.0f));
    EXPECT_EQ(Base(zone).GetFloat("Speed"), 1.0f);

    ReachBoss(zone);
    EXPECT_FLOAT_EQ(Base(zone).GetFloat("Speed"), 0.0f);
    EXPECT_GT(ZoneValues::m_ring(zone)->transform().position().y, 0.0f);   // the ring takes 1.5 s
    // The walk has already used about 1 s of the ring's 1.5 s, so 0.6 s more brings it to the
    // ground.
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(ZoneValues::m_ring(zone)->transform().position().y, 0.0f);

    Player::onPlayerPunch.Invoke(1000.0f, false);
    Player::onPlayerPunch.Invoke(3500.0f, true);   // the killing punch may overshoot below zero
    // Three full-health reports come before the first punch. Then 3000 of 4000 is 0.75 and −500 of
    // 4000 is −0.125. These fractions are exact in binary, so the vectors can be compared with
    // plain equality.
    const std::vector<float> expected{1.0f, 1.0f, 1.0f, 0.75f, -0.125f};
    EXPECT_EQ(health, expected);
    // The flag of the punch picks the reaction: false plays the stomach hit, true the head hit.
    EXPECT_TRUE(Base(zone).GetBool("StomachHit"));
    EXPECT_TRUE(Base(zone).GetBool("HeadHit"));
}

TEST_F(BossZoneTest, KnockOutHappensOnceAndLaterPunchesOnlyPlayTheirReaction) {
    BossZone& zone = MakeZone();
    zone.SetupSettings(Level(1000.0f, 1.0f));
    ReachBoss(zone);
    // This takes the health to exactly zero, which already counts as a knock-out.
    Player::onPlayerPunch.Invoke(1000.0f, false);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(Base(zone).GetBool("KO"));
    EXPECT_FLOAT_EQ(Base(zone).speed(), Tolvane::FinisherPreset{}.bossAnimSpeed);   // no catalogue presets here
    EXPECT_EQ(Priority(ZoneValues::m_finisherVCamera(zone)), 20);

    // Cleared so that the check below can only be met by the second punch.
    Base(zone).ResetTrigger("HeadHit");
    const size_t reports = health.size();
    Player::onPlayerPunch.Invoke(500.0f, true);
    EXPECT_TRUE(Base(zone).GetBool("HeadHit"));
    // The late punch sends no health report, and the health stays at 0 instead of going to −500.
    EXPECT_EQ(health.size(), reports);
    EXPECT_EQ(zone.bossHealth(), 0.0f);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(CountAttacks(zone, 2.0f), 0);   // a knocked-out boss does not attack
}

TEST_F(BossZoneTest, AttacksComeOnceMoreThanTheIntervalHasPassed) {
    BossZone& zone = MakeZone();
    zone.SetupSettings(Level(1000.0f, 2.0f));   // one attack every 0.5 s of fight
    EXPECT_EQ(CountAttacks(zone, 1.0f), 0);     // walking in: no attacks, and no time counted
    ReachBoss(zone);
    // The second spent walking in would have filled two intervals. No attack within 0.45 s shows
    // that the timer started only with the fight.
    EXPECT_EQ(CountAttacks(zone, 0.45f), 0);
    EXPECT_EQ(CountAttacks(zone, 0.15f), 1);
    // The window runs from about 0.6 s to 1.6 s of fight. With the first attack just after 0.5 s,
    // the next two fall just after 1.0 s and 1.5 s, and a fourth would need more than 2 s.
    EXPECT_EQ(CountAttacks(zone, 1.0f), 2);   // the timer restarts at each attack
    const int variant = Base(zone).GetInteger("AttackAnim");
    EXPECT_GE(variant, 0);
    EXPECT_LT(variant, 4);
}

TEST_F(BossZoneTest, ClipRelayLandsTheBossBlowsWithTheConfiguredDamage) {
    BossZone& zone = MakeZone();
    zone.SetupSettings(Level(1000.0f, 1.0f));
    engine::GameObject& model = Base(zone).gameObject();
    // The relay goes on the object that carries the animator. The arena's template does not add
    // one, so it is wired to the zone by hand.
    auto& relay = model.AddComponent<Tolvane::AnimationEvent>();
    Tolvane::EditorValues<Tolvane::AnimationEvent>::m_bossZone(relay) = &zone;

    engine::AnimationEvent hit;
    hit.functionName = "OnBossHit";
    hit.intParameter = 7;   // no such hit effect: the blow still lands
    EXPECT_TRUE(relay.OnAnimationEvent(hit));
    engine::AnimationEvent other;
    other.functionName = "Step";
    // The relay goes by the function name and returns false for one it does not handle. The single
    // entry in the blows below shows that this event caused no damage.
    EXPECT_FALSE(relay.OnAnimationEvent(other));
    EXPECT_EQ(blows, std::vector<float>{config.game.bossDamages});
}

TEST_F(BossZoneTest, DefeatIsHandledOnceAndAReviveRestartsTheFightWithTheSameHealth) {
    BossZone& zone = MakeZone();
    zone.SetupSettings(Level(1000.0f, 2.0f));
    ReachBoss(zone);
    // Leaves 700 of 1000, the amount the fight must resume with after the revive.
    Player::onPlayerPunch.Invoke(300.0f, false);
    auto& winCamera = ZoneValues::m_bossWinVCamera(zone);
    engine::GameObject& wallObject = ZoneValues::m_finisherWall(zone)->gameObject();

    Player::onPlayerDeathFromBoss.Invoke();
    EXPECT_EQ(Priority(winCamera), 25);
    EXPECT_FALSE(wallObject.activeSelf());
    // 3 is a priority that neither the defeat (25) nor the revive (0) sets, so a second handling
    // of the defeat would show.
    winCamera->setPriority(3);
    Player::onPlayerDeathFromBoss.Invoke();   // already defeated: nothing again
    EXPECT_EQ(Priority(winCamera), 3);
    EXPECT_EQ(CountAttacks(zone, 1.0f), 0);

    int finishers = 0;
    // The handler writes to a local by reference, so the subscription is kept in a local declared
    // after it and goes first when the test ends.
    auto sub = BossZone::onBossFinishPlayerContact.Subscribe([&] { ++finishers; });
    zone.OnFinisherContactPlayer();
    EXPECT_EQ(finishers, 1);
    EXPECT_TRUE(Base(zone).GetBool("Dance"));
    EXPECT_FALSE(Base(zone).GetBool("Finisher"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
    // Frames are counted here because StepSeconds follows the game clock, which runs at a tenth of
    // its speed during the hit-stop. 40 frames are about 0.67 s of real time.
    for (int i = 0; i < 40; ++i) StepFrames(1);   // the hit-stop recovers on real time
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

    Player::onPlayerReviveDuringBoss.Invoke();
    EXPECT_EQ(Priority(winCamera), 0);
    EXPECT_FALSE(Base(zone).GetBool("Dance"));   // back to the machine's start
    // The two steps bracket the restart: at 0.9 s after the revive the fight is still stopped, at
    // 1.1 s it is open again and the wall is back.
    StepSeconds(0.9f);
    EXPECT_TRUE(ZoneValues::m_levelEnd(zone));
    StepSeconds(0.2f);
    EXPECT_FALSE(ZoneValues::m_levelEnd(zone));
    EXPECT_TRUE(wallObject.activeSelf());
    EXPECT_FLOAT_EQ(zone.bossHealth(), 700.0f);
    EXPECT_GT(CountAttacks(zone, 1.1f), 0);
}

TEST_F(BossZoneTest, FlightRisesToTheGivenHeightThenFallsAndTheCameraHolds) {
    BossZone& zone = MakeZone();
    zone.SetupSettings(Level(1000.0f, 1.0f));
    ReachBoss(zone);
    // The boss is knocked out before the finisher lands, the order in which the flight follows in
    // play.
    Player::onPlayerPunch.Invoke(1000.0f, true);
    std::vector<float> climax;
    auto sub = Boss::onClimaxReached.Subscribe([&](float m, engine::Color, float) { climax.push_back(m); });

    Player::onPlayerFinisherContact.Invoke(30.0f);
    Boss& body = *zone.boss;
    EXPECT_TRUE(body.isFlying());
    EXPECT_EQ(body.finisherWall().get(), ZoneValues::m_finisherWall(zone).get());
    EXPECT_TRUE(Base(zone).GetBool("Flying"));
    auto& finisherCamera = ZoneValues::m_finisherVCamera(zone);
    EXPECT_EQ(finisherCamera->follow(), &body.transform());

    // The peak comes about 4 s after the contact: nothing is reported at 3.9 s, and one climax at
    // 4.1 s.
    StepSeconds(3.9f);
    EXPECT_TRUE(climax.empty());
    StepSeconds(0.2f);   // the peak
    EXPECT_EQ(climax, std::vector<float>{1.0f});   // the wall was never built: no part broke
    // At the peak the camera lets go of the boss but keeps its priority of 20; it drops to 5
    // within the following second.
    EXPECT_EQ(finisherCamera->follow(), nullptr);
    EXPECT_EQ(Priority(finisherCamera), 20);
    StepSeconds(1.0f);
    EXPECT_EQ(Priority(finisherCamera), 5);
}

TEST_F(BossZoneTest, InSightTheBossWalksToItsPlaceAndTheLevelsEndStopsTheFight) {
    BossZone& zone = MakeZone();
    zone.SetupSettings(Level(1000.0f, 2.0f));
    engine::GameObject& walker = *ZoneValues::m_bossTransform(zone);
    Tolvane::Level::onBossInSight.Invoke();
    // The walk from first sight takes about 5 s. Halfway through, only a place between start and
    // goal is required, so the test does not fix the shape of the movement.
    StepSeconds(2.5f);
    const float halfway = walker.transform().position().z;
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 5.0f);
    StepSeconds(2.6f);
    EXPECT_FLOAT_EQ(walker.transform().position().z, 5.0f);   // 10 ahead × scale 1 × 0.5

    // Reaching the boss opens the fight first, so the missing attacks below come from the level's
    // end and not from a fight that never began.
    ReachBoss(zone);
    Tolvane::GameManager::OnLevelEnd.Invoke(false);
    EXPECT_TRUE(ZoneValues::m_levelEnd(zone));
    EXPECT_EQ(CountAttacks(zone, 1.0f), 0);
}

TEST_F(BossZoneTest, ARetryAfterALossOnTheRoadLeavesTheFightWinnable) {
    BossZone& zone = MakeZone();
    zone.SetupSettings(Level(1000.0f, 2.0f));
    // The loss arrives before the boss is reached. If the retry did not lift the stop it causes,
    // the boss would neither attack nor take damage later.
    Tolvane::GameManager::OnLevelEnd.Invoke(false);   // the character died on the road
    Tolvane::UI::LosePopup::onRetry.Invoke();         // and was revived there
    ReachBoss(zone);
    EXPECT_GT(CountAttacks(zone, 1.1f), 0) << "the boss attacks";
    Player::onPlayerPunch.Invoke(400.0f, false);
    EXPECT_FLOAT_EQ(zone.bossHealth(), 600.0f) << "and takes damage";
    // 1000 − 400 − 600 is exactly 0, so this punch is the knock-out that the finale needs.
    Player::onPlayerPunch.Invoke(600.0f, true);
    EXPECT_EQ(deaths, 1) << "down to its knock-out";
    std::vector<float> climax;
    auto sub = Boss::onClimaxReached.Subscribe([&](float m, engine::Color, float) { climax.push_back(m); });
    Player::onPlayerFinisherContact.Invoke(30.0f);
    // Just past the peak at about 4 s, so the climax has been reported.
    StepSeconds(4.2f);
    EXPECT_EQ(climax.size(), 1u) << "and its finale";
}

// The choice is a static function of its arguments, so this test needs no runtime and no arena.
TEST(BossZoneTrail, BonusLevelsCycleTheBossFinishersAndFallBackToTheSelectedOne) {
    struct Row {
        bool superBoss;
        int level;
        std::vector<int> claimable;
        int expected;
    };
    // The index into the claimable list is the level divided by 4 in whole numbers, modulo the
    // list's size: level 3 gives 0, so 4, and level 15 gives 3 mod 2 = 1, so 6. An empty list has
    // to take the fallback before the modulo, which would divide by zero.
    const Row rows[] = {
        {true, 11, {4, 6, 9}, 9},   // (11 ÷ 4) mod 3 = 2
        {true, 3, {4, 6, 9}, 4},
        {true, 15, {4, 6}, 6},
        {true, 11, {}, 2},          // none claimable: the selected finisher
        {false, 11, {4, 6, 9}, 2},  // a normal level always trails the selected one
    };
    for (const Row& row : rows)
        EXPECT_EQ(BossZone::TrailPresetIndex(row.superBoss, row.level, 2, row.claimable), row.expected)
            << row.superBoss << " " << row.level << " " << row.claimable.size();
}

TEST_F(BossZoneTest, TheAlternativeModelTakesEveryAnimatorWrite) {
    config.game.modelSwapActive = 1;
    // The switch is on before the arena is created, so its components find it set from the start.
    Tolvane::ApplicationManager::config().game.modelSwapActive = 1;
    BossZone& zone = MakeZone();
    zone.SetupSettings(Level(2000.0f, 1.0f));
    EXPECT_EQ(Alt(zone).transform().localScale(), engine::Vector3(2.0f));
    EXPECT_EQ(Base(zone).transform().localScale(), engine::Vector3(1.0f));
    // The boss has not been reached yet, and the punch still counts: it takes the full 2000, so
    // one call arms both the reaction and the knock-out.
    Player::onPlayerPunch.Invoke(2000.0f, false);
    EXPECT_TRUE(Alt(zone).GetBool("StomachHit"));
    EXPECT_TRUE(Alt(zone).GetBool("KO"));
    EXPECT_FALSE(Base(zone).GetBool("StomachHit"));
    zone.OnFinisherContactPlayer();
    EXPECT_TRUE(Alt(zone).GetBool("Dance"));
    EXPECT_FALSE(Base(zone).GetBool("Dance"));
    // The configuration is reached through a static accessor, so the switch is put back for
    // whatever runs next. The checks above are EXPECTs, which do not leave the test early and skip
    // this line.
    Tolvane::ApplicationManager::config().game.modelSwapActive = 0;
}

}  // namespace
}  // namespace boss_test
