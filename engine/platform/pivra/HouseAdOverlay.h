#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace Engine {
class Button;
class Canvas;
class Text;
}  // namespace Engine

namespace Engine::Pivra {

// What one overlay shows.
struct HouseAdLook {
    std::string objectName;
    std::string title;
    std::string message;
    Color panelColor = Color::White();
    std::string buttonLabel = "Close";
    int sortingOrder = 0;
};

// One of the SDK's own overlays: a canvas of its own (surviving scene loads) with a coloured
// full-screen panel that swallows every tap below it, a title, a message, a countdown line and
// one button; or, as a strip, a band along the bottom of the screen with a title only.
// Open builds the objects, Close (or the destructor) destroys them. Main thread only.
class HouseAdOverlay {
public:
    // Above everything the game draws, including the menu framework's input blocker (999999):
    // the banner, above it the full-screen ads, above those the SDK's own screens (test screen,
    // consent).
    static constexpr int BannerSortingOrder = 1000000;
    static constexpr int AdSortingOrder = 1000001;
    static constexpr int SystemSortingOrder = 1000010;

    HouseAdOverlay() = default;
    ~HouseAdOverlay();
    HouseAdOverlay(const HouseAdOverlay&) = delete;
    HouseAdOverlay& operator=(const HouseAdOverlay&) = delete;

    void OpenFullScreen(const HouseAdLook& look);
    // A band over the bottom `heightFraction` (0..1) of the screen.
    void OpenStrip(const HouseAdLook& look, float heightFraction);
    void Close();
    bool IsOpen() const;

    void Message(std::string_view text);
    void Countdown(std::string_view text);
    // Whether the button answers taps (it stays visible either way).
    void ButtonUsable(bool usable);

    Ref<Button> GetButton() const { return button_; }
    Ref<Canvas> GetCanvas() const { return canvas_; }

private:
    Canvas& CreateCanvas(const HouseAdLook& look);

    Ref<Canvas> canvas_;
    Ref<Text> message_;
    Ref<Text> countdown_;
    Ref<Button> button_;
};

}  // namespace Engine::Pivra
