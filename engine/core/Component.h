#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace Engine {

class Application;
class Collider;
class Collision;
class SceneObject;
class Transform;

// Behaviour attached to a scene object. Subclasses override the hooks they need.
//
// Lifecycle (all on the main thread):
//  - Awake: once, when the component exists on an object that is active in the hierarchy (right
//    away for AddComponent, at the end of the build for scenes and templates, or at the object's
//    first activation).
//  - OnEnable / OnDisable: each time the component becomes live (enabled on an active object) or
//    stops being live. OnDisable also runs before OnDestroy.
//  - Start: once, before the first FixedUpdate or Update after the component first became live.
//  - FixedUpdate every physics step; Update and LateUpdate every frame, while live.
//  - OnDestroy: at the end of the frame in which Destroy was called, if Awake ran.
// Components of one frame run in execution order (lower first; singletons −1000, auto-created
// singletons −1100, everything else 0), then in creation order. A class sets its order with
// `static constexpr int ExecutionOrder = N;`, which subclasses inherit.
class Component : public Object {
public:
    SceneObject& Owner() const { return *owner_; }
    Transform& GetTransform() const;
    // The owning scene object's name.
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void Enabled(bool value);
    // Enabled, on an object active in the hierarchy, and past Awake.
    bool IsActiveAndEnabled() const { return live_; }
    // This component's execution order (the class's ExecutionOrder constant, else 0).
    int Order() const { return executionOrder_; }

    // Runs the routine until its first wait, then from the main loop. Stopped when this
    // component's object is deactivated or the component is destroyed. Refused with an error
    // (empty handle) while the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The per-frame hooks. A class that leaves one alone is dropped from that hook's pass after
    // its first call (the default body marks it), so thousands of interface components cost the
    // frame nothing; an override must therefore not call these base versions.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnAnimatorIK(int layerIndex) { (void)layerIndex; }

private:
    friend class Application;
    friend class SceneObject;
    friend class ComponentHooks;

    SceneObject* owner_ = nullptr;
    int executionOrder_ = 0;
    uint64_t sequence_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool listed_ = false;
    bool awakeQueued_ = false;
    // Per-frame hooks this component's class leaves empty, learnt on their first call.
    static constexpr uint8_t IdleFixedUpdate = 1;
    static constexpr uint8_t IdleUpdate = 2;
    static constexpr uint8_t IdleLateUpdate = 4;
    uint8_t idleHooks_ = 0;
};

// The engine's door to the protected hooks, for systems outside the core (physics dispatches
// OnTriggerEnter, the animator OnAnimatorIK).
class ComponentHooks {
public:
    static void TriggerEnter(Component& component, Collider& other) {
        component.OnTriggerEnter(other);
    }
    static void CollisionEnter(Component& component, const Collision& collision) {
        component.OnCollisionEnter(collision);
    }
    static void AnimatorIK(Component& component, int layerIndex) {
        component.OnAnimatorIK(layerIndex);
    }
    static void Awake(Component& c) { c.Awake(); }
    static void OnEnable(Component& c) { c.OnEnable(); }
    static void Start(Component& c) { c.Start(); }
    static void FixedUpdate(Component& c) { c.FixedUpdate(); }
    static void Update(Component& c) { c.Update(); }
    static void LateUpdate(Component& c) { c.LateUpdate(); }
    static void OnDisable(Component& c) { c.OnDisable(); }
    static void OnDestroy(Component& c) { c.OnDestroy(); }
    static void OnApplicationQuit(Component& c) { c.OnApplicationQuit(); }
    static void OnApplicationFocus(Component& c, bool focus) { c.OnApplicationFocus(focus); }
};

}  // namespace Engine
