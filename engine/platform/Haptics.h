// The haptics library: a global on/off switch and typed pulses. The game switches it from the saved
// vibration setting and pulses on hits, wins and button presses. FakeHaptics records the pulses.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

enum class HapticType : int32_t { Selection, Success, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };

class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual void SetHapticsActive(bool active) = 0;
    virtual bool HapticsActive() const = 0;
    virtual void Pulse(HapticType type) = 0;  // ignored while inactive
};

// Records every pulse given while active, for tests and the headless runner. Starts active.
class FakeHaptics final : public IHaptics {
public:
    void SetHapticsActive(bool active) override { m_active = active; }
    bool HapticsActive() const override { return m_active; }
    void Pulse(HapticType type) override {
        if (m_active) m_pulses.push_back(type);
    }
    const std::vector<HapticType>& Pulses() const { return m_pulses; }
    void ClearPulses() { m_pulses.clear(); }

private:
    bool m_active = true;
    std::vector<HapticType> m_pulses;
};

}  // namespace engine
