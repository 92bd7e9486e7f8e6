// A picture on a canvas: a sprite (by name, resolved by the renderer's atlas), drawn whole, nine-sliced,
// tiled or partly filled. Fill amounts drive gauges and radial timers on the game's screens.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type : int32_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Origins, by fill method (fillOrigin holds the value as an int).
    enum class OriginHorizontal : int32_t { Left = 0, Right = 1 };
    enum class OriginVertical : int32_t { Bottom = 0, Top = 1 };
    enum class Origin90 : int32_t { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 : int32_t { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 : int32_t { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    // Empty: no picture (the renderer draws a plain rectangle of the colour).
    const std::string& sprite() const { return m_sprite; }
    void setSprite(std::string name) { m_sprite = std::move(name); }
    Type type() const { return m_type; }
    void setType(Type t) { m_type = t; }
    // Changing the method puts the origin back to 0, whose meaning depends on the method.
    FillMethod fillMethod() const { return m_fillMethod; }
    void setFillMethod(FillMethod m);
    int fillOrigin() const { return m_fillOrigin; }
    void setFillOrigin(int origin) { m_fillOrigin = origin; }
    // Clamped to [0, 1] when set; only changes the drawing of a Filled image. Default 1.
    float fillAmount() const { return m_fillAmount; }
    void setFillAmount(float amount);
    bool fillClockwise() const { return m_fillClockwise; }
    void setFillClockwise(bool v) { m_fillClockwise = v; }
    bool fillCenter() const { return m_fillCenter; }
    void setFillCenter(bool v) { m_fillCenter = v; }
    bool preserveAspect() const { return m_preserveAspect; }
    void setPreserveAspect(bool v) { m_preserveAspect = v; }

private:
    std::string m_sprite;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    int m_fillOrigin = 0;
    float m_fillAmount = 1.0f;
    bool m_fillClockwise = true;
    bool m_fillCenter = true;
    bool m_preserveAspect = false;
};

}  // namespace engine
