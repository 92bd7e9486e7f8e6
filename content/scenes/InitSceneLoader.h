// Opens the main scene once the application manager has loaded the saved data and finished its start-up,
// since the main scene reads the saved level as it starts. Lives in "InitScene".
#pragma once

#include "engine/core/Component.h"

namespace Tolvane {

class InitSceneLoader final : public engine::Component {
protected:
    void Update() override;

private:
    bool m_requested = false;
};

}  // namespace Tolvane
