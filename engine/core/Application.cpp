/*
 * Runs the engine's main loop and carries its objects from Awake to removal from the registry.
 * Frame reads the clock, runs the fixed steps the accumulated time allows, then starts, updates,
 * system stages and rendering, and destroys queued objects near its end. SyncComponent settles
 * whether a component is live and queues its id for the ordered list and for Start. Because hooks
 * may create and destroy objects in the middle of a pass, newcomers wait for MergeNewComponents,
 * removed components leave null holes, and queued ids are resolved again before use.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <bit>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"

namespace Engine {

namespace {

Application* g_current = nullptr;

// The list is built on first use, so static initialisers elsewhere may register before this
// translation unit's own statics exist. It is not cleared between Applications, so each new one
// that boots runs the same hooks again.
std::vector<std::function<void()>>& BeforeSceneLoadHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

std::vector<std::function<void()>>& StaticResets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

// A strict comparison, as std::upper_bound needs. With orders -5, 0, 0, 10 in the list, a new
// component of order 0 goes in at index 3, behind its equals.
bool RunsBefore(const Component* a, const Component* b) {
    return a->Order() < b->Order();
}

}  // namespace

Application::Application(ApplicationSettings settings) : clock_(std::move(settings.clock)) {
    ENGINE_ASSERT(g_current == nullptr, "only one Application may exist at a time");
    g_current = this;
    if (!clock_) {
        clock_ = std::make_unique<ManualClock>();
    }
    // A step of 0 would never use up the accumulator in RunFixedSteps, so the length has a floor
    // of 0.0001 s.
    time_.fixedDeltaTime = std::max(0.0001f, settings.fixedDeltaTime);
    time_.maximumDeltaTime = settings.maximumDeltaTime;
    maximumFixedSteps_ = std::max(1, settings.maximumFixedStepsPerFrame);
    // Both marks start at the same reading, so the first frame's elapsed time counts from
    // construction.
    clockOrigin_ = clock_->Now();
    lastClock_ = clockOrigin_;
    // One seed replays a whole run: every random draw of the engine and the game comes from here.
    Random::InitState(settings.randomSeed);
}

Application::~Application() {
    // Everything still alive is destroyed the way the end of a frame would, scene by scene.
    ForEachSystem([&](EngineSystem& system) { system.Shutdown(); });
    inFrame_ = false;
    // Systems have had Shutdown by now but still exist, so components disabled or destroyed here
    // can still reach them. The loop ends because each unload takes its scene off the list.
    while (!scenes_.LoadedScenes().empty()) {
        scenes_.UnloadScene(*scenes_.LoadedScenes().front());
    }
    // Walked from a local vector, since destroying a root may change the scene's own list.
    std::vector<SceneObject*> persistentRoots = scenes_.DontDestroyOnLoadScene().RootObjects();
    for (SceneObject* root : persistentRoots) {
        DestroyNow(*root);
    }
    routines_.StopAll();
    // The order list holds raw pointers into systems_, so it is emptied before the owners go.
    systemOrder_.clear();
    systems_.clear();
    // By index: a reset may register another one (a static first used while resetting), which
    // grows the list under the loop.
    std::vector<std::function<void()>>& resets = StaticResets();
    for (size_t i = 0; i < resets.size(); ++i) {
        // Copied out: the call may grow the list and move its elements.
        const std::function<void()> reset = resets[i];
        reset();
    }
    // Cleared last, so that destroy hooks and static resets can still call Current().
    g_current = nullptr;
}

Application& Application::Current() {
    ENGINE_ASSERT(g_current != nullptr, "no Application is running");
    return *g_current;
}

Application* Application::CurrentOrNull() {
    return g_current;
}

void Application::RegisterBeforeSceneLoad(std::function<void()> hook) {
    BeforeSceneLoadHooks().push_back(std::move(hook));
}

void Application::RegisterStaticReset(std::function<void()> reset) {
    StaticResets().push_back(std::move(reset));
}

void Application::Boot() {
    if (booted_) {
        return;
    }
    // Set before the hooks run, so a hook that calls Boot again returns at once.
    booted_ = true;
    // Hooks may register further hooks; index so that those run too.
    auto& hooks = BeforeSceneLoadHooks();
    for (size_t i = 0; i < hooks.size(); ++i) {
        // Copied, because a hook that registers another may make the vector move its elements
        // while this one is running.
        auto hook = hooks[i];
        hook();
    }
}

void Application::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
    EngineSystem* raw = system.get();
    systems_.emplace(type, std::move(system));
    // Inserting now would invalidate the walk over systemOrder_ that is in progress further up the
    // call stack.
    if (stageDepth_ > 0) {
        // A system created from inside a stage joins the loop at the next stage.
        pendingSystems_.push_back(raw);
        return;
    }
    InsertInOrder(raw);
}

template <class F>
void Application::ForEachSystem(F&& call) {
    // Stages can nest when a system triggers another one, so depth is counted and only the
    // outermost call inserts the waiting systems.
    ++stageDepth_;
    for (EngineSystem* system : systemOrder_) {
        call(*system);
    }
    if (--stageDepth_ == 0 && !pendingSystems_.empty()) {
        for (EngineSystem* system : pendingSystems_) {
            InsertInOrder(system);
        }
        pendingSystems_.clear();
    }
}

void Application::InsertInOrder(EngineSystem* raw) {
    // Systems of equal stage order keep the order they were added in, as upper_bound places the
    // new one after them.
    auto position = std::upper_bound(systemOrder_.begin(), systemOrder_.end(), raw,
                                     [](const EngineSystem* a, const EngineSystem* b) {
                                         return a->StageOrder() < b->StageOrder();
                                     });
    systemOrder_.insert(position, raw);
}

void Application::BeginFrameClock() {
    clock_->BeginFrame();
    const double now = clock_->Now();
    // A clock that steps backwards gives an elapsed time of 0 rather than a negative one.
    const double elapsed = std::max(0.0, now - lastClock_);
    lastClock_ = now;
    // With 0.5 s elapsed, a maximum of 0.1 and a time scale of 0.5, unscaledDeltaTime is 0.1 and
    // deltaTime 0.05, while realtimeSinceStartup still moves by the full 0.5.
    const float capped =
        static_cast<float>(std::min(elapsed, static_cast<double>(time_.maximumDeltaTime)));
    time_.frameCount += 1;
    time_.realtimeSinceStartup = now - clockOrigin_;
    time_.unscaledDeltaTime = capped;
    time_.unscaledTime += static_cast<double>(capped);
    time_.deltaTime = capped * time_.timeScale;
    time_.gameTime += static_cast<double>(time_.deltaTime);
    time_.fixedAccumulator += static_cast<double>(time_.deltaTime);
}

namespace {

// The list of a Component::Idle* bit (1, 2, 4).
size_t HookSlot(uint8_t hook) {
    return static_cast<size_t>(std::countr_zero(hook));
}

}  // namespace

std::vector<Component*>& Application::HookList(uint8_t hook) {
    // A nested pass gets the old list, as rebuilding would pull it from under the outer pass.
    if (hookListsStale_ && iterating_ == 0) {
        for (const uint8_t bit :
             {Component::IdleFixedUpdate, Component::IdleUpdate, Component::IdleLateUpdate}) {
            std::vector<Component*>& list = hookLists_[HookSlot(bit)];
            list.clear();
            for (Component* component : components_) {
                // Only the idle bit filters here. Live and started are tested at call time, so
                // enabling or disabling a component needs no rebuild.
                if (component != nullptr && (component->idleHooks_ & bit) == 0) {
                    list.push_back(component);
                }
            }
        }
        hookListsStale_ = false;
    }
    return hookLists_[HookSlot(hook)];
}

template <class F>
void Application::ForEachLiveComponent(uint8_t hook, F&& call) {
    std::vector<Component*>& list = HookList(hook);
    // While this is above 0, HookList does not rebuild, MergeNewComponents returns at once and
    // ForgetComponent leaves holes instead of erasing.
    ++iterating_;
    // New components wait in newComponents_, so the size is stable during the pass; one
    // destroyed during it leaves a null hole.
    const size_t count = list.size();
    bool learnt = false;
    for (size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (component == nullptr || (component->idleHooks_ & hook) != 0) {
            continue;
        }
        if (component->live_ && component->started_ && !component->IsPendingDestroy()) {
            // The call may destroy the component, so its slot is read again afterwards instead of
            // the old pointer.
            call(*component);
            // A class that leaves the hook empty has just said so: drop it at the next rebuild.
            learnt = learnt || (list[i] != nullptr && (list[i]->idleHooks_ & hook) != 0);
        }
    }
    --iterating_;
    if (learnt) {
        hookListsStale_ = true;
    }
}

void Application::Frame() {
    inFrame_ = true;
    BeginFrameClock();
    scenes_.RunPendingOperations();
    ForEachSystem([&](EngineSystem& system) { system.Input(); });
    RunFixedSteps();

    // Merging comes before the starts, so a component created inside a Start is started in the
    // same walk but misses this frame's Update; the merge ahead of LateUpdate lets it take part
    // there.
    MergeNewComponents();
    RunStarts();
    ForEachLiveComponent(Component::IdleUpdate, [](Component& c) { c.Update(); });
    routines_.ResumeFrame(time_.frameCount, time_.gameTime, time_.unscaledTime);
    ForEachSystem([&](EngineSystem& system) { system.Tweens(); });
    ForEachSystem([&](EngineSystem& system) { system.Animation(); });
    MergeNewComponents();
    ForEachLiveComponent(Component::IdleLateUpdate, [](Component& c) { c.LateUpdate(); });
    ForEachSystem([&](EngineSystem& system) { system.CameraBlend(); });
    ForEachSystem([&](EngineSystem& system) { system.Render(); });

    routines_.ResumeEndOfFrame();
    ForEachSystem([&](EngineSystem& system) { system.EndOfFrame(); });
    // Objects scheduled for destruction during the frame stay in memory until here, after
    // rendering and the end-of-frame routines.
    FlushDestroyQueue();
    MergeNewComponents();
    inFrame_ = false;
}

void Application::RunFixedSteps() {
    int steps = 0;
    // With a step of 0.25 and 0.6 accumulated, two steps run and 0.1 carries over to the next
    // frame. The small tolerance lets a sum that rounding left a hair short still count as a full
    // step.
    while (time_.fixedAccumulator + 1e-9 >= static_cast<double>(time_.fixedDeltaTime)) {
        // With a limit of 3, a step of 0.25 and 1.0 accumulated, three steps run and the last 0.25
        // is thrown away.
        if (steps == maximumFixedSteps_) {
            // Behind by more than the loop may catch up with: drop the backlog.
            time_.fixedAccumulator = 0.0;
            break;
        }
        ++steps;
        // Kept in a local so that the accumulator, fixedTime and Physics use the same length even
        // if a FixedUpdate changes fixedDeltaTime.
        const float step = time_.fixedDeltaTime;
        time_.fixedAccumulator -= static_cast<double>(step);
        time_.fixedTime += static_cast<double>(step);
        time_.inFixedTimeStep = true;
        MergeNewComponents();
        RunStarts();
        ForEachLiveComponent(Component::IdleFixedUpdate, [](Component& c) { c.FixedUpdate(); });
        ForEachSystem([&](EngineSystem& system) { system.Physics(step); });
        routines_.ResumeFixedUpdate();
        time_.inFixedTimeStep = false;
    }
    // The tolerance can let a step take slightly more than was there.
    if (time_.fixedAccumulator < 0.0) {
        time_.fixedAccumulator = 0.0;
    }
}

void Application::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        Frame();
    }
}

void Application::RunFor(double seconds) {
    // Measured on the clock itself, so time scale and the delta cap do not change how long this
    // runs. At least one frame runs, even for 0 seconds.
    const double end = clock_->Now() + seconds;
    do {
        Frame();
    } while (clock_->Now() + 1e-9 < end);
}

void Application::RunStarts() {
    // Start may create components that need starting too: walk by index as the list grows.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        auto* component =
            static_cast<Component*>(ObjectRegistry::Instance().Resolve(pendingStart_[i]));
        // An id can be queued twice when a component is disabled and enabled again before its
        // Start; started_ makes the second entry a no-op. One that is not live is dropped here and
        // queued again by SyncComponent when it next becomes live.
        if (component == nullptr || component->started_ || !component->live_ ||
            component->IsPendingDestroy()) {
            continue;
        }
        component->started_ = true;
        component->Start();
    }
    pendingStart_.clear();
}

void Application::MergeNewComponents() {
    if (iterating_ > 0) {
        return;
    }
    // Holes must go before the insertion below, because RunsBefore dereferences every element it
    // compares.
    if (hasHoles_) {
        std::erase(components_, nullptr);
        hasHoles_ = false;
        hookListsStale_ = true;
    }
    if (!newComponents_.empty()) {
        // Counts merges that had newcomers, not the components themselves.
        ++componentsJoined_;
        hookListsStale_ = true;
    }
    for (ObjectId id : newComponents_) {
        auto* component = static_cast<Component*>(ObjectRegistry::Instance().Resolve(id));
        if (component == nullptr) {
            continue;
        }
        // After every component of the same order: creation order within an order.
        auto position =
            std::upper_bound(components_.begin(), components_.end(), component, RunsBefore);
        components_.insert(position, component);
    }
    newComponents_.clear();
}

void Application::ForgetComponent(Component& component) {
    if (!component.listed_) {
        return;
    }
    component.listed_ = false;
    auto it = std::find(components_.begin(), components_.end(), &component);
    if (it == components_.end()) {
        return;  // still waiting in newComponents_, which resolves ids
    }
    // The hook lists may hold it (a pass may be walking one): a hole until the next rebuild.
    for (std::vector<Component*>& list : hookLists_) {
        if (auto entry = std::find(list.begin(), list.end(), &component); entry != list.end()) {
            *entry = nullptr;
        }
    }
    hookListsStale_ = true;
    // Erasing would shift the list during a pass; the hole is swept out by the next
    // MergeNewComponents.
    if (iterating_ > 0) {
        *it = nullptr;
        hasHoles_ = true;
    } else {
        components_.erase(it);
    }
}

// Brings live_ into line with the owner's active state, the enabled flag and pending destruction,
// calling Awake, OnEnable or OnDisable as needed. When nothing has changed it calls no hook, so it
// may be run repeatedly.
void Application::SyncComponent(Component& component) {
    if (component.destroying_) {
        return;
    }
    bool active = component.owner_->ActiveInHierarchy();
    // Awake depends on the owner being active, not on the component being enabled, and runs once.
    // During a build it is put off until EndBuild, so it can see the finished hierarchy.
    if (active && !component.awoken_) {
        if (buildDepth_ > 0) {
            if (!component.awakeQueued_) {
                component.awakeQueued_ = true;
                pendingAwake_.push_back(component.Id());
            }
            return;
        }
        component.awoken_ = true;
        component.Awake();
        if (component.destroying_) {
            return;
        }
        // Read again, because Awake may have deactivated the owner.
        active = component.owner_->ActiveInHierarchy();
    }
    const bool desired =
        active && component.enabled_ && component.awoken_ && !component.IsPendingDestroy();
    if (desired && !component.live_) {
        component.live_ = true;
        // listed_ survives a disable, so enabling again does not add a second entry to the ordered
        // list.
        if (!component.listed_) {
            component.listed_ = true;
            newComponents_.push_back(component.Id());
        }
        if (!component.started_) {
            pendingStart_.push_back(component.Id());
        }
        component.OnEnable();
    } else if (!desired && component.live_) {
        component.live_ = false;
        component.OnDisable();
    }
    // Disabling only the component leaves its routines running; an inactive owner stops them.
    if (!active) {
        routines_.StopAllOwnedBy(component.Id());
    }
}

void Application::EndBuild() {
    ENGINE_ASSERT(buildDepth_ > 0, "EndBuild without BeginBuild");
    // Builds nest, and only the outermost end wakes the queued components.
    if (--buildDepth_ > 0) {
        return;
    }
    for (size_t i = 0; i < pendingAwake_.size(); ++i) {
        auto* component =
            static_cast<Component*>(ObjectRegistry::Instance().Resolve(pendingAwake_[i]));
        if (component == nullptr) {
            continue;
        }
        // Cleared first, so a component whose owner is still inactive can be queued again by a
        // later build.
        component->awakeQueued_ = false;
        SyncComponent(*component);
    }
    pendingAwake_.clear();
}

void Application::ScheduleDestroy(Object& object) {
    if (object.pendingDestroy_) {
        return;
    }
    if (auto* sceneObject = dynamic_cast<SceneObject*>(&object); sceneObject != nullptr) {
        // The whole subtree counts as gone from now on for lookups and Ref::IsAlive.
        sceneObject->VisitHierarchy(true, [](const SceneObject& node) {
            const_cast<SceneObject&>(node).pendingDestroy_ = true;
            for (Component* component : node.Components()) {
                component->pendingDestroy_ = true;
            }
            return true;
        });
    } else {
        object.pendingDestroy_ = true;
    }
    // Only the object itself is queued; for a scene object, DestroyHierarchy takes the subtree
    // along.
    destroyQueue_.push_back(object.Id());
}

void Application::FlushDestroyQueue() {
    // Destruction hooks may destroy more objects: drain until nothing is left.
    while (!destroyQueue_.empty()) {
        // Swapped out so that hooks append to an empty queue and not to the list being walked; the
        // outer loop then picks those up.
        destroyScratch_.swap(destroyQueue_);
        for (ObjectId id : destroyScratch_) {
            if (Object* object = ObjectRegistry::Instance().Resolve(id); object != nullptr) {
                DestroyNow(*object);
            }
        }
        destroyScratch_.clear();
    }
}

void Application::DestroyNow(Object& object) {
    if (object.destroying_) {
        return;
    }
    if (auto* sceneObject = dynamic_cast<SceneObject*>(&object); sceneObject != nullptr) {
        DestroyHierarchy(*sceneObject);
        return;
    }
    auto& component = static_cast<Component&>(object);
    RetireComponent(component);
    RunDestroyHook(component);
    component.owner_->DetachComponent(component);
    ForgetComponent(component);
    // Comes last because the steps before still use the component. From here its id resolves to
    // null, which is how leftover queue entries are skipped.
    ObjectRegistry::Instance().Remove(component.Id());
}

void Application::RetireComponent(Component& component) {
    // Set before OnDisable, so that a SyncComponent call from inside the hook cannot make the
    // component live again.
    component.pendingDestroy_ = true;
    if (component.live_) {
        component.live_ = false;
        component.OnDisable();
    }
    routines_.StopAllOwnedBy(component.Id());
}

void Application::RunDestroyHook(Component& component) {
    // Set before the hook, so a nested DestroyNow or SyncComponent on this component returns at
    // once. A component that was never awoken gets no OnDestroy.
    component.destroying_ = true;
    if (component.awoken_) {
        component.OnDestroy();
    }
    // OnDestroy may have started routines of its own.
    routines_.StopAllOwnedBy(component.Id());
}

void Application::DestroyHierarchy(SceneObject& root) {
    // Ids, not pointers: hooks may destroy parts of the subtree themselves.
    std::vector<ObjectId> nodes;
    root.VisitHierarchy(true, [&](const SceneObject& node) {
        nodes.push_back(node.Id());
        return true;
    });
    auto resolve = [](ObjectId id) {
        return static_cast<SceneObject*>(ObjectRegistry::Instance().Resolve(id));
    };
    auto forEachComponent = [&](auto&& call) {
        for (ObjectId id : nodes) {
            if (SceneObject* node = resolve(id); node != nullptr) {
                // Indexed with the size read each time, since a hook may add or remove components
                // on the node.
                for (size_t i = 0; i < node->components_.size(); ++i) {
                    call(*node->components_[i]);
                }
            }
        }
    };
    // The whole subtree is marked before any hook runs, so a hook that destroys one of these nodes
    // directly has no effect and the passes below handle it.
    for (ObjectId id : nodes) {
        if (SceneObject* node = resolve(id); node != nullptr) {
            node->destroying_ = true;
            node->pendingDestroy_ = true;
        }
    }
    // Every component of the subtree is disabled before any of them is destroyed.
    forEachComponent([this](Component& component) { RetireComponent(component); });
    forEachComponent([this](Component& component) { RunDestroyHook(component); });
    if (SceneObject* top = resolve(root.Id()); top != nullptr) {
        top->transform_.DetachFromParent();
    }
    // Children before parents, components before their object.
    for (size_t i = nodes.size(); i-- > 0;) {
        SceneObject* node = resolve(nodes[i]);
        if (node == nullptr) {
            continue;
        }
        for (Component* component : node->components_) {
            ForgetComponent(*component);
            ObjectRegistry::Instance().Remove(component->Id());
        }
        node->components_.clear();
        // The reverse walk has already removed the children, so these pointers must not be
        // followed any more.
        node->transform_.children_.clear();
        ObjectRegistry::Instance().Remove(node->Id());
    }
}

std::vector<ObjectId> Application::LiveComponentIds() const {
    // Ids, so that a hook destroying objects cannot leave the walk with a dangling pointer; the
    // components not yet merged into the ordered list count too.
    std::vector<ObjectId> live;
    for (const Component* component : components_) {
        if (component != nullptr && component->live_) {
            live.push_back(component->Id());
        }
    }
    // Newcomers are added without a live check, so callers test live_ after resolving the id.
    live.insert(live.end(), newComponents_.begin(), newComponents_.end());
    return live;
}

void Application::Quit() {
    if (quitting_) {
        return;
    }
    // Set first, so an OnApplicationQuit that calls Quit again does not notify everyone twice.
    quitting_ = true;
    for (ObjectId id : LiveComponentIds()) {
        if (auto* component = static_cast<Component*>(ObjectRegistry::Instance().Resolve(id));
            component != nullptr && component->live_) {
            component->OnApplicationQuit();
        }
    }
    onQuit_.Invoke();
}

void Application::Focus(bool hasFocus) {
    for (ObjectId id : LiveComponentIds()) {
        // Resolved one by one, as an earlier handler may have destroyed or disabled this
        // component.
        if (auto* component = static_cast<Component*>(ObjectRegistry::Instance().Resolve(id));
            component != nullptr && component->live_) {
            component->OnApplicationFocus(hasFocus);
        }
    }
}

}  // namespace Engine
