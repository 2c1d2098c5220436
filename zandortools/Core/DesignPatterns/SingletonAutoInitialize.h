#pragma once

#include <type_traits>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ZandorTools::Core::DesignPatterns {

// Components that the start-up scan creates before the first scene, each on its own scene
// object that survives scene loads (see zandortools/Core/Startup/StartupScans.h).
//
// SingletonAutoInitialize<> is the non-generic base every such class shares, used to recognise
// them; SingletonAutoInitialize<T> (T the concrete class) keeps the instance.
template <class T = void>
class SingletonAutoInitialize;

template <>
class SingletonAutoInitialize<void> : public Engine::Component {
public:
    // Before the component singletons (-1000) and ordinary components (0).
    static constexpr int ExecutionOrder = -1100;

protected:
    SingletonAutoInitialize() = default;
};

// Instance() never creates anything: the instance is whichever T was created last (normally the
// one made by the start-up scan) and stays null once it is destroyed; nothing re-creates it.
// The pointer is valid for the current call only. Reset when the Application is destroyed.
template <class T>
class SingletonAutoInitialize : public SingletonAutoInitialize<> {
public:
    static T* Instance() { return _instance.Get(); }
    static T* instance() { return Instance(); }

protected:
    SingletonAutoInitialize() = default;

    // Registers this component unconditionally: a later one overwrites an earlier one.
    // Subclasses that override it call the base first.
    void Awake() override {
        static_assert(std::is_base_of_v<SingletonAutoInitialize<T>, T>,
                      "T must derive from SingletonAutoInitialize<T>");
        HookReset();
        _instance = static_cast<T*>(this);
    }

private:
    static void HookReset() {
        static const bool hooked = [] {
            Engine::Application::RegisterStaticReset([] { _instance.Reset(); });
            return true;
        }();
        (void)hooked;
    }

    static inline Engine::Ref<T> _instance;
};

}  // namespace ZandorTools::Core::DesignPatterns
