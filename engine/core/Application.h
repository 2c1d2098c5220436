#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/AssetRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/core/SceneManager.h"
#include "engine/routine/RoutineScheduler.h"

namespace Engine {

class Component;
class SceneObject;

// Settings of an Application; every field has a default.
struct ApplicationSettings {
    // Real time source; default: a ManualClock stepping 1/60 s per frame.
    std::unique_ptr<IClock> clock;
    float fixedDeltaTime = 0.02f;
    // Longest frame the game clocks accept (seconds); longer frames are cut to it.
    float maximumDeltaTime = 1.0f / 3.0f;
    // Most fixed steps one frame runs, so a slow frame cannot snowball.
    int maximumFixedStepsPerFrame = 64;
    // Seed of the engine's random source.
    uint64_t randomSeed = 0;
};

// The running engine: clocks, scenes, objects, routines and systems, and the main loop that
// drives them. Exactly one exists at a time (Current()); tests make a fresh one per test, and its
// destruction destroys every object it still holds and resets process-wide static state.
class Application {
public:
    explicit Application(ApplicationSettings settings = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& Current();
    static Application* CurrentOrNull();

    // Functions run once per Application by Boot(), before the first scene is loaded, in the
    // order they were registered (process-wide list).
    static void RegisterBeforeSceneLoad(std::function<void()> hook);
    // Functions run when an Application is destroyed, after its objects, to reset static state
    // that refers to them (singleton registrations, caches).
    static void RegisterStaticReset(std::function<void()> reset);

    // Runs the before-scene-load hooks. Called once, before the first LoadScene.
    void Boot();

    // Runs one frame.
    void Frame();
    void RunFrames(int count);
    // Runs frames until `seconds` of clock time have passed (at least one frame).
    void RunFor(double seconds);

    // Tells every component OnApplicationQuit; afterwards IsQuitting() is true. Frames may still
    // run (the window closes after the current one).
    void Quit();
    bool IsQuitting() const { return quitting_; }
    Event<>& OnQuit() { return onQuit_; }
    void Focus(bool hasFocus);

    IClock& Clock() { return *clock_; }
    SceneManager& Scenes() { return scenes_; }
    RoutineScheduler& Routines() { return routines_; }
    AssetRegistry& Assets() { return assets_; }

    // The system of type T, created on first request.
    template <class T>
    T& GetSystem() {
        auto it = systems_.find(std::type_index(typeid(T)));
        if (it != systems_.end()) {
            return static_cast<T&>(*it->second);
        }
        auto system = std::make_unique<T>();
        T& ref = *system;
        AddSystem(std::type_index(typeid(T)), std::move(system));
        return ref;
    }
    template <class T>
    T* FindSystem() {
        auto it = systems_.find(std::type_index(typeid(T)));
        return it != systems_.end() ? static_cast<T*>(it->second.get()) : nullptr;
    }

    // Clock state, read through Engine::Time.
    struct TimeState {
        double gameTime = 0.0;
        float deltaTime = 0.0f;
        double unscaledTime = 0.0;
        float unscaledDeltaTime = 0.0f;
        double realtimeSinceStartup = 0.0;
        float timeScale = 1.0f;
        float fixedDeltaTime = 0.02f;
        double fixedTime = 0.0;
        double fixedAccumulator = 0.0;
        bool inFixedTimeStep = false;
        uint64_t frameCount = 0;
        float maximumDeltaTime = 1.0f / 3.0f;
        // Frames per second the game asks for; -1: the platform's default.
        int targetFrameRate = -1;
    };
    TimeState& TimeValues() { return time_; }
    const TimeState& TimeValues() const { return time_; }

    // --- Object lifecycle, called by SceneObject, Component and the free functions in
    // Objects.h; not for game code. ---
    void ScheduleDestroy(Object& object);
    void DestroyNow(Object& object);
    void SyncComponent(Component& component);
    // While a build is open (scene load, template instantiation), components are created without
    // running Awake/OnEnable; closing the outermost build runs them in creation order, so a
    // component's Awake sees the whole hierarchy it was built in.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    bool IsBuilding() const { return buildDepth_ > 0; }
    // True while Frame() runs.
    bool IsInFrame() const { return inFrame_; }
    // Every component ever enabled and not yet destroyed, in execution order.
    const std::vector<Component*>& ComponentsInOrder() const { return components_; }
    // Grows each time components join ComponentsInOrder(), so a walk looking for a kind of
    // component can be skipped while nothing new arrived.
    uint64_t ComponentsJoined() const { return componentsJoined_; }
    void ForgetComponent(Component& component);

private:
    void AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system);
    void InsertInOrder(EngineSystem* system);
    template <class F>
    void ForEachSystem(F&& call);
    void BeginFrameClock();
    void RunFixedSteps();
    void RunStarts();
    template <class F>
    // `call` on every live, started component whose class does not leave `hook` (a
    // Component::Idle* bit) empty.
    void ForEachLiveComponent(uint8_t hook, F&& call);
    void MergeNewComponents();
    // The components whose class may do something in `hook`'s pass, in execution order; rebuilt
    // from components_ when that changes, so a pass skips the thousands that never do.
    std::vector<Component*>& HookList(uint8_t hook);
    std::vector<ObjectId> LiveComponentIds() const;
    void FlushDestroyQueue();
    void DestroyHierarchy(SceneObject& object);
    // Destruction in two steps, so a hierarchy is disabled whole before its first OnDestroy.
    void RetireComponent(Component& component);
    void RunDestroyHook(Component& component);

    std::unique_ptr<IClock> clock_;
    double lastClock_ = 0.0;
    double clockOrigin_ = 0.0;
    int maximumFixedSteps_ = 64;
    TimeState time_;
    AssetRegistry assets_;
    SceneManager scenes_;
    RoutineScheduler routines_;

    std::unordered_map<std::type_index, std::unique_ptr<EngineSystem>> systems_;
    std::vector<EngineSystem*> systemOrder_;
    std::vector<EngineSystem*> pendingSystems_;
    int stageDepth_ = 0;

    // Components in execution order; null holes appear when one is destroyed mid-pass.
    std::vector<Component*> components_;
    uint64_t componentsJoined_ = 0;
    bool hasHoles_ = false;
    // One list per Component::Idle* bit (fixed update, update, late update).
    std::vector<Component*> hookLists_[3];
    bool hookListsStale_ = true;
    // Ids, not pointers: a component may be destroyed before the list is processed.
    std::vector<ObjectId> newComponents_;
    std::vector<ObjectId> pendingStart_;
    std::vector<ObjectId> pendingAwake_;
    std::vector<ObjectId> destroyQueue_;
    std::vector<ObjectId> destroyScratch_;
    int iterating_ = 0;
    int buildDepth_ = 0;
    uint64_t nextComponentSequence_ = 1;
    bool quitting_ = false;
    bool booted_ = false;
    bool inFrame_ = false;
    Event<> onQuit_;

    friend class Component;
    friend class SceneObject;
};

}  // namespace Engine
