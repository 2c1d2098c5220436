#pragma once

#include "engine/math/Rect.h"

namespace Engine {

enum class ScreenOrientation {
    Portrait = 0,
    PortraitUpsideDown = 1,
    LandscapeLeft = 2,
    LandscapeRight = 3
};

// The screen the game draws on, as the window (or a test, or the headless runner) describes it.
// Positions on it are pixels with the origin at the bottom-left corner and y pointing up.
//
// Defaults: 946 × 2048 pixels, portrait, 160 dots per inch, safe area = the full screen. The
// safe area follows the screen size until it is set explicitly (SetSafeArea); setting an empty
// safe area goes back to following the screen. Every value returns to its default when the
// Application is destroyed, so one test's screen does not leak into the next. Main thread only.
class Screen {
public:
    static constexpr int DefaultWidth = 946;
    static constexpr int DefaultHeight = 2048;
    static constexpr float DefaultDpi = 160.0f;
    static constexpr int DefaultRefreshRate = 60;

    // Pixels.
    static int Width();
    static int Height();
    // Dots per inch.
    static float Dpi();
    // Frames per second the display shows at its current resolution (default 60; the window
    // back end sets the display's own).
    static int RefreshRate();
    // A rate below 1 is refused with a warning and changes nothing.
    static void SetRefreshRate(int hz);
    // The part of the screen free of notches and rounded corners, in pixels.
    static Rect SafeArea();
    static ScreenOrientation Orientation();

    // A size below 1 pixel on either side is refused with a warning and changes nothing.
    static void SetResolution(int width, int height);
    // A density that is not a positive finite number is refused with a warning.
    static void SetDpi(float dpi);
    // Clipped to the screen; an empty rectangle (zero width or height) means "the full screen".
    static void SetSafeArea(Rect area);
    static void SetOrientation(ScreenOrientation orientation);

    // Every value back to its default.
    static void Reset();
};

}  // namespace Engine
