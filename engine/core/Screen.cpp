// Screen size state set by the front end.
#include "engine/core/Screen.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

// Checks and stores the display values in class-level state; a refused value logs an error,
// returns false and leaves the old one in place.
bool Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Debug::LogError("Screen - refused size " + std::to_string(width) + "x" + std::to_string(height) +
                        ": both sides must be positive; keeping " + std::to_string(s_width) + "x" +
                        std::to_string(s_height));
        return false;
    }
    s_width = width;
    s_height = height;
    return true;
}

bool Screen::SetDpi(float dpi) {
    // Written as a negated comparison so that NaN is refused too, which dpi < 0 would let through.
    if (!(dpi >= 0.0f)) {
        Debug::LogError("Screen - refused dpi " + std::to_string(dpi) + ": it must be 0 (unknown) or positive");
        return false;
    }
    s_dpi = dpi;
    return true;
}

void Screen::Reset() {
    s_width = 1080;
    s_height = 1920;
    s_dpi = 0.0f;
}

}  // namespace engine
