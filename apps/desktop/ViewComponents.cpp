// The level view's runner, camera and read-out.
#include "apps/desktop/ViewComponents.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/QuaternionMath.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderWorld.h"

namespace Tolvane::Desktop {

// Moves the runner along the road and places the camera, water and labels from where it is. Start
// gathers the sound cues; Update then advances dist and lateral, plays the cues passed and poses
// the runner. The camera and the director do their part in LateUpdate, reading the runner's dist,
// lateral or position and never changing them.
void RoadRunner::Start() {
    if (!road) return;
    for (const PlacedElement& e : road->road.objects) {
        const auto t = e.element.type;
        if (t == ElementType::Gem || t == ElementType::StarPickup || t == ElementType::ColorChangeArea)
            m_cues.emplace_back(e.dist, true);
        else if (t == ElementType::BlockLine || t == ElementType::BrickWall)
            m_cues.emplace_back(e.dist, false);
    }
    // Pairs sort by distance first, and Update walks the list with a single index, so a cue out of
    // order would hold back those after it.
    std::sort(m_cues.begin(), m_cues.end());
}

void RoadRunner::Update() {
    if (!road) return;
    using engine::Input;
    if (Input::GetKeyDown(engine::KeyCode::Escape)) runtime().RequestQuit();
    auto* audio = GetComponent<engine::AudioSource>();
    // A finger slide moves the runner across the road, a screen width for the whole lane.
    for (int i = 0; i < Input::touchCount(); ++i) {
        const engine::Touch touch = Input::GetTouch(i);
        if (touch.phase == engine::TouchPhase::Began && audio) audio->PlayOneShot(click, 0.6f);
        if (touch.phase == engine::TouchPhase::Moved)
            lateral += touch.deltaPosition.x / static_cast<float>(engine::Screen::width()) * 6.0f;
    }
    // A full axis value of 1 moves 6 units a second, or 0.1 in a 1/60 s frame. The slide above
    // needs no frame time because its delta is already a distance.
    lateral += Input::GetAxis("Horizontal") * 6.0f * engine::Time::deltaTime();
    lateral = std::clamp(lateral, -2.7f, 2.7f);

    const BezierSpline& spline = *road->spline;
    dist = std::min(dist + speed * engine::Time::deltaTime(), spline.TotalLength());
    // A loop, because a long frame can pass several cues: going from 100 to 107 plays those at 101
    // and 105. The index only grows, so each cue sounds once.
    while (m_nextCue < m_cues.size() && m_cues[m_nextCue].first <= dist) {
        if (audio) audio->PlayOneShot(m_cues[m_nextCue].second ? pickup : hit, 0.5f);
        ++m_nextCue;
    }
    const BezierSpline::RoadFrame frame = spline.GetRoadFrameFromDist(dist);
    transform().SetPositionAndRotation(frame.PointAt(lateral, height), frame.rotation);
}

void FollowCamera::LateUpdate() {
    if (!target || !target->road) return;
    const BezierSpline& spline = *target->road->spline;
    const float d = target->dist;
    const BezierSpline::RoadFrame behind = spline.GetRoadFrameFromDist(d - back);
    const BezierSpline::RoadFrame front = spline.GetRoadFrameFromDist(d + ahead);
    // Half the runner's sideways offset, so the camera leans with a slide but keeps the road in view.
    const engine::Vector3 eye = behind.PointAt(target->lateral * 0.5f, up);
    // The look point shifts half as much as the eye: with lateral at 2 the eye moves 1 across and
    // the look point 0.5.
    const engine::Vector3 look = front.PointAt(target->lateral * 0.25f, 0.8f);
    transform().SetPositionAndRotation(eye, engine::Quat::LookRotation(look - eye, behind.up));
}

void ViewDirector::LateUpdate() {
    if (!runner) return;
    if (waterObject) {
        // Only x and z are changed, so the water keeps the height it was given.
        engine::Vector3 p = waterObject->transform().position();
        const engine::Vector3 r = runner->transform().position();
        // Whole steps of 50 units, so the ripples stay put on the water as it follows.
        p.x = std::round(r.x / 50.0f) * 50.0f;
        // A runner at z = 130 gives 2.6, rounded to 3, so the water sits at 150, at most 25 units
        // off on each axis.
        p.z = std::round(r.z / 50.0f) * 50.0f;
        waterObject->transform().setPosition(p);
    }
    const auto w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    if (nameLabel) nameLabel->position = {w * 0.5f, h - 20.0f};
    if (distanceLabel) distanceLabel->position = {w * 0.5f, 24.0f};
    // The casts cut off the fraction, so 99.9 reads as 99.
    if (distanceLabel)
        distanceLabel->text = std::to_string(static_cast<int>(runner->dist)) + " / " +
                              std::to_string(static_cast<int>(totalLength)) + " m";
}

}  // namespace Tolvane::Desktop
