#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace Engine {

class Button;
class Canvas;
class Image;
class RectTransform;
class Text;
class Transform;

// Shortcuts for building UI in code. Every object gets a RectTransform; the returned references
// are valid until the end of the calling code's frame (keep Refs across frames).
class UiFactory {
public:
    UiFactory() = delete;

    // A root object with a Canvas, a CanvasScaler (946 × 2048, match 0.75) and a
    // GraphicRaycaster.
    static Canvas& CreateCanvas(std::string name = "Canvas", int sortingOrder = 0);
    // An empty UI object under `parent`, anchored at the parent's centre, 100 × 100.
    static RectTransform& CreateRect(std::string name, Transform& parent);
    static Image& CreateImage(std::string name, Transform& parent, Color color = Color::White());
    static Text& CreateText(std::string name, Transform& parent, std::string_view text,
                            float fontSize = 36.0f);
    // An image with a button and a stretched, centred label child named "Text".
    static Button& CreateButton(std::string name, Transform& parent, std::string_view label = "");

    // Anchors the rectangle over the whole parent (offsets 0).
    static void Stretch(RectTransform& rect);
    // Anchors at the parent's lower-left corner with pivot (0, 0) and places the rectangle at
    // `area` in the parent's units measured from that corner.
    static void Place(RectTransform& rect, const Rect& area);
};

}  // namespace Engine
