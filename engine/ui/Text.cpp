// Rich-text tag stripping for text labels.
#include "engine/ui/Text.h"

#include <array>

namespace engine {

namespace {
// Copies a label's characters but skips each bracketed span whose name is in this table. The name
// ends at the first '=' or space and one leading '/' is ignored, so "size=40" and "/size" both
// match; case matters.
constexpr std::array<std::string_view, 14> kTags = {"b",    "i",    "u",     "s",    "size",   "color",       "sup",
                                                    "sub",  "mark", "alpha", "font", "voffset", "line-height", "material"};

bool IsStyleTag(std::string_view inner) {
    if (!inner.empty() && inner.front() == '/') inner.remove_prefix(1);
    const size_t end = inner.find_first_of("= ");
    const std::string_view name = inner.substr(0, end);
    for (std::string_view t : kTags)
        if (name == t) return true;
    return false;
}
}  // namespace

std::string Text::StripRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos && IsStyleTag(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        // An opening bracket that starts no known tag is copied alone, so a real tag later in the
        // same span is still found.
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

}  // namespace engine
