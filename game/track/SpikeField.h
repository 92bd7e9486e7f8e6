// A field of fire or spikes across part of the road: a zigzag line of spikes following the road's curve,
// and the test the obstacle manager runs every physics step to hurt a character standing in it.
//
// A component, so the obstacle manager holds it by Ref; it still works detached from any object. Spikes
// are kept as poses; on an object with a spike template, each entry is also shown as one copy of the
// template under the field's object, with the entry's world pose and active flag.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "game/track/BezierSpline.h"

namespace engine {
class GameObject;
}

namespace Tolvane {

class SpikeField : public engine::Component {
public:
    // One spike's placement; entries are reused when the field is updated again.
    struct Spike {
        engine::Vector3 position{0.0f};  // world space
        engine::Quaternion rotation = engine::IdentityRotation();
        bool active = false;
    };

    float m_positionX = 0.0f;        // lateral position of the centre, positive to the right
    float m_startDist = 0.0f;        // road distance of the start
    float m_length = 0.0f;           // extent along the road
    float m_width = 2.0f;            // width across the road
    float m_distBetweenSpike = 0.5f; // spacing along the road; must be above 0
    std::vector<Spike> m_spikes;
    float m_offsetY = -0.1f;         // spike bases sit just below the road surface
    engine::TemplateRef m_spikeTemplate;   // one copy per spike when set (on an object)

    // Damage per second of standing in the field.
    float damages() const { return m_damages; }
    void setDamages(float value) { m_damages = value; }

    // From a pattern element: its lenght, positionX and value (the damage, at least 6).
    template <typename Element>
    void Configure(float startDist, const Element& element, const BezierSpline& spline) {
        Configure(startDist, static_cast<float>(element.lenght), static_cast<float>(element.positionX),
                  static_cast<float>(element.value), spline);
    }
    void Configure(float startDist, float lenght, float positionX, float value, const BezierSpline& spline);

    // Places ceil(m_length / m_distBetweenSpike) spikes, zigzagging a quarter of the width to either side,
    // in the road frame's world space; entries past that count are deactivated, not dropped.
    // std::invalid_argument, with nothing changed, when the spacing is not above 0.
    void UpdateSpikes(const BezierSpline& spline);

    // Strictly within 0.35 of the width plus radius of the centre line; the caller checks the distance.
    bool IsInside(float posX, float splineDist, float radius) const;

    float splineStartDist() const { return m_startDist; }
    float splineEndDist() const { return m_startDist + m_length; }

    // The spike copies, one per entry of m_spikes once shown.
    const std::vector<engine::Ref<engine::GameObject>>& spikeObjects() const { return m_spikeObjects; }

protected:
    void Awake() override { m_attached = true; }

private:
    // Copies m_spikes' poses and active flags onto the spike objects, making the missing ones.
    void ShowSpikes();

    float m_damages = 0.0f;
    bool m_attached = false;   // woke on an object
    std::vector<engine::Ref<engine::GameObject>> m_spikeObjects;
};

}  // namespace Tolvane
