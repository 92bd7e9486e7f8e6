// The engine's remote-settings service: a signal that remote values changed. GameConfig subscribes to it
// when remote settings are enabled; nothing on this machine raises it except tests and tools.
#pragma once

#include "engine/core/Event.h"

namespace engine {

class RemoteSettingsService {
public:
    // Raised after new remote values are in place.
    Event<> updated;
    void RaiseUpdated() { updated.Invoke(); }
};

}  // namespace engine
