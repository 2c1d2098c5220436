#pragma once

#include <optional>
#include <string>

#include "engine/math/Color.h"

namespace Engine {

// How the game window opens. Sizes are in the desktop's window units (points); on a high-DPI
// display the drawable surface, and so the Screen, has more pixels than that.
struct WindowSettings {
    std::string title = "Fighter";
    // Portrait 9:16 by default, like the phones the game is made for.
    int width = 540;
    int height = 960;
    bool resizable = true;
    // Start in desktop fullscreen (F11 toggles it at any time).
    bool fullscreen = false;
    // Wait for the display's refresh when presenting; without it (or where the display cannot
    // wait) the window paces itself to maxFramesPerSecond.
    bool vsync = true;
    // 0: no cap.
    int maxFramesPerSecond = 60;
    // Ask for a drawable surface at the display's full pixel density.
    bool highDpi = true;
    // Where set, the window shows this colour the moment it exists, before the renderer and the
    // game are built, so a launch shows a picture as soon as a bare window could; the game's
    // own frames follow and are not counted among them.
    std::optional<Color> launchColor;
};

}  // namespace Engine
