/*
 * Passes the Screen's size on to the UI and to the cameras without a target texture, doing only
 * the work that is due. Two remembered values decide that: the size last sent to the UI, and the
 * Application's joined count at the last camera walk.
 */
#include "engine/render/ScreenSizeSync.h"

#include "engine/camera/Camera.h"
#include "engine/core/Application.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

void ScreenSizeSync::Install() {
    if (Application* app = Application::CurrentOrNull(); app != nullptr) {
        app->GetSystem<ScreenSizeSync>();
    }
}

void ScreenSizeSync::Apply(bool everyCamera) {
    Application* app = Application::CurrentOrNull();
    if (app == nullptr) {
        return;
    }
    const int width = Screen::Width();
    const int height = Screen::Height();
    const bool changed = width != uiWidth_ || height != uiHeight_;
    if (changed) {
        uiWidth_ = width;
        uiHeight_ = height;
        UiSystem::Get().SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    }
    // Cameras keep their own copy of the size: a walk is needed when the size changed, or for
    // the cameras created since the last walk.
    const bool newComponents = app->ComponentsJoined() != walkedAtJoin_;
    if (!changed && !(everyCamera && newComponents)) {
        return;
    }
    // Stored only when a walk really happens, so a camera that joins before an Input pass that
    // returns early still counts as new at the next Render pass.
    walkedAtJoin_ = app->ComponentsJoined();
    for (Component* component : app->ComponentsInOrder()) {
        // The kind test is what makes the static_cast below valid.
        if (component == nullptr || kinds_.Of(*component) != RenderKindTable::Kind::Camera) {
            continue;
        }
        if (auto* camera = static_cast<Camera*>(component); camera->targetTexture == nullptr) {
            camera->PixelSize(width, height);
        }
    }
}

}  // namespace Engine
