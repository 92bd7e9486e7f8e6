// A wall of loose brick rows across the road: capped two rows below the character's expected height, it
// bursts apart with physics on impact and tells the character how many rows it hit. Placed by the
// obstacle manager; the level switches to the wall camera while the character is inside.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "game/levels/EditorValues.h"
#include "game/levels/LevelDesign.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace Tolvane {

class BrickWallArea : public engine::Component {
public:
    static inline engine::Event<> onBrickWallTriggered;   // first trigger entry: the approach
    static inline engine::Event<int> onBrickWallEntered;  // second entry: the impact, with the row count
    static inline engine::Event<> onBrickWallExit;        // every exit after the first

    // Caps element.value at floor(h) − 2 when h − 2 < value, h = playerHeight ÷ m_elementHeight (only when
    // playerHeight > 0), writing the cap into the element it is given; then SetupWall(element.value).
    void Configure(LevelDesign::Element& element, float playerHeight);
    // Builds rows up to `stairs` (A on even, B on odd) or destroys rows from the top down to it.
    // A negative count (the cap for a character under two rows tall) builds no rows at all.
    void SetupWall(int stairs);

    float elementHeight() const { return m_elementHeight; }
    int rowCount() const { return static_cast<int>(m_stairs.size()); }

protected:
    // Counts the character body's contacts (tag "Player"), not volumes: first the approach, second the impact (bricks simulated, four explosion
    // forces of 50 with radius 25, RigSleepCoroutine); later entries nothing.
    void OnTriggerEnter(engine::Collider& other) override;
    // The first exit only marks m_firstTriggerExit.
    void OnTriggerExit(engine::Collider& other) override;

private:
    friend struct EditorValues<BrickWallArea>;

    // Waits 5 s, then every brick kinematic again.
    engine::Coroutine RigSleepCoroutine();

    float m_elementHeight = 0.0f;   // editor: height of one row
    engine::TemplateRef m_BricksTemplateA;
    engine::TemplateRef m_BricksTemplateB;
    std::vector<engine::Ref<engine::Rigidbody>> m_bricks;
    std::vector<engine::Ref<engine::GameObject>> m_stairs;   // bottom first
    bool m_triggered = false;
    bool m_entered = false;
    bool m_firstTriggerExit = false;
};

}  // namespace Tolvane
