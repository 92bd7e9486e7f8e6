// The SDL video session, the resizable high-DPI window and its OpenGL ES 3.0 context, each released in
// reverse order of creation.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace Tolvane::Desktop {

class SdlSession {
public:
    // Opens a window of width × height points; check ok() and error().
    SdlSession(const char* title, int width, int height);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    bool ok() const { return m_context != nullptr; }
    const std::string& error() const { return m_error; }
    SDL_Window* window() const { return m_window; }
    void DrawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(m_window, &w, &h); }
    bool vsync() const { return m_vsync; }

private:
    bool m_initialised = false;
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    bool m_vsync = false;
    std::string m_error;
};

}  // namespace Tolvane::Desktop
