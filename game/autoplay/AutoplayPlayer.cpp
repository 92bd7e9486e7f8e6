// The built-in player's frame: the screens first (home screen purchases, result popups, adverts), then the
// level's life (built, running, at the boss, over), acting as a person would at each stage: grip and nudge
// to start, slide towards the planned lane, tap in the duel.
#include "game/autoplay/AutoplayPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "game/boss/BossZone.h"
#include "game/core/ApplicationManager.h"
#include "game/levels/GameManager.h"
#include "game/levels/Level.h"
#include "game/player/InputManager.h"
#include "game/player/Player.h"
#include "game/player/SlideArea.h"
#include "game/track/BezierSpline.h"
#include "game/ui/results/LosePopup.h"

namespace Tolvane::Autoplay {

namespace {

constexpr float kDragStartPixels = 8.0f;     // past the event system's drag threshold, straight up
constexpr float kStartNudgePixels = 0.01f;   // a slide too small to move anyone, enough to start the run
constexpr float kInvincibleSeconds = 4.0f;   // a little under a star's 4.75 s, to be on the safe side
constexpr float kSpeedCap = 0.85f;           // the character's advance never uses more of its speed factor

// The skill's own streams, one per use, so that the tapping's draws never shift the hand's.
enum SkillStream : uint64_t { kEyesStream = 1, kHandStream = 2, kTapStream = 3 };

AutoplaySettings WithSkillLimits(AutoplaySettings settings) {
    if (settings.skill == Skill::Perfect) return settings;
    const SkillProfile& profile = ProfileOf(settings.skill);
    settings.slideSpeed = profile.slideSpeed;
    settings.tapsPerSecond = profile.tapsPerSecond;
    settings.lookAhead = profile.lookAhead;
    return settings;
}

DuelTapper TapperFor(const AutoplaySettings& settings) {
    if (settings.skill == Skill::Perfect) return DuelTapper(settings.tapsPerSecond);
    return DuelTapper(ProfileOf(settings.skill), SkillSeed(settings.skillSeed, kTapStream));
}

}  // namespace

AutoplayPlayer::AutoplayPlayer(engine::Runtime& runtime, AutoplaySettings settings)
    : m_runtime(&runtime),
      m_settings(WithSkillLimits(settings)),
      m_finger(runtime),
      m_pilot(runtime, m_finger, settings.screens),
      m_tapper(TapperFor(m_settings)),
      m_human(settings.skill != Skill::Perfect),
      m_eyes(ProfileOf(settings.skill), SkillSeed(settings.skillSeed, kEyesStream)),
      m_hand(ProfileOf(settings.skill), SkillSeed(settings.skillSeed, kHandStream)) {
    m_subscriptions.push_back(Player::onBossDuelStart.Subscribe([this] {
        m_duel = true;
        m_tapper.Reset();
    }));
    m_subscriptions.push_back(BossZone::onBossDeath.Subscribe([this] { m_duel = false; }));
    m_subscriptions.push_back(Player::onPlayerDeathFromBoss.Subscribe([this] { m_duel = false; }));
    m_subscriptions.push_back(GameManager::OnLevelEnd.Subscribe([this](bool) {
        m_duel = false;
        m_levelOver = true;
    }));
    // A revive puts the run back where it ended: on the road, or in the duel, which starts over.
    m_subscriptions.push_back(UI::LosePopup::onRetry.Subscribe([this] {
        m_levelOver = false;
        m_inFlight = {};
        m_hand.Reset();
    }));
    m_subscriptions.push_back(Player::onPlayerReviveDuringBoss.Subscribe([this] {
        m_duel = true;
        m_tapper.Reset();
    }));
}

void AutoplayPlayer::NewLevel(Level* level) {
    m_level = level;
    m_scanner.Clear();
    m_eyes.NewAttempt();
    m_hand.Reset();
    m_plan = {};
    m_inFlight = {};
    m_duel = false;
    m_levelOver = false;
    m_wasInvincible = false;
    m_finger.Lift();
    m_dragging = false;
    m_pilot.NewLevel();
}

engine::Vector2 AutoplayPlayer::HomePosition() const {
    return {static_cast<float>(engine::Screen::width()) * 0.5f, static_cast<float>(engine::Screen::height()) * 0.3f};
}

bool AutoplayPlayer::Grip() {
    if (!m_finger.down()) {
        m_finger.Press(HomePosition());
        m_dragging = false;
        return false;
    }
    if (!m_dragging) {
        m_finger.MoveTo(m_finger.position() + engine::Vector2(0.0f, kDragStartPixels));
        m_dragging = true;
        return false;
    }
    return true;
}

float AutoplayPlayer::RoadUnitsPerPixel() {
    if (!m_slideArea) m_slideArea = m_runtime->FindObjectOfType<InputControllers::SlideArea>();
    float scale = 1.0f;
    if (const InputControllers::SlideArea* area = m_slideArea.get())
        if (const engine::Canvas* canvas = area->canvas()) scale = canvas->transform().localScale().x;
    if (scale == 0.0f) scale = 1.0f;
    return ApplicationManager::config().game.sensitivity * InputControllers::InputManager::sensitivity() / scale;
}

void AutoplayPlayer::Slide(float roadUnits) {
    const float perPixel = RoadUnitsPerPixel();
    if (roadUnits == 0.0f || perPixel == 0.0f) return;
    m_finger.MoveTo(m_finger.position() + engine::Vector2(roadUnits / perPixel, 0.0f));
}

RunnerState AutoplayPlayer::SeeRunner(const Player& player) {
    const GameSettings& game = ApplicationManager::config().game;
    RunnerState r;
    r.dist = player.splineDist();
    r.posX = player.posX();
    r.posY = player.posY();
    r.health = player.Health();
    r.height = player.Health() * game.healthToScaleRatio * 1.82f;
    r.radius = player.radius;
    r.laneMin = -3.0f + player.radius;
    r.laneMax = 3.0f - player.radius;
    r.colorIndex = player.CurrentColorIndex();
    // The contact volume as it stands facing along the road; the planner allows for the body's turn.
    if (const engine::BoxCollider* box = player.contactVolume().get()) {
        const engine::WorldShape shape = box->worldShape();
        r.halfWidth = shape.half.x;
        r.halfDepth = shape.half.z;
    }
    const double now = m_runtime->time().time;
    if (player.Invincible() && !m_wasInvincible) m_invincibleSince = now;
    m_wasInvincible = player.Invincible();
    r.invincibleFor = player.Invincible() ? std::max(0.0f, kInvincibleSeconds - static_cast<float>(now - m_invincibleSince)) : 0.0f;
    const float multiplier = player.Invincible() ? game.invincibleSpeedMultiplier : 1.0f;
    r.forwardSpeed = std::min(player.currentSpeed(), kSpeedCap) * player.speed() * multiplier;
    return r;
}

void AutoplayPlayer::Steer(Player& player) {
    const RunnerState runner = SeeRunner(player);
    PlannerRules rules;
    const GameSettings& game = ApplicationManager::config().game;
    rules.deathHealth = game.healthToScaleRatio > 0.0f ? 0.45f / game.healthToScaleRatio : rules.deathHealth;
    rules.blockLossRatio = game.wallHitHealthLostRatio;
    if (const auto& info = m_level->currentLevelInfo()) rules.fireDamage = info->fireFieldDamage;
    // The plan keeps half of the finger's speed in hand: the slide reaches the character a frame or two late,
    // and a plan that moves early leaves room to catch up.
    rules.maxLateralSpeed = m_settings.slideSpeed * 0.5f;
    rules.horizon = m_settings.lookAhead;
    const double now = m_runtime->time().time;
    std::vector<RoadThing> ahead = m_scanner.Ahead(player, m_settings.lookAhead, now);
    if (m_human) ahead = m_eyes.See(ahead, runner, now);
    m_plan = PlanLane(runner, ahead, rules);

    const float frameSeconds = std::clamp(static_cast<float>(m_runtime->time().unscaledDeltaTime), 1.0f / 240.0f, 1.0f / 20.0f);
    const float maxStep = m_settings.slideSpeed * frameSeconds;
    const float predicted = runner.posX + m_inFlight[0] + m_inFlight[1];
    const float aim = m_human ? m_hand.Aim(m_plan.targetX, frameSeconds) : m_plan.targetX;
    float step = std::clamp(aim - predicted, -maxStep, maxStep);
    if (m_human) step = std::clamp(step + m_hand.Tremor(), -maxStep, maxStep);
    if (std::fabs(step) < 0.002f) step = 0.0f;
    Slide(step);
    m_inFlight = {m_inFlight[1], step};
    // A finger that has wandered far from where it went down (pushing against a wall) grips again.
    if (std::fabs(m_finger.position().x - HomePosition().x) > static_cast<float>(engine::Screen::width()) * 0.3f) {
        m_finger.Lift();
        m_inFlight = {};
    }
}

void AutoplayPlayer::Step() {
    Level* level = GameManager::level();
    if (level != m_level.get()) NewLevel(level);
    Player* player = level ? level->player() : nullptr;
    // The road, and with it everything on it, is built on the level's first frame.
    const bool built = level && player && level->bossZone();
    const bool started = built && (player->currentSpeed() > 0.0f || player->splineDist() > 20.001f);
    if (m_pilot.Step(built && !started && !m_levelOver)) {
        // The screens have the finger: a slide's finger comes off, and grips again afterwards.
        if (!m_pilot.tapping()) m_finger.Lift();
        m_dragging = false;
        return;
    }
    if (!built) return;
    if (!m_scanner.scanned()) m_scanner.Scan(*level);

    if (m_levelOver || player->isDead()) {
        m_finger.Lift();
        return;
    }
    if (player->bossReached()) {
        if (m_duel) {
            m_tapper.Step(m_finger, m_runtime->time().unscaledTime, HomePosition());
        } else if (m_finger.down() && m_dragging) {
            m_finger.Lift();   // the slide's finger comes off; taps are new touches
            m_dragging = false;
        }
        return;
    }
    if (!Grip()) return;
    if (!started) {
        // The home screen starts the run on the first slide.
        m_finger.MoveTo(m_finger.position() + engine::Vector2(kStartNudgePixels, 0.0f));
        return;
    }
    Steer(*player);
}

}  // namespace Tolvane::Autoplay
