// Effects that draw a text or image again behind itself: a Shadow once at an offset, an Outline four times
// around it. Plain settings the renderer reads; they change no layout and no hit test.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

class Shadow : public Component {
public:
    Color effectColor() const { return m_effectColor; }
    void setEffectColor(const Color& c) { m_effectColor = c; }
    // Offset in canvas units; y up.
    Vector2 effectDistance() const { return m_effectDistance; }
    void setEffectDistance(const Vector2& d) { m_effectDistance = d; }
    // Whether the graphic's own alpha multiplies the effect's.
    bool useGraphicAlpha() const { return m_useGraphicAlpha; }
    void setUseGraphicAlpha(bool v) { m_useGraphicAlpha = v; }

private:
    Color m_effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 m_effectDistance{1.0f, -1.0f};
    bool m_useGraphicAlpha = true;
};

class Outline : public Shadow {};

}  // namespace engine
