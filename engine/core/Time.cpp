// Class-level clock access, reading the current runtime's TimeState.
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

namespace {
// Forwards each clock read or write to the current runtime's TimeState. Without a runtime, reads
// return fixed defaults and writes do nothing. During a physics step some reads switch to the
// step's own values, so the same game code works in both places.
TimeState* State() {
    Runtime* r = Runtime::TryCurrent();
    return r ? &r->time() : nullptr;
}
}  // namespace

float Time::deltaTime() {
    const TimeState* t = State();
    return t ? (t->inFixedStep ? t->fixedDeltaTime : t->deltaTime) : 0.0f;
}
float Time::unscaledDeltaTime() {
    const TimeState* t = State();
    if (!t) return 0.0f;
    // Undoes the time scale: a 0.02 step at scale 0.5 covers 0.04 real seconds. At scale 0 the
    // plain step is returned to avoid dividing by zero.
    if (t->inFixedStep) return t->timeScale > 0.0f ? t->fixedDeltaTime / t->timeScale : t->fixedDeltaTime;
    return t->unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    const TimeState* t = State();
    return t ? t->fixedDeltaTime : 0.02f;
}
void Time::setFixedDeltaTime(float seconds) {
    if (TimeState* t = State(); t && seconds > 0.0f) t->fixedDeltaTime = seconds;
}
float Time::fixedUnscaledDeltaTime() {
    const TimeState* t = State();
    if (!t) return 0.02f;
    return t->timeScale > 0.0f ? t->fixedDeltaTime / t->timeScale : t->fixedDeltaTime;
}
float Time::timeScale() {
    const TimeState* t = State();
    return t ? t->timeScale : 1.0f;
}
void Time::setTimeScale(float scale) {
    // Zero is accepted here, unlike in the step setters, and freezes scaled time.
    if (TimeState* t = State(); t && scale >= 0.0f) t->timeScale = scale;
}
float Time::maximumDeltaTime() {
    const TimeState* t = State();
    return t ? t->maximumDeltaTime : 1.0f / 3.0f;
}
void Time::setMaximumDeltaTime(float seconds) {
    if (TimeState* t = State(); t && seconds > 0.0f) t->maximumDeltaTime = seconds;
}
float Time::time() {
    const TimeState* t = State();
    return t ? static_cast<float>(t->inFixedStep ? t->fixedTime : t->time) : 0.0f;
}
float Time::unscaledTime() {
    const TimeState* t = State();
    return t ? static_cast<float>(t->unscaledTime) : 0.0f;
}
float Time::realtimeSinceStartup() {
    const TimeState* t = State();
    return t ? static_cast<float>(t->realtimeSinceStartup) : 0.0f;
}
int64_t Time::frameCount() {
    const TimeState* t = State();
    return t ? t->frameCount : 0;
}

}  // namespace engine
