// A TrueType font baked into one alpha texture (ASCII and Latin-1), and the layout of a UTF-8 line into
// textured quads. Used by the renderer for screen and world labels.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "apps/gfx/GlObjects.h"
#include "engine/core/MathTypes.h"

namespace gfx {

// One quad of a laid-out line, in units of the baked pixel height (y up, baseline at 0).
struct GlyphQuad {
    engine::Vector2 min, max;      // position
    engine::Vector2 uvMin, uvMax;  // texture
};

class FontAtlas {
public:
    // Bakes the font at bakePixels; false with a message naming the file when it cannot be read or baked.
    bool Load(const std::filesystem::path& file, float bakePixels, std::string& error);
    // Quads of a line scaled so that a line is 1 unit high; width receives the line's width in those units.
    void Layout(std::string_view utf8, std::vector<GlyphQuad>& out, float& width) const;
    GLuint texture() const { return m_texture.get(); }
    bool loaded() const { return static_cast<bool>(m_texture); }

private:
    struct Glyph {
        float x0, y0, x1, y1;     // atlas pixels
        float xoff, yoff, xadvance;
    };
    std::vector<Glyph> m_glyphs;  // code points 32..255
    float m_pixels = 48.0f;
    float m_ascent = 0.0f;        // baked pixels above the baseline
    int m_width = 1024, m_height = 1024;
    GlTexture m_texture;
};

}  // namespace gfx
