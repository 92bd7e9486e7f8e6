// Keeps the enabled canvases of a runtime and refreshes their scale and placement at the start of every
// frame, from the screen size the front end reported. Canvases add themselves; the event system and the
// renderer ask it for the canvases in drawing order.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RuntimeSystem.h"

namespace engine {

class Canvas;

class CanvasSystem final : public RuntimeSystem {
public:
    ~CanvasSystem() override;   // the runtime ends: the screen state goes back to its defaults

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // Scalers recompute, then every root canvas is laid over the screen.
    void RefreshAll();
    // Enabled root canvases, lowest sorting order first (drawn first); ties keep the order they were enabled in.
    std::vector<Canvas*> RootCanvasesInDrawOrder() const;

    void BeginFrame(Runtime&) override { RefreshAll(); }
    void ObjectTearingDown(GameObject& object) override;

private:
    std::vector<Ref<Canvas>> m_canvases;
};

}  // namespace engine
