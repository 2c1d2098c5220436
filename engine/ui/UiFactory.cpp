/*
 * Builds UI objects by creating a scene object and stacking components on it. CreateRect makes the
 * child object that CreateImage and CreateText each extend with one graphic, and CreateButton
 * joins an image to a text child. Stretch and Place work on an existing rectangle and only set its
 * anchors, size and position.
 */
#include "engine/ui/UiFactory.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

Canvas& UiFactory::CreateCanvas(std::string name, int sortingOrder) {
    SceneObject& object = SceneObject::Create(std::move(name));
    object.AddComponent<RectTransform>();
    Canvas& canvas = object.AddComponent<Canvas>();
    object.AddComponent<CanvasScaler>();
    object.AddComponent<GraphicRaycaster>();
    canvas.SortingOrder(sortingOrder);
    return canvas;
}

RectTransform& UiFactory::CreateRect(std::string name, Transform& parent) {
    SceneObject& object = SceneObject::Create(std::move(name), &parent);
    return object.AddComponent<RectTransform>();
}

Image& UiFactory::CreateImage(std::string name, Transform& parent, Color color) {
    RectTransform& rect = CreateRect(std::move(name), parent);
    Image& image = rect.Owner().AddComponent<Image>();
    image.Color(color);
    return image;
}

Text& UiFactory::CreateText(std::string name, Transform& parent, std::string_view text,
                            float fontSize) {
    RectTransform& rect = CreateRect(std::move(name), parent);
    Text& label = rect.Owner().AddComponent<Text>();
    label.FontSize(fontSize);
    label.SetText(text);
    return label;
}

Button& UiFactory::CreateButton(std::string name, Transform& parent, std::string_view label) {
    Image& image = CreateImage(std::move(name), parent);
    // The button sits on the same object as the image, so a pointer that hits the image finds the
    // button there.
    Button& button = image.Owner().AddComponent<Button>();
    Text& text = CreateText("Text", image.GetTransform(), label);
    text.Alignment(TextAnchor::MiddleCenter);
    text.Color(Color::Black());
    // Keeps the label out of hit tests, so a press on the text lands on the image behind it.
    text.RaycastTarget(false);
    Stretch(*text.GetRectTransform());
    return button;
}

void UiFactory::Stretch(RectTransform& rect) {
    rect.AnchorMin({0.0f, 0.0f});
    rect.AnchorMax({1.0f, 1.0f});
    // With the anchors on opposite corners a size delta of zero means exactly the parent's size,
    // at any size the parent takes later.
    rect.SizeDelta({0.0f, 0.0f});
    rect.AnchoredPosition({0.0f, 0.0f});
}

void UiFactory::Place(RectTransform& rect, const Rect& area) {
    rect.AnchorMin({0.0f, 0.0f});
    // Both anchors share one point, so the size delta is the size itself: an area from (10, 20) to
    // (110, 70) becomes size (100, 50) at position (10, 20).
    rect.AnchorMax({0.0f, 0.0f});
    rect.Pivot({0.0f, 0.0f});
    rect.SizeDelta(area.Size());
    rect.AnchoredPosition(area.Min());
}

}  // namespace Engine
