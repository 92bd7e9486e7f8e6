// SDL key codes and mouse coordinates to engine input.
#include "apps/desktop/SdlInput.h"

#include <algorithm>

namespace Tolvane::Desktop {

namespace {

// Turns SDL mouse and key events into calls on the engine's input system. FeedInput chooses by
// event type and uses the helpers to translate the key, the button and the position. A key or
// button without an engine counterpart comes back as None or -1, and its event is dropped before
// anything is injected.
engine::KeyCode KeyOf(SDL_Keycode key) {
    using engine::KeyCode;
    // The offset carries over only while KeyCode keeps its letters, digits and function keys in
    // unbroken ascending runs: SDLK_c is 2 past SDLK_a, so it becomes A + 2.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        default: return KeyCode::None;
    }
}

// Window points (top-left origin) to drawable pixels (bottom-left origin), for high-DPI windows too.
engine::Vector2 ToPixels(SDL_Window* window, int x, int y) {
    // Starting at 1, with the max below, keeps the divisions defined when a size is not filled in
    // or is zero.
    int w = 1, h = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    const float sx = static_cast<float>(pw) / static_cast<float>(std::max(w, 1));
    const float sy = static_cast<float>(ph) / static_cast<float>(std::max(h, 1));
    // In a 400 × 800 window with an 800 × 1600 drawable both scales are 2, so point (100, 200)
    // becomes (200, 1600 - 400) = (200, 1200).
    return {static_cast<float>(x) * sx, static_cast<float>(ph) - static_cast<float>(y) * sy};
}

// SDL numbers the buttons left, middle, right, while here right comes before middle, so
// subtracting one would swap those two.
int ButtonOf(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

void FeedInput(const SDL_Event& event, SDL_Window* window, engine::InputSystem& input) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;  // real touches come as finger events
            const int button = ButtonOf(event.button.button);
            if (button < 0) break;
            const engine::Vector2 p = ToPixels(window, event.button.x, event.button.y);
            if (event.type == SDL_MOUSEBUTTONDOWN) input.InjectMouseButtonDown(button, p);
            else input.InjectMouseButtonUp(button, p);
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            input.InjectMouseMove(ToPixels(window, event.motion.x, event.motion.y));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key keeps sending SDL_KEYDOWN with repeat set; dropping those leaves one down
            // per press.
            if (event.key.repeat) break;
            const engine::KeyCode key = KeyOf(event.key.keysym.sym);
            if (key == engine::KeyCode::None) break;
            if (event.type == SDL_KEYDOWN) input.InjectKeyDown(key);
            else input.InjectKeyUp(key);
            break;
        }
        default: break;
    }
}

}  // namespace Tolvane::Desktop
