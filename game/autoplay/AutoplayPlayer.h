// The built-in player: it plays the main scene's level through the same input a person gives it. It puts a
// finger on the slide area to start the run, slides the character towards the lane its planner chooses
// from the road ahead, and taps through the boss duel. It changes no game state itself: it reads the game
// and queues pointer events. The headless runner's play command and the desktop's --autoplay drive it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "game/autoplay/AutoplayFinger.h"
#include "game/autoplay/DuelTapper.h"
#include "game/autoplay/LanePlanner.h"
#include "game/autoplay/RoadScanner.h"
#include "game/autoplay/ScreenPilot.h"
#include "game/autoplay/Skill.h"
#include "game/autoplay/SkillEyes.h"
#include "game/autoplay/SkillHand.h"

namespace engine {
class Runtime;
}

namespace Tolvane {
class Level;
class Player;
namespace InputControllers {
class SlideArea;
}
}  // namespace Tolvane

namespace Tolvane::Autoplay {

struct AutoplaySettings {
    // The perfect player's limits; any other skill plays by its own profile's instead.
    float slideSpeed = 14.0f;      // road units per second the finger slides the character, at most
    float tapsPerSecond = 6.0f;
    float lookAhead = 36.0f;       // road units planned ahead
    ScreenChoices screens;         // what it chooses on the home screen and the result popups
    Skill skill = Skill::Perfect;  // how well it plays the road and the duel
    uint32_t skillSeed = 1;        // the skill's own noise, apart from the game's random source
};

class AutoplayPlayer {
public:
    explicit AutoplayPlayer(engine::Runtime& runtime, AutoplaySettings settings = {});
    AutoplayPlayer(const AutoplayPlayer&) = delete;
    AutoplayPlayer& operator=(const AutoplayPlayer&) = delete;

    // Reads the game and queues this frame's finger events; call once before each Runtime::Frame.
    void Step();

    const LanePlan& lastPlan() const { return m_plan; }
    const ScreenPilot& screens() const { return m_pilot; }

private:
    void NewLevel(Level* level);
    // Finger down and past the drag threshold, so that the next horizontal move is a slide; false while
    // it is still getting there.
    bool Grip();
    void Slide(float roadUnits);
    void Steer(Player& player);
    RunnerState SeeRunner(const Player& player);
    engine::Vector2 HomePosition() const;
    float RoadUnitsPerPixel();

    engine::Runtime* m_runtime;   // not owned: the front end's runtime outlives its player
    AutoplaySettings m_settings;
    AutoplayFinger m_finger;
    ScreenPilot m_pilot;
    DuelTapper m_tapper;
    bool m_human;                  // a skill with human limits: its eyes and hand stand between plan and finger
    SkillEyes m_eyes;
    SkillHand m_hand;
    RoadScanner m_scanner;
    LanePlan m_plan;
    engine::Ref<Level> m_level;
    engine::Ref<InputControllers::SlideArea> m_slideArea;
    bool m_dragging = false;                  // the pressed finger has passed the drag threshold
    std::array<float, 2> m_inFlight{};        // slides of the last two frames, not yet applied
    bool m_wasInvincible = false;
    double m_invincibleSince = 0.0;
    bool m_duel = false;
    bool m_levelOver = false;
    std::vector<engine::Subscription> m_subscriptions;
};

}  // namespace Tolvane::Autoplay
