/*
 * Keeps one shared description of the screen: size, density, refresh rate, safe area and
 * orientation. It all lives in a single ScreenState behind State(); the getters read from it, and
 * the numeric setters check their input first, so a refused value leaves the old one in place.
 * SetResolution sends an explicit safe area through SetSafeArea again, and Reset, which is also
 * registered as a static reset with Application, swaps in a fresh state.
 */
#include "engine/platform/Screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

struct ScreenState {
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
    float dpi = Screen::DefaultDpi;
    int refreshRate = Screen::DefaultRefreshRate;
    Rect safeArea{};
    // False while the safe area follows the full screen.
    bool safeAreaSet = false;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
};

ScreenState& State() {
    static ScreenState state;
    // Registered on first use: the library may be linked into programs that never touch it.
    static const bool registered = [] {
        Application::RegisterStaticReset([] { Screen::Reset(); });
        return true;
    }();
    (void)registered;
    return state;
}

}  // namespace

int Screen::Width() {
    return State().width;
}

int Screen::Height() {
    return State().height;
}

float Screen::Dpi() {
    return State().dpi;
}

int Screen::RefreshRate() {
    return State().refreshRate;
}

void Screen::SetRefreshRate(int hz) {
    if (hz < 1) {
        Log::Warning("Screen: refresh rate " + std::to_string(hz) + " Hz refused");
        return;
    }
    State().refreshRate = hz;
}

Rect Screen::SafeArea() {
    const ScreenState& state = State();
    if (!state.safeAreaSet) {
        return Rect(0.0f, 0.0f, static_cast<float>(state.width), static_cast<float>(state.height));
    }
    return state.safeArea;
}

ScreenOrientation Screen::Orientation() {
    return State().orientation;
}

void Screen::SetResolution(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Warning("Screen: resolution " + std::to_string(width) + " x " +
                     std::to_string(height) + " refused; kept " + std::to_string(Width()) + " x " +
                     std::to_string(Height()));
        return;
    }
    ScreenState& state = State();
    state.width = width;
    state.height = height;
    // An explicit area was clipped to the old size. With height going from 2048 to 1000, an area
    // spanning y 100 to 1948 becomes 100 to 1000. The result replaces the stored area, so
    // enlarging the screen later does not bring the lost part back.
    if (state.safeAreaSet) {
        // Keep an explicit safe area inside the new screen.
        SetSafeArea(state.safeArea);
    }
}

void Screen::SetDpi(float dpi) {
    if (!std::isfinite(dpi) || dpi <= 0.0f) {
        Log::Warning("Screen: dpi " + std::to_string(dpi) + " refused");
        return;
    }
    State().dpi = dpi;
}

void Screen::SetSafeArea(Rect area) {
    ScreenState& state = State();
    const auto w = static_cast<float>(state.width);
    const auto h = static_cast<float>(state.height);
    const bool finite = std::isfinite(area.x) && std::isfinite(area.y) &&
                        std::isfinite(area.width) && std::isfinite(area.height);
    // Must come before the clipping: a NaN passes through std::clamp and makes the emptiness test
    // below false, so it would be stored.
    if (!finite) {
        Log::Warning("Screen: safe area with a non-finite value refused");
        return;
    }
    // Edges are clipped rather than the size: x = -10 with width 100 gives edges 0 and 90, hence
    // width 90.
    const float x0 = std::clamp(area.x, 0.0f, w);
    const float y0 = std::clamp(area.y, 0.0f, h);
    const float x1 = std::clamp(area.x + area.width, 0.0f, w);
    const float y1 = std::clamp(area.y + area.height, 0.0f, h);
    // A negative size or an area wholly off the screen also ends here.
    if (x1 <= x0 || y1 <= y0) {
        state.safeAreaSet = false;
        state.safeArea = Rect{};
        return;
    }
    state.safeArea = Rect(x0, y0, x1 - x0, y1 - y0);
    state.safeAreaSet = true;
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    State().orientation = orientation;
}

void Screen::Reset() {
    State() = ScreenState{};
}

}  // namespace Engine
