// Bonus-slot decoration: shown only when the saved level index falls on a bonus slot (every fourth level).
#include "game/objects/ActivateInBonusLevel.h"

#include "engine/core/GameObject.h"
#include "game/core/ApplicationManager.h"

namespace Tolvane {

void ActivateInBonusLevel::Awake() { gameObject().SetActive(ApplicationManager::datas().level() % 4 == 3); }

}  // namespace Tolvane
