/*
 * Builds an overlay as a canvas of its own and keeps references to the parts that change later.
 * Both Open methods go through CreateCanvas(), which closes the previous overlay first, so an
 * object shows one overlay at a time. The text and button setters do nothing when their part is
 * absent.
 */
#include "engine/platform/pivra/HouseAdOverlay.h"

#include <algorithm>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace Engine::Pivra {

namespace {

// Places `rect` between the given fractions of its parent.
void Anchor(RectTransform& rect, float minX, float minY, float maxX, float maxY) {
    // With no size delta and no offset the rectangle fills its anchor box exactly: 0.30 to 0.70 by
    // 0.12 to 0.20 is 40% of the parent's width and 8% of its height.
    rect.AnchorMin({minX, minY});
    rect.AnchorMax({maxX, maxY});
    rect.SizeDelta({0.0f, 0.0f});
    rect.AnchoredPosition({0.0f, 0.0f});
}

Text& Label(std::string name, Transform& parent, std::string_view text, float size, float minY,
            float maxY) {
    Text& label = UiFactory::CreateText(std::move(name), parent, text, size);
    label.Alignment(TextAnchor::MiddleCenter);
    label.Color(Color::White());
    // Labels take no taps, so they cannot block what lies beneath them.
    label.RaycastTarget(false);
    Anchor(*label.GetRectTransform(), 0.08f, minY, 0.92f, maxY);
    return label;
}

}  // namespace

HouseAdOverlay::~HouseAdOverlay() {
    Close();
}

Canvas& HouseAdOverlay::CreateCanvas(const HouseAdLook& look) {
    Close();
    Canvas& canvas = UiFactory::CreateCanvas(look.objectName, look.sortingOrder);
    // Keeps the overlay through a scene load; it then stays until Close() or the destructor.
    DontDestroyOnLoad(canvas.Owner());
    canvas_ = canvas;
    return canvas;
}

void HouseAdOverlay::OpenFullScreen(const HouseAdLook& look) {
    Canvas& canvas = CreateCanvas(look);
    Image& panel = UiFactory::CreateImage("Panel", canvas.GetTransform(), look.panelColor);
    UiFactory::Stretch(*panel.GetRectTransform());
    Transform& root = panel.GetTransform();
    Label("Title", root, look.title, 72.0f, 0.70f, 0.85f);
    message_ = Label("Message", root, look.message, 40.0f, 0.38f, 0.68f);
    // Starts empty and keeps its own band, so text set later through Countdown() does not move the
    // other parts.
    countdown_ = Label("Countdown", root, "", 48.0f, 0.28f, 0.36f);
    Button& button = UiFactory::CreateButton("CloseButton", root, look.buttonLabel);
    Anchor(*button.GetRectTransform(), 0.30f, 0.12f, 0.70f, 0.20f);
    button_ = button;
}

void HouseAdOverlay::OpenStrip(const HouseAdLook& look, float heightFraction) {
    Canvas& canvas = CreateCanvas(look);
    Image& strip = UiFactory::CreateImage("Strip", canvas.GetTransform(), look.panelColor);
    Anchor(*strip.GetRectTransform(), 0.0f, 0.0f, 1.0f, std::clamp(heightFraction, 0.0f, 1.0f));
    // The message, countdown and button references stay empty for a strip, so GetButton() has
    // nothing to give.
    Label("Title", strip.GetTransform(), look.title, 28.0f, 0.0f, 1.0f);
}

void HouseAdOverlay::Close() {
    if (Canvas* canvas = canvas_.Get()) {
        Destroy(canvas->Owner());
    }
    // Clearing the references makes IsOpen() false at once, whenever the destroyed objects
    // actually go.
    canvas_.Reset();
    message_.Reset();
    countdown_.Reset();
    button_.Reset();
}

bool HouseAdOverlay::IsOpen() const {
    // Asks the canvas itself, so an overlay whose canvas was destroyed elsewhere also counts as
    // closed.
    return canvas_.IsAlive();
}

void HouseAdOverlay::Message(std::string_view text) {
    if (Text* label = message_.Get()) {
        label->SetText(text);
    }
}

void HouseAdOverlay::Countdown(std::string_view text) {
    if (Text* label = countdown_.Get()) {
        label->SetText(text);
    }
}

void HouseAdOverlay::ButtonUsable(bool usable) {
    if (Button* button = button_.Get()) {
        button->Interactable(usable);
    }
}

}  // namespace Engine::Pivra
