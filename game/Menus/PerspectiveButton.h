#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace Engine {
class Button;
class HorizontalLayoutGroup;
class Image;
class RectTransform;
class Shadow;
class Text;
struct Sprite;
}  // namespace Engine

namespace ZandorTools::AudioManager {
class AudioData;
}

namespace Menus {

class ButtonEventTrigger;

// A raised "3D" button: a body lifted `height` units above a darker shadow that sinks while
// pressed and rises when released, with an optional outline and a shine strip that sweeps across
// it from time to time.
//
// Scene parts: `self` (the button's rectangle), `body` (moves up and down), `background` (the
// body's picture), `shadow` (the drop shadow under the body; its offset follows the press),
// `shadowFill` (an optional solid block under the body in the shadow's colour), `outlineRT` and
// `outlineImage` (the outline around body and shadow), `shinyRT` (the shine strip), `layout`
// (the body's content row), `text` (the rich text label), `textLegacy` (the plain label),
// `iconImage` and `button`. body, background and shadow are required: without any of them the
// component removes itself when created. Every other part may be missing and is then skipped.
//
// Lifecycle: when created it adds a ButtonEventTrigger to its object (down → Press, released →
// Released). When first enabled it applies every setting (Refresh), places the shadow fill,
// rests raised and starts the shine if shinyAtStart. Every frame `ratio` eases towards the target
// (0 while pressed, 1 raised) at `speed` per second and the shine moves. Units: canvas units and
// seconds of game time.
class PerspectiveButton : public Engine::Component {
public:
    PerspectiveButton() = default;

    // Colour of the body; the shadow is this × darkenRatio, opaque. Default white.
    Engine::Color color = Engine::Color::White();
    float darkenRatio = 0.5f;
    // Units the body stands above its shadow when raised. Default 10.
    float height = 10.0f;
    // Corner factor of the background (the sliced image's pixels-per-unit multiplier; the
    // outline takes 0.9 × it). Values <= 0 are refused by the image. Default 10.
    float roundness = 10.0f;
    // Rate of the press animation (fraction of the remaining way per second). Default 1.
    float speed = 1.0f;
    // Press state: 0 pressed down to 1 raised. Default 1.
    float ratio = 1.0f;
    Engine::Color outlineColor = Engine::Color::White();
    // Units of outline around the button; 0 or less hides it. Default 10.
    float outlineWidth = 10.0f;
    // The label's text; empty hides both labels. Default "...".
    std::string content = "...";
    // Owned by its atlas; nullptr hides the icon. Default nullptr.
    const Engine::Sprite* icon = nullptr;
    // Padding of the content row on all four sides, and spacing between its children. Default
    // 10 and 10.
    float padding = 10.0f;
    float spacing = 10.0f;
    // Show the plain label instead of the rich one. Default false.
    bool legacy = false;
    // Start shining when first enabled. Default false.
    bool shinyAtStart = false;
    // Seconds of one sweep of the shine strip, and of the pause between sweeps. Defaults 0.25
    // and 0.5.
    float shinyDuration = 0.25f;
    float shinyDelay = 0.5f;
    // The sound of a press, an asset of the registry (not owned). Default nullptr: silent.
    ZandorTools::AudioManager::AudioData* audioData = nullptr;

    // One-shot callbacks: called at the next press (down) or release (up), then cleared.
    std::function<void()> down;
    std::function<void()> up;

    // Runtime state (written by the button).
    bool isShiny = false;
    bool isShinyWaiting = false;
    // Seconds left of the current sweep or pause.
    float shinyTimer = 0.0f;
    bool isDown = false;
    // Where `ratio` is heading: 0 pressed, 1 raised.
    float target = 1.0f;
    // Units the body stands above its rest place after the last Set.
    float currentHeight = 0.0f;
    Engine::Ref<ButtonEventTrigger> trigger;

    // Scene parts (see the class comment).
    Engine::Ref<Engine::RectTransform> self;
    Engine::Ref<Engine::RectTransform> body;
    Engine::Ref<Engine::RectTransform> outlineRT;
    Engine::Ref<Engine::RectTransform> shinyRT;
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Image> shadowFill;
    Engine::Ref<Engine::Image> iconImage;
    Engine::Ref<Engine::Image> outlineImage;
    Engine::Ref<Engine::Shadow> shadow;
    Engine::Ref<Engine::HorizontalLayoutGroup> layout;
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Text> textLegacy;
    Engine::Ref<Engine::Button> button;

    // Applies every setting to the parts.
    void Refresh();
    void SetColor(Engine::Color value);
    void SetText(const std::string& value);
    void SetIcon(const Engine::Sprite* value);
    void SetSpacing(float value);
    // Places the parts for press state `value` (clamped to 0..1); `ratio` itself is not changed.
    void Set(float value);
    // Starts (or, with false, stops and hides) the shine sweeps, from a new sweep.
    void Shiny(bool on);
    // Down(), then the one-shot `down` callback.
    void Press();
    // Starts sinking, once per press.
    void Down();
    // Starts rising, once per press.
    void Up();
    // Up(), then the one-shot `up` callback.
    void Released();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    // The button's rectangle: `self`, else the one on this object (nullptr without either).
    Engine::RectTransform* ButtonRect() const;
    void UpdateShine(float deltaTime);

    bool enabledOnce_ = false;
};

}  // namespace Menus
