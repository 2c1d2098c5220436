#pragma once

namespace ZandorTools::Lumet {

class LumetGUI;

// Builds the inspector's canvas: the small toggle button that is always on screen, the header
// with its two tabs (agents, logs) and its clear, smaller, larger and close buttons, the two
// scrolling lists, and the templates of the panel, of every agent kind and of a log line. The
// canvas draws above everything else and is kept across scene loads once it starts. It starts
// hidden.
class LumetCanvasBuilder {
public:
    LumetCanvasBuilder() = delete;

    // Canvas units of the inspector's reference width: its texts and cells are sized for it.
    static constexpr float ReferenceWidth = 560.0f;
    // Above the ad overlays too: a developer inspects whatever the game shows.
    static constexpr int SortingOrder = 2000000;

    static LumetGUI& Build();
};

}  // namespace ZandorTools::Lumet
