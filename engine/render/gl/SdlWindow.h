#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/gl/WindowSettings.h"

struct SDL_Window;

namespace Engine {

// The desktop window with its OpenGL 3.3 core context (functions loaded through libepoxy).
// Open() fails cleanly where no display can be opened (a log line says why), so the caller can
// run headless instead.
//
// Lifetime: the context is current on the main thread from Open() until destruction, which
// closes the window (GL objects must be gone before).
class SdlWindow {
public:
    static std::unique_ptr<SdlWindow> Open(const WindowSettings& settings);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Pixels of the drawable surface (what the Screen reports), and the window in points.
    void DrawableSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;
    // Drawable pixels per window point, per axis (pointer positions come in points).
    void PixelScale(float& x, float& y) const;
    // The display's density in dots per inch, or 0 when the platform does not say.
    float Dpi() const;
    // The refresh rate of the display the window is on, in Hz; 0 when SDL does not know it.
    int RefreshRate() const;

    bool IsFullscreen() const;
    void ToggleFullscreen();
    // Shows the frame drawn since the last present.
    void Present();
    // Whether presenting waits for the display (so no extra pacing is needed).
    bool HasVsync() const { return vsync_; }

    // SDL's video driver ("x11", "wayland"...).
    const std::string& VideoDriver() const { return driver_; }
    uint32_t Id() const;
    SDL_Window* Native() const { return window_; }

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    std::string driver_;
};

}  // namespace Engine
