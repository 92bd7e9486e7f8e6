// The level view's moving parts: a stand-in runner that travels the road and can be steered, a camera
// that follows it from behind and above, and the on-screen read-out. Built by LevelView.cpp.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/TextLabels.h"
#include "game/levels/LevelRoad.h"
#include "game/track/BezierSpline.h"
#include "game/track/RoadMesh.h"

namespace Tolvane::Desktop {

// Owns the road the view shows: the spline, its road mesh and everything built along it.
class LevelRoadHolder : public engine::Component {
public:
    LevelRoadHolder() : spline(std::make_unique<BezierSpline>()) {}
    std::unique_ptr<BezierSpline> spline;
    std::unique_ptr<RoadMesh> roadMesh;  // listens to the spline, so it goes first (declared after it)
    LevelRoad road;
};

// Runs along the road at speed, steered across it by the arrow keys or a finger slide; plays a chime or a
// thump when it passes an element. Escape (the back key) quits the view.
class RoadRunner : public engine::Component {
public:
    engine::Ref<LevelRoadHolder> road;
    float speed = 14.0f;         // world units per second
    float dist = 20.0f;          // where the character starts
    float lateral = 0.0f;        // positive to the right
    float height = 0.0f;         // model origin above the road
    engine::AudioClipRef pickup, hit, click;

protected:
    void Start() override;
    void Update() override;

private:
    size_t m_nextCue = 0;
    std::vector<std::pair<float, bool>> m_cues;  // (distance, pickup?) in road order
};

// Sits behind and above the runner in the road frame and looks ahead along the road.
class FollowCamera : public engine::Component {
public:
    engine::Ref<RoadRunner> target;
    float back = 8.5f;
    float up = 6.0f;
    float ahead = 8.0f;

protected:
    void LateUpdate() override;
};

// Keeps the water plane under the runner and the on-screen labels placed and current.
class ViewDirector : public engine::Component {
public:
    engine::Ref<RoadRunner> runner;
    engine::Ref<engine::ScreenLabel> distanceLabel;
    engine::Ref<engine::ScreenLabel> nameLabel;
    engine::Ref<engine::GameObject> waterObject;
    float totalLength = 0.0f;

protected:
    void LateUpdate() override;
};

}  // namespace Tolvane::Desktop
