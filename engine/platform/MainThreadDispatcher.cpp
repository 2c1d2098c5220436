#include "engine/platform/MainThreadDispatcher.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Engine {

void MainThreadDispatcher::Post(std::function<void()> callback) {
    Pending pending;
    pending.callback = std::move(callback);
    Enqueue(std::move(pending));
}

void MainThreadDispatcher::Post(std::weak_ptr<const void> owner, std::function<void()> callback) {
    Pending pending;
    pending.guarded = true;
    pending.owner = std::move(owner);
    pending.callback = std::move(callback);
    Enqueue(std::move(pending));
}

void MainThreadDispatcher::Enqueue(Pending pending) {
    if (!pending.callback) {
        return;
    }
    Application* app = Application::CurrentOrNull();
    if (app == nullptr) {
        Log::Warning("[Platform] A callback was posted with no running application; dropped");
        return;
    }
    MainThreadDispatcher& dispatcher = app->GetSystem<MainThreadDispatcher>();
    pending.frame = app->TimeValues().frameCount;
    if (dispatcher.pending_.capacity() == 0) {
        dispatcher.pending_.reserve(16);
        dispatcher.delivering_.reserve(16);
    }
    dispatcher.pending_.push_back(std::move(pending));
}

void MainThreadDispatcher::Input() {
    if (pending_.empty()) {
        return;
    }
    const uint64_t frame = Application::Current().TimeValues().frameCount;
    // Split off what is due; callbacks posted earlier in this very frame (a scene load runs
    // before the Input stage) stay for the next one, so nothing is answered in its own frame.
    size_t kept = 0;
    for (size_t i = 0; i < pending_.size(); ++i) {
        if (pending_[i].frame < frame) {
            delivering_.push_back(std::move(pending_[i]));
        } else {
            if (kept != i) {
                pending_[kept] = std::move(pending_[i]);
            }
            ++kept;
        }
    }
    pending_.resize(kept);
    // Index, not iterators: a callback may post (into pending_) but never into delivering_.
    for (size_t i = 0; i < delivering_.size(); ++i) {
        Pending& due = delivering_[i];
        if (due.guarded && due.owner.expired()) {
            continue;
        }
        due.callback();
    }
    delivering_.clear();
}

void MainThreadDispatcher::Shutdown() {
    pending_.clear();
}

}  // namespace Engine
