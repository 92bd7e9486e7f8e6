// The first level's lesson, on the game panel: while the very first level is played, a line under the gauges
// says to collect the character's own colour, for the run's first seconds (game time, so a pause holds it).
// Hidden on every later level.
#pragma once

#include "engine/async/Coroutine.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
}

namespace Tolvane::UI {

class FirstLevelHint : public engine::Component {
public:
    static constexpr float kShownSeconds = 5.0f;
    static constexpr float kFadeSeconds = 0.5f;

    // Whether the hint belongs to the saved level (index 0: the first level).
    static bool ShownOnLevel(int levelIndex) { return levelIndex == 0; }

protected:
    void OnEnable() override;

private:
    engine::Coroutine ShowThenFade(engine::CanvasGroup& group);
};

}  // namespace Tolvane::UI
