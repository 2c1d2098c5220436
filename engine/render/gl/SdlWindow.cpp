/*
 * Opens a window through SDL with an OpenGL context and answers questions about its size, display
 * and fullscreen state. Open() goes from video driver to window to context to version check, and
 * gives up with a logged reason and a null pointer at the first step that fails. The half-built
 * object owns whatever exists by then, so its destructor does the tidying up on those paths. The
 * other methods ask SDL afresh on each call, while the driver name and vsync result are remembered
 * from opening.
 */
#include "engine/render/gl/SdlWindow.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace Engine {

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning(std::string("Window: no display could be opened (") + SDL_GetError() + ")");
        return nullptr;
    }
    // Without a display SDL may still start a video driver that draws into memory: a window
    // nobody can see is no window.
    const std::string driver =
        SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
        Log::Warning("Window: no display could be opened (only SDL's '" + driver +
                     "' video driver started)");
        // Balances the SDL_InitSubSystem above. No window or context exists yet at this point, so
        // nothing depends on the subsystem.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique. From here on an early return
    // destroys this object and with it the window and context made so far.
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (settings.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (settings.highDpi) {
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    }
    if (settings.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    // A width or height of zero or less is raised to 1.
    window->window_ =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, settings.width), std::max(1, settings.height), flags);
    if (window->window_ == nullptr) {
        Log::Warning(std::string("Window: cannot create a window (") + SDL_GetError() + ")");
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (window->context_ == nullptr) {
        Log::Warning(std::string("Window: no OpenGL 3.3 core context (") + SDL_GetError() + ")");
        return nullptr;  // the destructor closes the window
    }
    SDL_GL_MakeCurrent(window->window_, window->context_);
    // epoxy asks the current context for its version, so this must follow SDL_GL_MakeCurrent. The
    // number is ten times the major version plus the minor: 3.3 reads as 33.
    if (epoxy_gl_version() < 33) {
        Log::Warning("Window: the OpenGL context is older than 3.3");
        return nullptr;
    }
    window->driver_ = driver;
    // True only if vsync was wanted and SDL accepted the interval; a refusal leaves it false, and
    // the caller then has to pace frames itself.
    window->vsync_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    // Switched off explicitly, since the interval a new context starts with depends on the
    // platform.
    if (!settings.vsync) {
        SDL_GL_SetSwapInterval(0);
    }
    return window;
}

// The context goes before the window it was made for. Either may be null when Open() gave up
// halfway.
SdlWindow::~SdlWindow() {
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    // SDL's video stays up until the process ends: shutting it down closes the display, which
    // unloads the OpenGL driver, and whatever the driver still holds would then show in leak
    // checks as memory of an unknown module instead of the driver's.
}

void SdlWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void SdlWindow::WindowSize(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

// A 1280-point window with a 2560-pixel surface gives 2. An axis whose window size is zero gives
// 1, which avoids dividing by zero.
void SdlWindow::PixelScale(float& x, float& y) const {
    int drawableWidth = 1;
    int drawableHeight = 1;
    int windowWidth = 1;
    int windowHeight = 1;
    DrawableSize(drawableWidth, drawableHeight);
    WindowSize(windowWidth, windowHeight);
    x = windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth)
                        : 1.0f;
    y = windowHeight > 0 ? static_cast<float>(drawableHeight) / static_cast<float>(windowHeight)
                         : 1.0f;
}

float SdlWindow::Dpi() const {
    float diagonal = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // A negative index means SDL could not tell the display, so the density is not asked for.
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0) {
        return 0.0f;
    }
    return diagonal;
}

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) {
        return 0;
    }
    return mode.refresh_rate;
}

bool SdlWindow::IsFullscreen() const {
    // SDL's desktop-fullscreen flag contains the plain fullscreen bit, so the test is true in
    // either fullscreen mode.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::ToggleFullscreen() {
    // Desktop fullscreen keeps the display's mode and stretches the window over it, so the
    // drawable size can change here; 0 returns to a window.
    SDL_SetWindowFullscreen(window_, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::Present() {
    SDL_GL_SwapWindow(window_);
}

uint32_t SdlWindow::Id() const {
    return SDL_GetWindowID(window_);
}

}  // namespace Engine
