// Scale factor modes of the canvas scaler.
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Screen.h"

namespace engine {

// Turns the screen's size or dpi into one scale factor and pushes it into the canvas on the same
// object. The setters only store checked settings; they reach the canvas at the next Apply, which
// runs on enable and whenever the canvas system refreshes. ComputeScaleFactor reads no screen
// state itself, so it can be asked about any screen size.
void CanvasScaler::setScaleFactor(float factor) {
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        Debug::LogError("CanvasScaler - refused scale factor " + std::to_string(factor) +
                        ": it must be a positive number");
        return;
    }
    m_scaleFactor = factor;
}

void CanvasScaler::setReferenceResolution(const Vector2& resolution) {
    // Both sides are divisors in ComputeScaleFactor, so zero must not get in; the negated tests
    // refuse NaN as well.
    if (!(resolution.x > 0.0f) || !(resolution.y > 0.0f)) {
        Debug::LogError("CanvasScaler - refused reference resolution " + std::to_string(resolution.x) + "x" +
                        std::to_string(resolution.y) + ": both sides must be positive");
        return;
    }
    m_referenceResolution = resolution;
}

void CanvasScaler::setMatchWidthOrHeight(float m) { m_matchWidthOrHeight = std::clamp(m, 0.0f, 1.0f); }

float CanvasScaler::ComputeScaleFactor(float width, float height, float dpi) const {
    switch (m_uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            return m_scaleFactor;
        case ScaleMode::ScaleWithScreenSize: {
            // Each ratio is the factor at which the layout would fit that side exactly. For a 1080
            // x 1920 reference on a 2160 x 1920 screen they are 2 and 1: Expand takes 1, so the
            // whole reference area fits, and Shrink takes 2, so it may run past the screen's
            // height.
            const float rw = width / m_referenceResolution.x;
            const float rh = height / m_referenceResolution.y;
            switch (m_screenMatchMode) {
                case ScreenMatchMode::Expand:
                    return std::min(rw, rh);
                case ScreenMatchMode::Shrink:
                    return std::max(rw, rh);
                case ScreenMatchMode::MatchWidthOrHeight:
                    break;
            }
            // A geometric blend: halfway between two ratios is their geometric mean, not their average.
            const float logW = std::log2(rw);
            const float logH = std::log2(rh);
            // With ratios 2 and 1 and a match of 0.5, the logs 1 and 0 blend to 0.5, giving a
            // factor of about 1.41.
            return std::pow(2.0f, logW + (logH - logW) * m_matchWidthOrHeight);
        }
        case ScaleMode::ConstantPhysicalSize: {
            // A dpi of 0 means unknown and falls back to the configured value. At 96 dpi with
            // Points, the result is 96 / 72, about 1.33 pixels per unit.
            const float screenDpi = dpi > 0.0f ? dpi : m_fallbackScreenDPI;
            float unitsPerInch = 72.0f;
            switch (m_physicalUnit) {
                case Unit::Centimeters: unitsPerInch = 2.54f; break;
                case Unit::Millimeters: unitsPerInch = 25.4f; break;
                case Unit::Inches: unitsPerInch = 1.0f; break;
                case Unit::Points: unitsPerInch = 72.0f; break;
                case Unit::Picas: unitsPerInch = 6.0f; break;
            }
            return screenDpi / unitsPerInch;
        }
    }
    return 1.0f;
}

void CanvasScaler::Apply() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isRootCanvas()) return;   // only root canvases are scaled
    const float factor = ComputeScaleFactor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()),
                                            Screen::dpi());
    // The canvas refuses a factor that is zero or not finite and keeps its last one, as when the
    // screen reports no size.
    canvas->setScaleFactor(factor);
    canvas->Refresh();
}

void CanvasScaler::Awake() {
    if (!GetComponent<Canvas>())
        Debug::LogWarning("CanvasScaler - '" + gameObject().name() + "' has no Canvas; the scaler does nothing");
}

void CanvasScaler::OnDisable() {
    if (Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        // Without this reset the canvas would keep the last computed factor after the scaler is
        // switched off.
        canvas->setScaleFactor(1.0f);
        canvas->Refresh();
    }
}

}  // namespace engine
