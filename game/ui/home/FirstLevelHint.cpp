// The first level's hint: shown when the game panel opens on level 0, faded a few seconds into the run.
#include "game/ui/home/FirstLevelHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameDatas.h"

namespace Tolvane::UI {

void FirstLevelHint::OnEnable() {
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    if (!group) return;
    const bool shown = ApplicationManager::isInitialized() && ShownOnLevel(ApplicationManager::datas().level());
    group->setAlpha(shown ? 1.0f : 0.0f);
    if (shown) StartCoroutine(ShowThenFade(*group));
}

engine::Coroutine FirstLevelHint::ShowThenFade(engine::CanvasGroup& group) {
    co_await engine::Seconds(kShownSeconds);
    for (float t = 0.0f; t < kFadeSeconds; t += engine::Time::deltaTime()) {
        group.setAlpha(1.0f - t / kFadeSeconds);
        co_await engine::NextFrame();
    }
    group.setAlpha(0.0f);
}

}  // namespace Tolvane::UI
