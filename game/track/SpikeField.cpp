// Spike placement along the road and the standing-in-the-field test.
#include "game/track/SpikeField.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Tolvane {

// The spacing is checked before the first assignment, so a throw leaves the old field untouched.
// UpdateSpikes runs last because it reads the values stored here.
void SpikeField::Configure(float startDist, float lenght, float positionX, float value, const BezierSpline& spline) {
    if (!(m_distBetweenSpike > 0.0f)) {
        throw std::invalid_argument("SpikeField - m_distBetweenSpike must be above 0, got " +
                                    std::to_string(m_distBetweenSpike));
    }
    m_startDist = startDist;
    m_width = 2.0f;
    m_length = lenght;
    m_positionX = positionX;
    // Damage has a floor of 6: a value of 4 becomes 6, while 10 stays 10.
    m_damages = std::max(6.0f, value);
    UpdateSpikes(spline);
}

void SpikeField::UpdateSpikes(const BezierSpline& spline) {
    if (!(m_distBetweenSpike > 0.0f)) {
        throw std::invalid_argument("SpikeField - m_distBetweenSpike must be above 0, got " +
                                    std::to_string(m_distBetweenSpike));
    }
    // Rounding up places a spike at the start of each begun interval: length 5 at spacing 2 gives
    // three, at 0, 2 and 4. A zero or negative length gives none.
    const int n = std::max(0, static_cast<int>(std::ceil(m_length / m_distBetweenSpike)));
    for (int j = 0; j < n; ++j) {
        const float d = m_startDist + m_distBetweenSpike * static_cast<float>(j);
        // Spikes alternate about the centre, even ones to the right; a width of 2 puts them 0.5
        // either side.
        const float x = m_positionX + (j % 2 == 0 ? 0.25f : -0.25f) * m_width;
        const BezierSpline::RoadFrame frame = spline.GetRoadFrameFromDist(d);
        // Grow before taking the reference, since growth can move the elements.
        if (static_cast<size_t>(j) >= m_spikes.size()) m_spikes.emplace_back();
        Spike& spike = m_spikes[static_cast<size_t>(j)];
        spike.position = frame.PointAt(x, m_offsetY);
        spike.rotation = frame.rotation;
        spike.active = true;
    }
    // Spikes left from a longer field are switched off, not erased, so index j keeps matching its
    // object in m_spikeObjects.
    for (size_t j = static_cast<size_t>(n); j < m_spikes.size(); ++j) m_spikes[j].active = false;
    if (m_attached && m_spikeTemplate) ShowSpikes();
}

// Objects are created when a spike is first active, then reused: later calls only move them and
// switch them on or off.
void SpikeField::ShowSpikes() {
    m_spikeObjects.resize(m_spikes.size());
    for (size_t j = 0; j < m_spikes.size(); ++j) {
        const Spike& spike = m_spikes[j];
        if (!m_spikeObjects[j]) {
            if (!spike.active) continue;   // nothing to hide yet
            m_spikeObjects[j] = runtime().Instantiate(*m_spikeTemplate, &transform());
        }
        engine::GameObject& object = *m_spikeObjects[j];
        object.transform().SetPositionAndRotation(spike.position, spike.rotation);
        object.SetActive(spike.active);
    }
}

// Only the lateral offset is tested, not the distance along the road. A width of 2 and radius of
// 0.3 accept offsets below 0.7 + 0.3 = 1.
bool SpikeField::IsInside(float posX, float /*splineDist*/, float radius) const {
    return std::fabs(posX - m_positionX) < m_width * 0.7f * 0.5f + radius;
}

}  // namespace Tolvane
