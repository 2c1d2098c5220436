#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace Engine {

// Delivers the answers of the platform services (remote configuration arrived, review flow
// done...) on the main thread, at the start of a later frame: never inside the call that asked
// for them, so a caller can always finish setting itself up before its callback runs.
//
// A callback posted during frame N, or between frame N and frame N+1, runs in the Input stage of
// frame N+1 (right after the InputSystem), in posting order. A callback posted while callbacks
// are being delivered waits for the next frame. Pending callbacks are dropped when the
// Application is destroyed. Created on the running Application by the first Post.
// Main thread only; delivering an empty queue costs nothing and allocates nothing.
class MainThreadDispatcher final : public EngineSystem {
public:
    // After the InputSystem (-1000), so callbacks see this frame's input.
    int StageOrder() const override { return -900; }

    void Input() override;
    void Shutdown() override;

    // Queues `callback` on the running Application. Without one there is no later frame: the
    // callback is dropped with a warning.
    static void Post(std::function<void()> callback);
    // Same, but the callback is skipped when `owner` has expired by delivery time: services
    // post work on themselves this way, so replacing a service never runs a callback on a
    // destroyed one.
    static void Post(std::weak_ptr<const void> owner, std::function<void()> callback);

    size_t PendingCount() const { return pending_.size(); }

private:
    struct Pending {
        uint64_t frame = 0;
        bool guarded = false;
        std::weak_ptr<const void> owner;
        std::function<void()> callback;
    };

    static void Enqueue(Pending pending);

    std::vector<Pending> pending_;
    std::vector<Pending> delivering_;
};

}  // namespace Engine
