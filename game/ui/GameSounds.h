// The game's sound effects and music, wired to the events the game objects raise: one component in the main
// scene that listens and plays, so that no game object plays a sound itself.
//
// Music follows the run: "home" from a level's arrival, "run" from the first running step, "duel" from the
// boss's arena, silence for the win or lose sound and then "home" again behind the result; a change
// crossfades. Effects play on the mixer's "Sfx" group and music on "Music", so the
// saved volumes and mute apply. Effects that repeat fast vary a little in pitch and volume (the bank's
// jitter) and a run of pickups climbs in pitch. Without a bank, or for a name the bank lacks, nothing plays.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"

namespace engine {
class SoundBank;
}

namespace Tolvane::UI {

class GameSounds : public engine::Component {
public:
    // Every effect and music name played here; a bank should hold them all.
    static const std::vector<std::string_view>& EffectNames();
    static const std::vector<std::string_view>& MusicNames();

    std::shared_ptr<engine::SoundBank> bank;
    float crossfadeSeconds = 0.8f;

    // An effect on "Sfx" at the entry's volume × volumeScale and pitch × pitch, with its jitter; false when
    // the bank lacks it or its cooldown drops it.
    bool PlayEffect(std::string_view name, float volumeScale = 1.0f, float pitch = 1.0f);
    // Crossfades to a music loop (nothing when it is already playing); "" fades the music out.
    void PlayMusic(std::string_view name);
    const std::string& currentMusic() const { return m_musicName; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    enum class Phase { Home, Run, Duel, Flight, Ended };
    void Subscribe();
    void OnUnitCollide(int colorIndex);
    void OnLevelEnd(bool won);
    void OnRetry();
    void StopAll();

    std::vector<engine::Subscription> m_subscriptions;
    std::map<std::string, float, std::less<>> m_lastPlayed;   // unscaled time, for cooldowns
    engine::RandomState m_random{0x5EED5u};   // its own, so sound never shifts the game's random draws
    Phase m_phase = Phase::Home;
    Phase m_endedIn = Phase::Run;
    std::string m_musicName;
    uint64_t m_musicVoice = 0;
    float m_endedAt = 0.0f;
    float m_lastPickupAt = -10.0f;
    int m_pickupRun = 0;
};

}  // namespace Tolvane::UI
