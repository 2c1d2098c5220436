#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class SceneObject;
class Text;
}  // namespace Engine

namespace Menus {

// The small panel that shows how many chest-room keys the player holds. It registers as the
// class-wide instance when created (the registration ends with it and with the Application) and
// deactivates its panel then. Screens that must not show it call Hide(true) when they open;
// nothing shows it again (Show, like Hide(false), leaves it as it is).
class KeysPanelController : public Engine::Component {
public:
    // The panel's content (deactivated by Hide(true)).
    Engine::Ref<Engine::SceneObject> panel;
    // The key count, "held/needed". May be empty.
    Engine::Ref<Engine::Text> keysLabel;

    static KeysPanelController* Instance() { return instance_.Get(); }

    // Leaves the panel as it is (the panel never slides in on its own).
    static void Show(bool pImmediate);
    // Immediate: deactivates the panel at once. Animated: leaves it as it is.
    static void Hide(bool pImmediate);
    // Writes the held key count into keysLabel.
    void Refresh(bool forceNoAnimation);

protected:
    void Awake() override;
    // Follows the chest room's key count from here on.
    void Start() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<KeysPanelController> instance_;
};

}  // namespace Menus
