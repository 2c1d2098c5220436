#pragma once

#include "content/scene/menus/MenuWidgets.h"
#include "content/scene/menus/ScreenFrame.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Engine {
class Button;
class Transform;
}  // namespace Engine
namespace ZandorTools::Menus {
class Transition;
}

namespace Content {

// The screens whose content comes with later features (shop, chest room, gift, boss reward,
// offline earnings): for now each a panel over a dimmed game (touches stop at the dim) with
// its title and a round close button in the panel's top right corner. The close buttons are
// not connected yet: the features that fill the screens decide where closing leads.
//
// Also the bare MenuShop screen, which has nothing but its body.
class PlaceholderScreensBuilder {
public:
    PlaceholderScreensBuilder() = delete;

    // A panel screen of type T (a Menu) whose object is named `name`; `closeButton` receives
    // its close button. The returned reference is valid for the current call.
    template <class T>
    static T& Build(const char* name, const char* title, Engine::Transform& canvas,
                    const ZandorTools::Menus::Transition* transitionIn,
                    const ZandorTools::Menus::Transition* transitionOut,
                    Engine::Ref<Engine::Button>& closeButton) {
        const ScreenFrame frame = BuildPanelScreen(name, title, canvas, closeButton);
        T& menu = frame.object->template AddComponent<T>();
        MenuWidgets::FinishScreen(menu, frame, transitionIn, transitionOut);
        return menu;
    }

    // A screen of type T with nothing but its body (default transitions).
    template <class T>
    static T& BuildBare(const char* name, Engine::Transform& canvas) {
        const ScreenFrame frame = MenuWidgets::CreateScreen(name, canvas, false);
        T& menu = frame.object->template AddComponent<T>();
        MenuWidgets::FinishScreen(menu, frame, nullptr, nullptr);
        return menu;
    }

private:
    static ScreenFrame BuildPanelScreen(const char* name, const char* title,
                                        Engine::Transform& canvas,
                                        Engine::Ref<Engine::Button>& closeButton);
};

}  // namespace Content
