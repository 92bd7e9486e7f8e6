// The noise stage.
#include "engine/camera/CameraNoise.h"

#include "engine/core/QuaternionMath.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

namespace engine {

void CameraNoise::Apply(CameraState& state, float deltaTime) {
    if (!m_profile) return;
    if (!m_started || deltaTime < 0.0f) {
        m_started = true;
        m_noiseTime = static_cast<float>(runtime().time().time) * m_frequencyGain;
        m_offsets = {Random::Range(-1000.0f, 1000.0f), Random::Range(-1000.0f, 1000.0f), Random::Range(-1000.0f, 1000.0f)};
    } else {
        m_noiseTime += deltaTime * m_frequencyGain;
    }
    const Vector3 position = m_profile->Position(m_noiseTime, m_offsets) * m_amplitudeGain;
    const Vector3 degrees = m_profile->Orientation(m_noiseTime, m_offsets) * m_amplitudeGain;
    // In the camera's own axes: sideways noise moves the view sideways whichever way it faces.
    state.positionCorrection += state.rawOrientation * state.orientationCorrection * position;
    state.orientationCorrection = state.orientationCorrection * Quat::Euler(degrees);
}

}  // namespace engine
