// Which event plays which sound.
#include "game/ui/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/boss/Boss.h"
#include "game/boss/BossZone.h"
#include "game/boss/BrickWallArea.h"
#include "game/boss/FinisherPart.h"
#include "game/core/GameDatas.h"
#include "game/levels/GameManager.h"
#include "game/levels/Level.h"
#include "game/objects/Block.h"
#include "game/objects/ColorChangeArea.h"
#include "game/objects/ColoredUnit.h"
#include "game/objects/StarPickup.h"
#include "game/objects/Trap.h"
#include "game/objects/TrapPhysics.h"
#include "game/player/InputManager.h"
#include "game/player/Player.h"
#include "game/ui/home/MainPanel.h"
#include "game/ui/results/LosePopup.h"
#include "game/ui/results/ResultPopupSupport.h"

namespace Tolvane::UI {

namespace {

// Semitones of a major pentatonic scale over two octaves: rising steps that never clash with the music. The
// wall's parts cycle through its first octave, a run of pickups climbs both.
float ScalePitch(int step) {
    static constexpr int kSemitones[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
    const int count = static_cast<int>(std::size(kSemitones));
    return std::exp2(static_cast<float>(kSemitones[std::clamp(step, 0, count - 1)]) / 12.0f);
}

// A pickup this soon after the last one continues the run of pickups.
constexpr float kPickupRunGap = 0.7f;
// Seconds of quiet after a level's end, for the win or lose sound, before the music comes back.
constexpr float kResultQuietSeconds = 2.5f;

}  // namespace

const std::vector<std::string_view>& GameSounds::EffectNames() {
    static const std::vector<std::string_view> kNames = {
        "click",      "crowd_pickup", "grow",        "crowd_hit", "gem",        "star",       "gate",
        "block_hit",  "brick_wall",   "trap",        "trap_knock", "boss_in_sight", "duel_tap", "punch",
        "punch_head", "boss_blow",    "finisher",    "climax",     "wall_part", "milestone",  "boss_land",
        "coin_tick",  "upgrade",      "unlock",      "win",        "lose",      "revive"};
    return kNames;
}

const std::vector<std::string_view>& GameSounds::MusicNames() {
    static const std::vector<std::string_view> kNames = {"home", "run", "duel"};
    return kNames;
}

void GameSounds::Awake() {
    Subscribe();
    // Rendered while the scene loads, so that the run's first step or the arena never waits for a loop.
    if (bank)
        for (std::string_view name : MusicNames()) bank->MusicClip(name);
    // The scene may have brought its level before this woke.
    if (GameManager::level()) PlayMusic("home");
}

void GameSounds::Subscribe() {
    auto& s = m_subscriptions;
    s.push_back(GameManager::onLevelLoaded.Subscribe([this] {
        m_phase = Phase::Home;
        PlayMusic("home");
    }));
    s.push_back(Player::onPlayerProgress.Subscribe([this](float) {
        if (m_phase != Phase::Home) return;
        m_phase = Phase::Run;
        PlayMusic("run");
    }));
    s.push_back(ColoredUnit::onUnitCollide.Subscribe([this](int colorIndex, float) { OnUnitCollide(colorIndex); }));
    s.push_back(Player::onSizeChange.Subscribe([this](bool grew, engine::Vector2) {
        if (grew && m_phase == Phase::Run) PlayEffect("grow");   // not the size a level starts with
    }));
    // The boss's flight counts its gems in a quick cascade, under the wall's own ticks.
    s.push_back(Level::onGemCollected.Subscribe([this](uint64_t, uint64_t) { PlayEffect("gem", m_phase == Phase::Flight ? 0.35f : 1.0f); }));
    s.push_back(StarPickup::onStarCollect.Subscribe([this] { PlayEffect("star"); }));
    s.push_back(ColorChangeArea::onColorChanged.Subscribe([this](int, engine::Vector3) { PlayEffect("gate"); }));
    s.push_back(Block::onCollide.Subscribe([this](Block&) { PlayEffect("block_hit"); }));
    s.push_back(BrickWallArea::onBrickWallEntered.Subscribe([this](int rows) {
        PlayEffect("brick_wall", std::min(1.0f, 0.7f + 0.1f * static_cast<float>(rows)));
    }));
    s.push_back(Trap::onCollide.Subscribe([this] { PlayEffect("trap"); }));
    s.push_back(TrapPhysics::onPlayerHitTrap.Subscribe([this](float) { PlayEffect("trap_knock"); }));
    s.push_back(Level::onBossInSight.Subscribe([this] { PlayEffect("boss_in_sight"); }));
    s.push_back(Level::onBossReached.Subscribe([this](engine::Vector3, float) { PlayMusic("duel"); }));
    s.push_back(Player::onBossDuelStart.Subscribe([this] { m_phase = Phase::Duel; }));
    s.push_back(Player::onPlayerPunch.Subscribe([this](float, bool head) { PlayEffect(head ? "punch_head" : "punch"); }));
    s.push_back(BossZone::onBossPunch.Subscribe([this](float) { PlayEffect("boss_blow"); }));
    s.push_back(BossZone::onBossFinishPlayerContact.Subscribe([this] { PlayEffect("boss_blow", 1.0f, 0.8f); }));
    s.push_back(Player::onPlayerFinisherContact.Subscribe([this](float) {
        m_phase = Phase::Flight;
        PlayEffect("finisher");
    }));
    s.push_back(Boss::onClimaxReached.Subscribe([this](float, engine::Color, float) { PlayEffect("climax"); }));
    s.push_back(FinisherPart::onPartPassed.Subscribe([this](int index) { PlayEffect("wall_part", 1.0f, ScalePitch(index % 5)); }));
    s.push_back(FinisherPart::onMilestoneBreak.Subscribe([this] { PlayEffect("milestone"); }));
    s.push_back(Boss::onRingCollision.Subscribe([this] { PlayEffect("boss_land"); }));
    s.push_back(GameManager::OnLevelEnd.Subscribe([this](bool won) { OnLevelEnd(won); }));
    s.push_back(Player::onPlayerReviveDuringBoss.Subscribe([this] { OnRetry(); }));
    s.push_back(LosePopup::onRetry.Subscribe([this] { OnRetry(); }));
    s.push_back(CoinCount::onStep.Subscribe([this](float done) { PlayEffect("coin_tick", 1.0f, 1.0f + 0.5f * done); }));
    s.push_back(MainPanel::onUpgradeDone.Subscribe([this] { PlayEffect("upgrade"); }));
    s.push_back(GameDatas::onContentUnlocked.Subscribe([this](UnlockableContentType, int) { PlayEffect("unlock"); }));
}

void GameSounds::OnUnitCollide(int colorIndex) {
    const Level* level = GameManager::level();
    const Player* player = level ? level->player() : nullptr;
    if (!player) return;
    if (colorIndex != player->CurrentColorIndex() && !player->Invincible()) {
        m_pickupRun = 0;
        PlayEffect("crowd_hit");
        return;
    }
    const float now = engine::Time::unscaledTime();
    m_pickupRun = now - m_lastPickupAt <= kPickupRunGap ? m_pickupRun + 1 : 0;
    m_lastPickupAt = now;
    PlayEffect("crowd_pickup", 1.0f, ScalePitch(std::min(m_pickupRun, 7)));
}

void GameSounds::OnLevelEnd(bool won) {
    // The failure itself sounds, however long the screens take to follow.
    if (m_phase != Phase::Ended) m_endedIn = m_phase;
    m_phase = Phase::Ended;
    m_endedAt = engine::Time::unscaledTime();
    PlayEffect(won ? "win" : "lose");
    PlayMusic("");
}

void GameSounds::OnRetry() {
    if (m_phase != Phase::Ended) return;   // both revive events may come for one revive
    PlayEffect("revive");
    m_phase = m_endedIn == Phase::Duel || m_endedIn == Phase::Flight ? Phase::Duel : Phase::Run;
    PlayMusic(m_phase == Phase::Duel ? "duel" : "run");
}

void GameSounds::Update() {
    // The duel counts taps from the same touch state the character reads.
    if (m_phase == Phase::Duel && InputControllers::InputManager::touchDown()) PlayEffect("duel_tap");
    // Once the result's own sound has played, the home tune keeps the result screens company.
    if (m_phase == Phase::Ended && m_musicName.empty() && engine::Time::unscaledTime() - m_endedAt >= kResultQuietSeconds)
        PlayMusic("home");
}

bool GameSounds::PlayEffect(std::string_view name, float volumeScale, float pitch) {
    if (!bank || !isActiveAndEnabled()) return false;
    const engine::SynthSound* sound = bank->Sound(name);
    if (!sound) return false;
    const float now = engine::Time::unscaledTime();
    const auto last = m_lastPlayed.find(name);
    if (last != m_lastPlayed.end() && now - last->second < sound->cooldown) return false;
    m_lastPlayed.insert_or_assign(std::string(name), now);
    const float pitchJitter = (m_random.NextFloatInclusive() * 2.0f - 1.0f) * sound->pitchJitter;
    const float volumeJitter = m_random.NextFloatInclusive() * sound->volumeJitter;
    const float volume = sound->volume * volumeScale * (1.0f - volumeJitter);
    auto& audio = runtime().GetOrAddSystem<engine::AudioSystem>();
    return audio.Play(bank->SoundClip(name), volume, false, "Sfx", GetInstanceID(), pitch * (1.0f + pitchJitter)) != 0;
}

void GameSounds::PlayMusic(std::string_view name) {
    if (name == m_musicName || !bank) return;
    auto& audio = runtime().GetOrAddSystem<engine::AudioSystem>();
    if (m_musicVoice) audio.Fade(m_musicVoice, 0.0f, crossfadeSeconds, true);
    m_musicVoice = 0;
    m_musicName = std::string(name);
    const engine::MusicLoop* loop = bank->Music(name);
    if (!loop || !isActiveAndEnabled()) return;
    m_musicVoice = audio.Play(bank->MusicClip(name), 0.0f, true, "Music", GetInstanceID());
    audio.Fade(m_musicVoice, loop->volume, crossfadeSeconds, false);
}

void GameSounds::StopAll() {
    if (auto* audio = runtime().GetSystem<engine::AudioSystem>()) audio->StopOwner(GetInstanceID());
    m_musicVoice = 0;
    m_musicName.clear();
}

void GameSounds::OnDisable() { StopAll(); }

}  // namespace Tolvane::UI
