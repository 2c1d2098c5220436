#pragma once

#include "engine/core/Event.h"
#include "zandortools/Core/DesignPatterns/SingletonAutoInitialize.h"

namespace ZandorTools::Core::DesignPatterns {

// Relays the engine's per-frame callbacks to code that is not a component. Created before the
// first scene by the start-up scan (auto-initialised), reached through Instance().
//
// Each event is invoked only while it has at least one listener. Listeners added as (component,
// member function) pairs are dropped once their component is destroyed.
class StateMachineUpdater : public SingletonAutoInitialize<StateMachineUpdater> {
public:
    // Every frame, with the components' Update.
    Engine::Event<>& OnUpdate() { return onUpdate_; }
    // Every physics step, with the components' FixedUpdate.
    Engine::Event<>& OnFixedUpdate() { return onFixedUpdate_; }
    // After every frame's Update, with the components' LateUpdate.
    Engine::Event<>& OnLateUpdate() { return onLateUpdate_; }

protected:
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    Engine::Event<> onUpdate_;
    Engine::Event<> onFixedUpdate_;
    Engine::Event<> onLateUpdate_;
};

}  // namespace ZandorTools::Core::DesignPatterns
