// Shows its object only in bonus slots (saved level number n with n mod 4 = 3). Put on decorations.
#pragma once

#include "engine/core/Component.h"

namespace Tolvane {

class ActivateInBonusLevel : public engine::Component {
protected:
    void Awake() override;
};

}  // namespace Tolvane
