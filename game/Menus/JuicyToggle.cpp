/*
 * No separate on/off flag is kept: the image's current sprite is the state, which Toggle writes
 * and IsOn reads back by comparing pointers.
 */
#include "game/Menus/JuicyToggle.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Menus {

void JuicyToggle::Awake() {
    img_ = Owner().GetComponent<Engine::Image>();
    if (!img_) {
        Engine::Log::Error("JuicyToggle on " + Name() + " has no Image");
    }
    // Runs even without an image, so clicks still bounce.
    JuicyButton::Awake();
}

void JuicyToggle::Animate() {
    JuicyButton::Animate();
    Toggle(!IsOn());
}

void JuicyToggle::Toggle(bool on) {
    if (Engine::Image* image = img_.Get(); image != nullptr) {
        image->Sprite(on ? onSprite : offSprite);
    }
}

bool JuicyToggle::IsOn() const {
    const Engine::Image* image = img_.Get();
    return image != nullptr && image->Sprite() == onSprite;
}

}  // namespace Menus
