#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

namespace ZandorTools::Lumet {

// A two-position switch: a knob that slides to the right (on) or the left (off) of its track,
// which takes the on or off colour. Pressing it (wired to its button) flips it.
class NiceToggle : public Engine::Component {
public:
    bool value = false;
    // Runs with the new value on every Press.
    Engine::Event<bool> pressed;

    Engine::Ref<Engine::RectTransform> knob;
    Engine::Ref<Engine::Image> track;
    Engine::Color onColor{0.22f, 0.62f, 0.38f, 1.0f};
    Engine::Color offColor{0.35f, 0.36f, 0.42f, 1.0f};
    // Seconds the knob takes to slide.
    float duration = 0.15f;

    // Sets the value and shows it at once, without animation.
    void Initialize(bool b);
    // Inverts the value, runs `pressed` with it, then slides to it.
    void Press();
    // Starts sliding to the current value.
    void Refresh();
    // Puts the knob where the current value says, at once.
    void Teleport();

protected:
    void Update() override;

private:
    // The knob's horizontal anchor: 0 left (off), 1 right (on).
    void Place(float position);

    float position_ = 0.0f;
    bool sliding_ = false;
};

}  // namespace ZandorTools::Lumet
