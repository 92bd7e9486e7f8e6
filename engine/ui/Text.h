// A text label on a canvas: the string, font, size, colour, alignment, optional rich-text tags and best-fit
// bounds. Screens write it (counters, prices, names); the renderer lays it out and draws it.
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor : int32_t {
    UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    LowerLeft = 6, LowerCenter = 7, LowerRight = 8
};

enum class FontStyle : int32_t { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

class Text : public Graphic {
public:
    const std::string& text() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }
    // Font name resolved by the renderer; empty is its default font.
    const std::string& font() const { return m_font; }
    void setFont(std::string name) { m_font = std::move(name); }
    int fontSize() const { return m_fontSize; }
    void setFontSize(int size) { m_fontSize = size; }
    FontStyle fontStyle() const { return m_fontStyle; }
    void setFontStyle(FontStyle s) { m_fontStyle = s; }
    TextAnchor alignment() const { return m_alignment; }
    void setAlignment(TextAnchor a) { m_alignment = a; }
    float lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(float s) { m_lineSpacing = s; }
    // Tags such as <b>, <i>, <size=40> and <color=#ff0000> style the text when set (the default).
    bool supportRichText() const { return m_supportRichText; }
    void setSupportRichText(bool v) { m_supportRichText = v; }
    // Best fit: the renderer picks the largest size in [min, max] at which the text fits the rectangle.
    bool resizeTextForBestFit() const { return m_resizeTextForBestFit; }
    void setResizeTextForBestFit(bool v) { m_resizeTextForBestFit = v; }
    int resizeTextMinSize() const { return m_resizeTextMinSize; }
    void setResizeTextMinSize(int s) { m_resizeTextMinSize = s; }
    int resizeTextMaxSize() const { return m_resizeTextMaxSize; }
    void setResizeTextMaxSize(int s) { m_resizeTextMaxSize = s; }

    // The characters shown: the text without its rich-text tags when rich text is on.
    std::string plainText() const { return m_supportRichText ? StripRichText(m_text) : m_text; }
    // Removes the known style tags; anything else in angle brackets is ordinary text and stays.
    static std::string StripRichText(std::string_view text);

private:
    std::string m_text;
    std::string m_font;
    int m_fontSize = 14;
    FontStyle m_fontStyle = FontStyle::Normal;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    float m_lineSpacing = 1.0f;
    bool m_supportRichText = true;
    bool m_resizeTextForBestFit = false;
    int m_resizeTextMinSize = 10;
    int m_resizeTextMaxSize = 40;
};

}  // namespace engine
