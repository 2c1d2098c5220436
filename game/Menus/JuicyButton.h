#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Menus {

// A button that bounces when clicked: every click scales its object from 0.75 back to 1 in
// 0.25 s (out-back ease, game time). A click during a bounce completes the running one and
// starts again from 0.75, so quick clicks never stack.
//
// Needs an Engine::Button on the same object, found when created; without one it logs an error
// and does nothing. Its bounce is the first listener of the button's click, so it runs before
// every listener added later (AddListener included).
class JuicyButton : public Engine::Component {
public:
    JuicyButton() = default;

    // Deactivates the object when the bounce ends (a one-use button). Default false.
    bool desactivateAfterPress = false;

    // Adds `callback` to the button's click; the token removes it again (from the button's
    // OnClick()). Returns an empty token without a button.
    virtual Engine::ListenerToken AddListener(std::function<void()> callback);
    // Activates the object again (after desactivateAfterPress hid it).
    virtual void Reset();
    // The bounce; runs on every click.
    virtual void Animate();

    // Its own button, or nullptr.
    Engine::Button* GetButton() const { return btn_.Get(); }

protected:
    // Finds the button and puts Animate first on its click.
    void Awake() override;

private:
    Engine::Ref<Engine::Button> btn_;
};

}  // namespace Menus
