// A texture drawn on a canvas without a sprite, with a movable texture rectangle (scrolling backgrounds).
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    // Texture name, resolved by the renderer; empty draws the plain colour.
    const std::string& texture() const { return m_texture; }
    void setTexture(std::string name) { m_texture = std::move(name); }
    // The part of the texture shown, in texture coordinates (0..1 covers it once; larger values repeat).
    Rect uvRect() const { return m_uvRect; }
    void setUvRect(const Rect& r) { m_uvRect = r; }

private:
    std::string m_texture;
    Rect m_uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
