#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace Engine {

// Runs the timed routines of one Application. Routines belong to an owner object (usually the
// component that started them) or to nobody; the owner's deactivation or destruction stops them.
// Resuming a waiting routine does not allocate.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait. Returns an empty handle if it ended there.
    RoutineHandle Start(Routine routine, ObjectId owner = {});
    // Stops the routine; a routine stopping itself ends at its next wait.
    void Stop(RoutineHandle handle);
    void StopAllOwnedBy(ObjectId owner);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const;

    // Main-loop passes. `frame` is the current frame count; times are in seconds.
    void ResumeFrame(uint64_t frame, double gameTime, double unscaledTime);
    void ResumeFixedUpdate();
    void ResumeEndOfFrame();

    // Book-keeping of one started routine; internal to the scheduler and its awaitables.
    struct Entry {
        uint64_t id = 0;
        ObjectId owner{};
        Routine::Handle root{};
        Routine::Handle leaf{};  // innermost nested routine, the one to resume
        RoutineWait wait = RoutineWait::None;
        double resumeAt = 0.0;
        uint64_t suspendedFrame = 0;
        uint64_t awaited = 0;
        std::function<bool()> predicate;
        bool stopped = false;
        bool running = false;
    };

private:
    void Resume(Entry& entry);
    void Release(Entry& entry);
    void Compact();
    Entry* Find(uint64_t id);
    const Entry* Find(uint64_t id) const;

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> spare_;
    uint64_t nextId_ = 1;
    uint64_t frame_ = 0;
    int passDepth_ = 0;
    bool needsCompact_ = false;
};

}  // namespace Engine
