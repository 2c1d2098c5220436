/*
 * Forwards the input step to the window system, looked up afresh every call.
 */
#include "engine/render/gl/WindowEventPump.h"

#include "engine/render/gl/WindowSystem.h"

namespace Engine {

void WindowEventPump::Input() {
    if (WindowSystem* window = WindowSystem::Find(); window != nullptr) {
        window->PumpEvents();
    }
}

}  // namespace Engine
