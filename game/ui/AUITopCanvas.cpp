// Top canvases: the registration link.
#include "game/ui/AUITopCanvas.h"

#include "game/ui/AUIManager.h"

namespace Tolvane::UI {

void AUITopCanvas::SetUIManager(AUIManager& manager) { UIManager = &manager; }

}  // namespace Tolvane::UI
