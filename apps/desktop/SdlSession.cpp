// SDL window and GLES context set-up.
#include "apps/desktop/SdlSession.h"

namespace Tolvane::Desktop {

// Starts SDL, opens the window and creates the context, stopping at the first failure with a
// message in m_error. Whatever was made by then stays in its member, and the destructor tests each
// one, so a partly built session is released too.
SdlSession::SdlSession(const char* title, int width, int height) {
    // EGL gives an ES context on X11 as well as on Wayland, so one GL library serves both.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        m_error = std::string("SDL cannot start: ") + SDL_GetError();
        return;
    }
    m_initialised = true;
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    m_window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        m_error = std::string("the window cannot be opened: ") + SDL_GetError();
        return;
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        m_error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        return;
    }
    // This needs the context that SDL_GL_CreateContext has just made current; a refusal only
    // leaves m_vsync false.
    m_vsync = SDL_GL_SetSwapInterval(1) == 0;
}

SdlSession::~SdlSession() {
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    // SDL_Quit ends every subsystem whatever its reference count, so an SdlAudio must be destroyed
    // before the session.
    if (m_initialised) SDL_Quit();
}

}  // namespace Tolvane::Desktop
