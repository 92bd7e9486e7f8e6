// A canvas: the root of a tree of UI objects drawn over the scene. A root canvas covers the screen, its
// size in canvas units being the screen size divided by its scale factor (set by a CanvasScaler beside
// it). The event system raycasts canvases by sorting order; the renderer draws them in that order.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UITypes.h"

namespace engine {

// Only the overlay mode is laid out; the other modes are kept for the renderer and behave as overlays here.
enum class RenderMode : int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
public:
    RenderMode renderMode() const { return m_renderMode; }
    void setRenderMode(RenderMode mode) { m_renderMode = mode; }
    // Higher orders are drawn later and hit first. A nested canvas uses its own only with overrideSorting.
    int sortingOrder() const { return m_sortingOrder; }
    void setSortingOrder(int order) { m_sortingOrder = order; }
    bool overrideSorting() const { return m_overrideSorting; }
    void setOverrideSorting(bool v) { m_overrideSorting = v; }
    // The sorting order this canvas's graphics are ranked by.
    int effectiveSortingOrder() const;

    // True when no active, enabled canvas is above this one.
    bool isRootCanvas() const;
    Canvas& rootCanvas();
    const Canvas& rootCanvas() const;

    // Pixels per canvas unit; a nested canvas reads its root's. Default 1.
    float scaleFactor() const;
    // Root canvases only (a nested canvas ignores it); values that are not positive are refused with a log.
    void setScaleFactor(float factor);
    // Root: the screen size divided by the scale factor.
    Vector2 canvasSize() const;

    // Lays a root canvas over the whole screen at its scale; the canvas system does it every frame.
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Canvas* parentCanvas() const;

    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    float m_scaleFactor = 1.0f;
};

}  // namespace engine
