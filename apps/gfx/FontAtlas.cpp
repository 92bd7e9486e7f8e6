// Font baking with stb_truetype and line layout.
#include "apps/gfx/FontAtlas.h"

#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace gfx {

namespace {
constexpr int kFirst = 32;
constexpr int kCount = 224;  // 32 .. 255

// Next code point of a UTF-8 text; malformed bytes read as '?'.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    // The lead byte tells how many continuation bytes follow; a stray continuation byte, or 0xF8
    // and above, gives -1.
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return '?';
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // extra bytes. For C3 A9 the lead gives 3, and (3 << 6) | 0x29 is 233.
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so the next call decodes it as a lead byte. The
        // index is already past this lead, so the caller's loop still advances.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}
}  // namespace

// Members change once reading and baking have succeeded, so a failed call leaves an earlier font
// usable. The upload needs a current GL context.
bool FontAtlas::Load(const std::filesystem::path& file, float bakePixels, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "font " + file.string() + " cannot be read";
        return false;
    }
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // info keeps a pointer into data, so data has to outlive the metric calls below.
    stbtt_fontinfo info;
    if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        error = "font " + file.string() + " is not a TrueType font";
        return false;
    }
    std::vector<unsigned char> bitmap(static_cast<size_t>(m_width * m_height));
    std::vector<stbtt_bakedchar> baked(kCount);
    // A positive result means that all glyphs fit; zero or a negative count means that the bitmap
    // ran out of room.
    if (stbtt_BakeFontBitmap(data.data(), 0, bakePixels, bitmap.data(), m_width, m_height, kFirst, kCount,
                             baked.data()) <= 0) {
        error = "font " + file.string() + " does not fit its atlas at " + std::to_string(bakePixels) + " pixels";
        return false;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    m_ascent = static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&info, bakePixels);
    m_pixels = bakePixels;
    m_glyphs.clear();
    for (const auto& b : baked)
        m_glyphs.push_back({float(b.x0), float(b.y0), float(b.x1), float(b.y1), b.xoff, b.yoff, b.xadvance});

    m_texture = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, m_texture.get());
    // Rows are tightly packed single bytes; the default alignment of 4 would misread widths that
    // are not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, m_width, m_height, 0, GL_RED, GL_UNSIGNED_BYTE, bitmap.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

void FontAtlas::Layout(std::string_view utf8, std::vector<GlyphQuad>& out, float& width) const {
    out.clear();
    float x = 0.0f;
    const float unit = 1.0f / m_pixels;
    // The baseline sits at the descent, so the line spans 0 .. 1 upwards.
    const float baseline = (m_pixels - m_ascent) * unit;
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = NextCodePoint(utf8, i);
        // This also keeps the index below within the 224 baked glyphs.
        if (cp < kFirst || cp >= kFirst + kCount) cp = '?';
        const Glyph& g = m_glyphs[cp - kFirst];
        // Blank glyphs such as the space give no quad but still advance x.
        if (g.x1 > g.x0) {
            const float x0 = x + g.xoff, x1 = x0 + (g.x1 - g.x0);
            // yoff counts downwards from the baseline to the glyph's top row, hence the sign: yoff
            // -30 with 40 rows gives top 30 and bottom -10. Atlas rows run downwards too, so uvMin
            // takes y1.
            const float top = -g.yoff, bottom = top - (g.y1 - g.y0);
            out.push_back({{x0 * unit, baseline + bottom * unit},
                           {x1 * unit, baseline + top * unit},
                           {g.x0 / m_width, g.y1 / m_height},
                           {g.x1 / m_width, g.y0 / m_height}});
        }
        x += g.xadvance;
    }
    width = x * unit;
}

}  // namespace gfx
