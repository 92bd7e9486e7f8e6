// A subsystem that plugs into the frame (tweens, physics, animation, cameras, UI events, platform clocks).
// The core knows only this interface, so each layer above it adds itself without the core knowing it.
#pragma once

namespace engine {

class Component;
class GameObject;
class Runtime;

class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;
    // Start of the frame, after the clocks advanced (platform clocks, input).
    virtual void BeginFrame(Runtime&) {}
    // Real time passed outside any frame while the application was paused (Runtime::PassTimeAway).
    virtual void TimeAway(Runtime&, double /*seconds*/) {}
    // Every physics step, after the components' FixedUpdate (simulation, trigger reports).
    virtual void FixedStep(Runtime&) {}
    // After the components' Update (normal tweens, the UI event system).
    virtual void Update(Runtime&) {}
    // After timed sequences resumed (animation state machines).
    virtual void AfterCoroutines(Runtime&) {}
    // After the components' LateUpdate (late tweens, the camera brain).
    virtual void LateUpdate(Runtime&) {}
    // An object is about to be torn down: drop everything bound to it (tweens, colliders...).
    virtual void ObjectTearingDown(GameObject&) {}
    // One component is about to be torn down on its own (its object lives on).
    virtual void ComponentTearingDown(Component&) {}
};

}  // namespace engine
