#pragma once

#include <type_traits>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "zandortools/Core/DesignPatterns/SingletonAttribute.h"
#include "zandortools/Core/DesignPatterns/SingletonLifetime.h"

namespace ZandorTools::Core::DesignPatterns {

// Base of a component that exists once and is reached through T::Instance(). T is the concrete
// component class itself:
//
//     class GameManager : public Singleton<GameManager> { ... };
//
// T may declare a SingletonAttribute (see SingletonAttribute.h) to change what happens to a
// second instance, whether Instance() creates one and whether it survives scene loads.
//
// Registration. An instance is registered at the earliest of its own creation (Awake) and the
// first Instance() read that finds or creates one. The registration procedure, run with a
// candidate, a host object and a force flag:
//  1. stop once the application quits (or is being torn down);
//  2. read T's attribute;
//  3. if an instance is registered and alive: in Ignore mode destroy the candidate (if any, and
//     unless it is the registered one itself) and stop; in Replace mode destroy the registered
//     one through Uninstantiate and go on;
//  4. register the first active T of the loaded scenes (Engine::FindFirstObjectOfType);
//  5. if none was found and creation is forced or allowed by the attribute, add a new T to the
//     host, or to a new scene object named after T's dotted full name ("Game.GameManager");
//  6. in DontDestroyOnLoad Enable mode, move the registered instance's object to the
//     survive-scene-loads scene.
//
// Deferred destruction (Engine::Destroy takes effect at the end of the frame). A registered
// instance waiting for its destruction stays registered until its destruction hook runs:
// Instance() still returns it during that frame, so nothing is rebuilt while it dies and its
// OnUninstantiate runs when it goes. For a newcomer, though, step 3 counts it as destroyed, as
// Ref::IsAlive and FindFirstObjectOfType do: a replacement created in the same frame (a level
// rebuilt right after the old one was destroyed) is neither refused (Ignore) nor made to destroy
// the dying one again (Replace); the search of step 4 skips the dying one and registers the
// newcomer. A dying instance superseded that way, like one removed in Replace mode, is not the
// registered one when its destruction hook runs and gets no OnUninstantiate.
//
// Lifetime: the registration is a weak handle; Instance() returns a pointer that is valid for
// the current call only. Registration and quit flag are per T and reset when the Application is
// destroyed. Main thread only.
template <class T>
class Singleton : public Engine::Component {
public:
    // Singletons receive their engine callbacks before ordinary components (order 0).
    static constexpr int ExecutionOrder = -1000;

    // The registered instance; when none is registered (or its object is gone), runs the
    // registration procedure first. May be null (auto-creation disabled, or after quitting).
    static T* Instance() {
        if (_instance.Get() == nullptr) {
            Register(nullptr, nullptr, false);
        }
        return _instance.Get();
    }
    static T* instance() { return Instance(); }

    // Runs the registration procedure with `candidate` and `host`, forcing creation: without a
    // T in the loaded scenes a new one is added to `host` (or to a new object when null).
    static void Instantiate(T* candidate, Engine::SceneObject* host) {
        Register(candidate, host, true);
    }

    // Destroys (at the end of the frame) the registered instance's whole scene object when
    // `destroySceneObject`, else only the component. The registration itself is cleared by the
    // instance's destruction hook.
    static void Uninstantiate(bool destroySceneObject) {
        T* registered = _instance.Get();
        if (registered == nullptr) {
            return;
        }
        if (destroySceneObject) {
            Engine::Destroy(registered->Owner());
        } else {
            Engine::Destroy(*registered);
        }
    }

protected:
    Singleton() = default;

    // Never called by the base; kept for subclasses that pair it with OnUninstantiate.
    virtual void OnInstantiate() {}
    // Called by the destruction hook of the registered instance, before the registration is
    // cleared.
    virtual void OnUninstantiate() {}

    // Subclasses that override a hook call the base hook first.
    void Awake() override {
        HookReset();
        if (_instance.Id() != Id()) {
            Register(Self(), nullptr, false);
        }
    }
    void OnDestroy() override {
        if (_instance.Id() == Id()) {
            OnUninstantiate();
            _instance.Reset();
        }
    }
    void OnApplicationQuit() override {
        HookReset();
        onApplicationQuit = true;
    }

private:
    T* Self() { return static_cast<T*>(this); }

    static void Register(T* candidate, Engine::SceneObject* host, bool force) {
        static_assert(std::is_base_of_v<Singleton<T>, T>, "T must derive from Singleton<T>");
        // 1.
        if (onApplicationQuit || !SingletonLifetime::CreationAllowed()) {
            return;
        }
        HookReset();
        SingletonLifetime::Watch();
        // 2.
        constexpr SingletonAttribute attribute = SingletonAttributeOf<T>();
        // 3. (an instance pending destruction counts as destroyed here)
        if (T* registered = _instance.Get();
            registered != nullptr && !registered->IsPendingDestroy()) {
            if (attribute.MultipleInstance() == MultipleInstanceMode::Ignore) {
                // Naming the registered instance again does not make it a duplicate.
                if (candidate != nullptr && candidate != registered) {
                    DestroyByMode(*candidate, attribute.Destroy());
                }
                return;
            }
            Uninstantiate(attribute.Destroy() == DestroyMode::SceneObject);
        }
        // 4.
        _instance = Engine::FindFirstObjectOfType<T>();
        // 5.
        if (_instance.Get() == nullptr &&
            (force || attribute.AutoCreate() == AutoCreateMode::Enable)) {
            if (host == nullptr) {
                host = &Engine::SceneObject::Create(Engine::DottedTypeName<T>());
            }
            // Its Awake (when it runs now) registers the component already; this keeps the
            // registration when Awake is deferred (inactive host, open build).
            _instance = &host->AddComponent<T>();
        }
        // 6.
        if (attribute.DontDestroyOnLoad() == DontDestroyOnLoadMode::Enable) {
            if (T* registered = _instance.Get(); registered != nullptr) {
                Engine::DontDestroyOnLoad(registered->Owner());
            }
        }
    }

    static void DestroyByMode(T& target, DestroyMode mode) {
        if (mode == DestroyMode::SceneObject) {
            Engine::Destroy(target.Owner());
        } else {
            Engine::Destroy(target);
        }
    }

    static void HookReset() {
        static const bool hooked = [] {
            Engine::Application::RegisterStaticReset([] {
                _instance.Reset();
                onApplicationQuit = false;
            });
            return true;
        }();
        (void)hooked;
    }

    static inline Engine::Ref<T> _instance;
    static inline bool onApplicationQuit = false;
};

}  // namespace ZandorTools::Core::DesignPatterns
