// Listening to a level's life for its record. The cause of a death is named after the frame in which the
// level was lost, from the lethal contacts of that frame, because the character dies inside the handler of
// the very event that killed it and listeners of that event may run before or after it.
#include "game/autoplay/LevelOutcome.h"

#include <algorithm>
#include <array>

#include "engine/core/Runtime.h"
#include "game/boss/Boss.h"
#include "game/boss/BossZone.h"
#include "game/boss/BrickWallArea.h"
#include "game/core/ApplicationManager.h"
#include "game/levels/GameManager.h"
#include "game/levels/Level.h"
#include "game/levels/LevelSelector.h"
#include "game/objects/Block.h"
#include "game/objects/ColoredUnit.h"
#include "game/objects/Trap.h"
#include "game/player/Player.h"

namespace Tolvane::Autoplay {

LevelRecorder::LevelRecorder(engine::Runtime& runtime) : m_runtime(&runtime) {
    m_subscriptions.push_back(Trap::onCollide.Subscribe([this] { Candidate("trap"); }));
    m_subscriptions.push_back(Block::onCollide.Subscribe([this](Block&) { Candidate("block"); }));
    m_subscriptions.push_back(BrickWallArea::onBrickWallEntered.Subscribe([this](int) { Candidate("brickWall"); }));
    m_subscriptions.push_back(ColoredUnit::onUnitCollide.Subscribe([this](int slot, float) {
        const Player* player = m_level ? m_level->player() : nullptr;
        if (player && slot != player->CurrentColorIndex()) Candidate("units");
    }));
    m_subscriptions.push_back(Player::onPlayerDeathFromBoss.Subscribe([this] { m_beatenByBoss = true; }));
    m_subscriptions.push_back(Player::onPlayerProgress.Subscribe([this](float fraction) {
        if (m_current) m_current->progress = std::max(m_current->progress, fraction);
    }));
    m_subscriptions.push_back(Level::onBossReached.Subscribe([this](engine::Vector3, float) {
        if (m_current && m_level && m_level->player()) m_current->healthAtBoss = m_level->player()->Health();
    }));
    m_subscriptions.push_back(Boss::onClimaxReached.Subscribe([this](float multiplier, engine::Color, float) {
        if (m_current) m_current->multiplier = multiplier;
    }));
    m_subscriptions.push_back(GameManager::OnLevelEnd.Subscribe([this](bool won) {
        if (!m_current || m_endedWon) return;
        m_endedWon = won;
        m_endedAt = m_runtime->time().time;
    }));
}

void LevelRecorder::Candidate(const char* cause) { m_causes.emplace_back(cause); }

void LevelRecorder::Begin(Level& level) {
    m_level = &level;
    m_current.emplace();
    m_startedAt.reset();
    m_endedWon.reset();
    m_beatenByBoss = false;
    m_causes.clear();
    const GameDatas& datas = ApplicationManager::datas();
    m_current->index = datas.level();
    if (const auto& info = level.currentLevelInfo()) {
        m_current->name = info->name;
        m_current->bonus = info->bossLevel;
    }
    const LevelSlot slot = ResolveLevelSlot(ApplicationManager::assets(), datas.level(), datas.levelProgression(),
                                            ApplicationManager::config().game.debugLevelMode, false, false);
    m_current->generated = slot.origin == LevelOrigin::Generated;
}

void LevelRecorder::AfterFrame() {
    Level* level = GameManager::level();
    if (level && level != m_level.get() && level->currentLevelInfo()) Begin(*level);
    const Player* player = level && level == m_level.get() ? level->player() : nullptr;
    if (m_current && player && !m_startedAt && (player->currentSpeed() > 0.0f || player->splineDist() > 20.001f))
        m_startedAt = m_runtime->time().time;

    if (m_current && m_endedWon && level) {
        LevelOutcome outcome = *m_current;
        outcome.won = *m_endedWon;
        if (!outcome.won) {
            static constexpr std::array<const char*, 5> kStrongestFirst = {"trap", "block", "brickWall", "units", "spikes"};
            outcome.killedBy = "spikes";   // a shrink with no contact in its frame: a spike field's hurt
            if (m_beatenByBoss) {
                outcome.killedBy = "boss";
            } else {
                for (const char* cause : kStrongestFirst)
                    if (std::find(m_causes.begin(), m_causes.end(), cause) != m_causes.end()) {
                        outcome.killedBy = cause;
                        break;
                    }
            }
        }
        if (const auto& info = level->currentLevelInfo()) outcome.bossHealth = info->bossHealth;
        if (const BossZone* zone = level->bossZone()) outcome.bossHealthLeft = zone->bossHealth();
        outcome.gems = level->gemCollectedCount();
        outcome.gameTime = m_startedAt ? m_endedAt - *m_startedAt : 0.0;
        m_finished.push_back(std::move(outcome));
        m_current.reset();
    }
    m_causes.clear();
}

std::vector<LevelOutcome> LevelRecorder::TakeFinished() { return std::exchange(m_finished, {}); }

}  // namespace Tolvane::Autoplay
