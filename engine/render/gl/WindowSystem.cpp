#include "engine/render/gl/WindowSystem.h"

#include <epoxy/gl.h>
#include <time.h>

#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/ScreenSizeSync.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/PngWriter.h"
#include "engine/render/gl/SdlInput.h"
#include "engine/render/gl/SdlWindow.h"
#include "engine/render/gl/WindowEventPump.h"

namespace Engine {

namespace {

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double SecondsBetween(std::chrono::steady_clock::time_point from,
                      std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace

WindowSystem::WindowSystem() = default;

WindowSystem::~WindowSystem() {
    Shutdown();
}

WindowSystem* WindowSystem::Open(const WindowSettings& settings) {
    Application* app = Application::CurrentOrNull();
    if (app == nullptr) {
        Log::Error("WindowSystem: open the window after the Application exists");
        return nullptr;
    }
    if (WindowSystem* open = app->FindSystem<WindowSystem>(); open != nullptr && open->window_) {
        return open;
    }
    std::unique_ptr<SdlWindow> window = SdlWindow::Open(settings);
    if (!window) {
        return nullptr;
    }
    std::optional<std::chrono::steady_clock::time_point> launchPresented;
    if (settings.launchColor) {
        // A clear needs none of the renderer's shaders: the picture is up before they compile.
        const Color color = *settings.launchColor;
        int width = 1;
        int height = 1;
        window->DrawableSize(width, height);
        glViewport(0, 0, width, height);
        glClearColor(color.r, color.g, color.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window->Present();
        launchPresented = std::chrono::steady_clock::now();
    }
    auto renderer = std::make_unique<GlRenderer>();
    if (!renderer->Create()) {
        Log::Warning("Window: the renderer cannot run on " + GlRenderer::DriverDescription());
        renderer.reset();
        return nullptr;
    }
    WindowSystem& system = app->GetSystem<WindowSystem>();
    system.settings_ = settings;
    system.launchPresented_ = launchPresented;
    system.driver_ = GlRenderer::DriverDescription() + " (" + window->VideoDriver() + ")";
    system.window_ = std::move(window);
    system.renderer_ = std::move(renderer);
    system.input_ = std::make_unique<SdlInput>();
    app->GetSystem<WindowEventPump>();
    ScreenSizeSync::Install();
    if (const float dpi = system.window_->Dpi(); dpi > 0.0f) {
        Screen::SetDpi(dpi);
    }
    if (const int hz = system.window_->RefreshRate(); hz > 0) {
        Screen::SetRefreshRate(hz);
    }
    system.ApplyDrawableSize();
    return &system;
}

WindowSystem* WindowSystem::Find() {
    Application* app = Application::CurrentOrNull();
    return app != nullptr ? app->FindSystem<WindowSystem>() : nullptr;
}

void WindowSystem::ApplyDrawableSize() {
    int width = 0;
    int height = 0;
    window_->DrawableSize(width, height);
    if (width < 1 || height < 1) {
        return;  // minimised: keep drawing at the last size
    }
    width_ = width;
    height_ = height;
    Screen::SetResolution(width, height);
}

void WindowSystem::PumpEvents() {
    frameStart_ = std::chrono::steady_clock::now();
    if (!window_ || !input_) {
        return;
    }
    const SdlInput::PumpResult result = input_->Pump(*window_);
    if (result.resized) {
        ApplyDrawableSize();
    }
    if (result.quit) {
        if (Application* app = Application::CurrentOrNull(); app != nullptr) {
            app->Quit();
        }
    }
}

void WindowSystem::CaptureFrame(uint64_t frame, std::string path) {
    captureFrame_ = frame;
    capturePath_ = std::move(path);
    captureWritten_ = false;
}

void WindowSystem::Render() {
    if (!window_ || !renderer_) {
        return;
    }
    renderer_->RenderFrame(width_, height_);
    const uint64_t frame = Time::FrameCount();
    const bool capture = !capturePath_.empty() && frame == captureFrame_;
    if (capture) {
        renderer_->ReadPixels(width_, height_, capturePixels_);
    }
    window_->Present();
    const auto now = std::chrono::steady_clock::now();
    if (stats_.presented == 0) {
        firstPresent_ = now;
        firstPresentCpu_ = ProcessCpuSeconds();
    } else {
        stats_.presentSeconds = SecondsBetween(firstPresent_, now);
        stats_.cpuSeconds = ProcessCpuSeconds() - firstPresentCpu_;
        stats_.busySeconds += SecondsBetween(frameStart_, now);
    }
    ++stats_.presented;
    if (capture) {
        captureWritten_ = PngWriter::Write(capturePath_, width_, height_, capturePixels_);
        capturePath_.clear();
    }
    if (afterPresent) {
        afterPresent(frame);
    }
    Pace();
}

void WindowSystem::Pace() {
    if (settings_.maxFramesPerSecond <= 0) {
        return;
    }
    // Where presenting does not wait for the display (no vsync, or a virtual display), the
    // loop would spin; sleep out the rest of the frame's share instead. Each frame's deadline
    // is the last one's plus the share, so a sleep that wakes late is made up by the next
    // frame instead of slowing every frame down; a frame that ends past its deadline (a slow
    // frame, or a present that waited for the display) starts the count again from now
    // rather than rushing the next frames to catch up.
    // The game's own frame rate where it asked for one (its start-up asks for the display's).
    const int rate =
        Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : settings_.maxFramesPerSecond;
    const auto budget = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / rate));
    const auto now = std::chrono::steady_clock::now();
    const auto next = deadline_ + budget;
    if (now >= next) {
        deadline_ = now;
        return;
    }
    std::this_thread::sleep_until(next);
    deadline_ = next;
}

bool WindowSystem::Rumble(float lowFrequency, float highFrequency, float seconds) {
    return input_ && input_->Rumble(lowFrequency, highFrequency, seconds);
}

void WindowSystem::Shutdown() {
    afterPresent = {};
    // GL objects first, while their context still exists, then the input, then the window.
    renderer_.reset();
    input_.reset();
    window_.reset();
}

}  // namespace Engine
