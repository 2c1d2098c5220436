#pragma once

#include "engine/core/EngineSystem.h"

namespace Engine {

// Hands the window's events to the engine at the very start of every frame, before the
// InputSystem drains the InputFeed, so a press is seen in the frame it arrives. Installed by
// WindowSystem::Open; does nothing without a WindowSystem.
class WindowEventPump final : public EngineSystem {
public:
    int StageOrder() const override { return -1200; }
    void Input() override;
};

}  // namespace Engine
