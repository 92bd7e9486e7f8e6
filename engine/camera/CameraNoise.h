// The noise stage of a virtual camera: shakes the view by a NoiseProfile in the camera's own axes, scaled
// by AmplitudeGain and sped up by FrequencyGain. Added to a virtual camera's object (screen shake adds one
// when the live camera has none); the shake is a per-frame correction that tracking never sees.
#pragma once

#include <memory>

#include "engine/camera/CameraState.h"
#include "engine/camera/NoiseProfile.h"
#include "engine/core/Component.h"

namespace engine {

class CameraNoise : public Component {
public:
    const std::shared_ptr<const NoiseProfile>& noiseProfile() const { return m_profile; }
    void setNoiseProfile(std::shared_ptr<const NoiseProfile> profile) { m_profile = std::move(profile); }
    // 1 plays the profile as authored; 0 mutes it.
    float AmplitudeGain() const { return m_amplitudeGain; }
    void SetAmplitudeGain(float gain) { m_amplitudeGain = gain; }
    // How fast noise time runs: 1 as authored, 2 twice as fast.
    float FrequencyGain() const { return m_frequencyGain; }
    void SetFrequencyGain(float gain) { m_frequencyGain = gain; }

    // Adds this frame's shake to the state's corrections (VirtualCamera calls it). A negative delta starts
    // the noise afresh.
    void Apply(CameraState& state, float deltaTime);
    // Draws new per-axis offsets and restarts noise time on the next Apply.
    void ReSeed() { m_started = false; }

protected:
    void OnEnable() override { m_started = false; }

private:
    std::shared_ptr<const NoiseProfile> m_profile;
    float m_amplitudeGain = 1.0f;
    float m_frequencyGain = 1.0f;
    bool m_started = false;
    float m_noiseTime = 0.0f;
    Vector3 m_offsets{0.0f};
};

}  // namespace engine
