// The clocks of a frame, as the game reads them: scaled and unscaled frame time, the physics step,
// the time scale and the real time since start-up. Owned by the Runtime; `Time` reads the current one.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0.0f;           // scaled, capped at maximumDeltaTime
    float unscaledDeltaTime = 0.0f;   // real frame time, uncapped
    float fixedDeltaTime = 0.02f;     // physics step in game time
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0.0;                // game time since start-up
    double unscaledTime = 0.0;
    double fixedTime = 0.0;           // game time of the last physics step
    double realtimeSinceStartup = 0.0;
    int64_t frameCount = 0;
    bool inFixedStep = false;         // deltaTime reads as fixedDeltaTime while true
};

// Class-level access to the current runtime's clocks, named as the host names them.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    static float fixedUnscaledDeltaTime();
    static float timeScale();
    static void setTimeScale(float scale);  // negative values are refused (kept at the old value)
    static float maximumDeltaTime();
    static void setMaximumDeltaTime(float seconds);
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static int64_t frameCount();
};

}  // namespace engine
