// Chooses the scale factor of the root canvas beside it from the screen size, so that layouts authored for
// a reference resolution fit any phone. Recomputed at the start of every frame by the canvas system.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UITypes.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum class ScaleMode : int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode : int32_t { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    enum class Unit : int32_t { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

    ScaleMode uiScaleMode() const { return m_uiScaleMode; }
    void setUiScaleMode(ScaleMode mode) { m_uiScaleMode = mode; }
    // ConstantPixelSize: the factor used as it is. Default 1; values that are not positive are refused.
    float scaleFactor() const { return m_scaleFactor; }
    void setScaleFactor(float factor);
    // ScaleWithScreenSize: the layout's design resolution; default portrait 1080 x 1920. Both sides positive.
    Vector2 referenceResolution() const { return m_referenceResolution; }
    void setReferenceResolution(const Vector2& resolution);
    ScreenMatchMode screenMatchMode() const { return m_screenMatchMode; }
    void setScreenMatchMode(ScreenMatchMode mode) { m_screenMatchMode = mode; }
    // 0 matches the width, 1 the height, blended in log space; kept within [0, 1].
    float matchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void setMatchWidthOrHeight(float m);
    // ConstantPhysicalSize: the unit the layout is measured in and the dpi assumed when the screen's is unknown.
    Unit physicalUnit() const { return m_physicalUnit; }
    void setPhysicalUnit(Unit unit) { m_physicalUnit = unit; }
    float fallbackScreenDPI() const { return m_fallbackScreenDPI; }
    void setFallbackScreenDPI(float dpi) { m_fallbackScreenDPI = dpi; }

    // The factor this scaler gives for a screen of width x height pixels at dpi (0 = unknown).
    float ComputeScaleFactor(float width, float height, float dpi) const;
    // Computes the factor for the current Screen and hands it to the canvas beside it.
    void Apply();

protected:
    void Awake() override;
    void OnEnable() override { Apply(); }
    void OnDisable() override;

private:
    ScaleMode m_uiScaleMode = ScaleMode::ConstantPixelSize;
    float m_scaleFactor = 1.0f;
    Vector2 m_referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode m_screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_matchWidthOrHeight = 0.0f;
    Unit m_physicalUnit = Unit::Points;
    float m_fallbackScreenDPI = 96.0f;
};

}  // namespace engine
