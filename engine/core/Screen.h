// The size and density of the display the game is shown on, in pixels. The front end reports it (at start
// and on every resize); canvases read it each frame to size and scale themselves.
#pragma once

namespace engine {

class Screen {
public:
    static int width() { return s_width; }
    static int height() { return s_height; }
    // Dots per inch; 0 when the platform does not know it.
    static float dpi() { return s_dpi; }

    // Both sides must be positive; anything else is refused with a logged error and the size is kept.
    static bool SetSize(int width, int height);
    // Negative values are refused the same way; 0 means unknown.
    static bool SetDpi(float dpi);
    // Back to the portrait default (1080 x 1920, dpi unknown); the canvas system does it when its runtime ends.
    static void Reset();

private:
    static inline int s_width = 1080;
    static inline int s_height = 1920;
    static inline float s_dpi = 0.0f;
};

}  // namespace engine
