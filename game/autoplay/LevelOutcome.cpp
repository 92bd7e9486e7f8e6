// Listening to a level's life for its record. The cause of a death is named after the frame in which the
// level was lost, from the lethal contacts of that frame, because the character dies inside the handler of
// the very event that killed it and listeners of that event may run before or after it. The level's own
// figures are read every frame while it lives, since the record closes only after it has gone.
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
#include "game/levels/ObstacleManager.h"
#include "game/objects/Block.h"
#include "game/objects/ColoredUnit.h"
#include "game/objects/Trap.h"
#include "game/player/Player.h"
#include "game/ui/AUIPopup.h"
#include "game/ui/results/ItemUnlockPopup.h"
#include "game/ui/results/LosePopup.h"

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
    m_subscriptions.push_back(Player::onSecondChance.Subscribe([this](int) {
        if (m_current) ++m_current->secondChances;
    }));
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
        const Level* level = m_level.get();
        const Player* player = level ? level->player() : nullptr;
        const ObstacleManager* road = level ? level->obstacleManager() : nullptr;
        m_current->killedIn = !won && player && road && !player->bossReached() ? road->PatternAt(player->splineDist()) : "";
    }));
    // A revive takes the loss back: the level goes on, and a later end is its end.
    m_subscriptions.push_back(UI::LosePopup::onRetry.Subscribe([this] {
        if (!m_current || !m_endedWon) return;
        ++m_current->revives;
        m_endedWon.reset();
        m_endNoted = false;
        m_beatenByBoss = false;
    }));
    m_subscriptions.push_back(ApplicationManager::onCoinsChange.Subscribe([this](uint64_t before, uint64_t after) {
        if (!m_current) return;
        if (after >= before) m_current->credited += after - before;
        else m_current->spent += before - after;
    }));
    m_subscriptions.push_back(UI::AUIPopup::onPopupOpened.Subscribe([this](UI::AUIPopup& popup) {
        if (auto* offer = dynamic_cast<UI::ItemUnlockPopup*>(&popup); offer && m_current) {
            m_current->itemOffered = true;
            m_offer = offer;
        }
    }));
}

void LevelRecorder::Candidate(const char* cause) { m_causes.emplace_back(cause); }

void LevelRecorder::Begin(Level& level) {
    m_level = &level;
    m_current.emplace();
    m_startedAt.reset();
    m_endedWon.reset();
    m_endNoted = false;
    m_beatenByBoss = false;
    m_offer = nullptr;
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

void LevelRecorder::NoteEnd() {
    m_endNoted = true;
    m_current->won = *m_endedWon;
    m_current->gameTime = m_startedAt ? m_endedAt - *m_startedAt : 0.0;
    m_current->killedBy.clear();
    if (m_current->won) return;
    static constexpr std::array<const char*, 5> kStrongestFirst = {"trap", "block", "brickWall", "units", "spikes"};
    m_current->killedBy = "spikes";   // a shrink with no contact in its frame: a spike field's hurt
    if (m_beatenByBoss) {
        m_current->killedBy = "boss";
        return;
    }
    for (const char* cause : kStrongestFirst)
        if (std::find(m_causes.begin(), m_causes.end(), cause) != m_causes.end()) {
            m_current->killedBy = cause;
            return;
        }
}

void LevelRecorder::Finish() {
    LevelOutcome outcome = std::move(*m_current);
    m_current.reset();
    const GameDatas& datas = ApplicationManager::datas();
    outcome.coins = datas.softCurrency();
    outcome.upgrades = {datas.GetUpgradeLevel(UpgradeType::END_PUNCH), datas.GetUpgradeLevel(UpgradeType::EARNINGS_MULTIPLIER)};
    outcome.shopLeft = 0;
    for (int kind = 0; kind < kUnlockableContentTypeCount; ++kind)
        outcome.shopLeft += static_cast<int32_t>(
            datas.GetUnlockableContentIndexes(static_cast<UnlockableContentType>(kind), ClaimType::Shop, false).size());
    if (const UI::ItemUnlockPopup* offer = m_offer.get())
        outcome.itemClaimed = datas.IsContentUnlocked(offer->unlockItemType(), offer->unlockableContentId());
    m_finished.push_back(std::move(outcome));
}

void LevelRecorder::AfterFrame() {
    Level* level = GameManager::level();
    // The level has gone (destroyed, or another in its place): its record closes if it ended.
    if (m_current && (!m_level || level != m_level.get())) {
        if (m_endedWon) Finish();
        m_current.reset();
    }
    if (level && level != m_level.get() && level->currentLevelInfo()) Begin(*level);
    if (!m_current || !m_level) {
        m_causes.clear();
        return;
    }
    const Player* player = m_level->player();
    if (player && !m_startedAt && (player->currentSpeed() > 0.0f || player->splineDist() > 20.001f))
        m_startedAt = m_runtime->time().time;
    m_current->gems = m_level->gemCollectedCount();
    // The boss's health is the level's estimate, set when the road is built.
    if (const auto& info = m_level->currentLevelInfo()) m_current->bossHealth = info->bossHealth;
    if (const BossZone* zone = m_level->bossZone()) m_current->bossHealthLeft = zone->bossHealth();
    if (m_endedWon && !m_endNoted) NoteEnd();
    m_causes.clear();
}

std::vector<LevelOutcome> LevelRecorder::TakeFinished() { return std::exchange(m_finished, {}); }

}  // namespace Tolvane::Autoplay
