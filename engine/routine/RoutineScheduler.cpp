/*
 * Drives coroutines through their waits: Start lists one in entries_ and runs it to its first
 * wait, and the three resume passes continue those whose wait is over. While a routine runs,
 * g_current points to its Entry, where the Detail functions record the next wait, the leaf to
 * resume or a stop request. Release destroys a finished or stopped routine and sets its id to 0,
 * which marks the entry as free. Passes walk entries_ by index, so passDepth_ holds Compact back
 * until the outermost pass ends.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {
// Routines resume one at a time on the main thread; this is the one resuming now.
struct CurrentRoutine {
    void* entry = nullptr;
};
CurrentRoutine g_current;

// Time comparisons allow for the rounding of summed frame steps (60 × 1/60 ≠ 1 exactly).
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Routine routine, ObjectId owner) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    std::unique_ptr<Entry> entry;
    if (!spare_.empty()) {
        entry = std::move(spare_.back());
        spare_.pop_back();
        *entry = Entry{};
    } else {
        entry = std::make_unique<Entry>();
    }
    entry->id = nextId_++;
    entry->owner = owner;
    entry->root = handle;
    entry->leaf = handle;
    Entry& ref = *entry;
    // Listed before the first resume, so the routine can already be found and stopped while it
    // runs.
    entries_.push_back(std::move(entry));
    // Copied first because Resume may release the entry, which zeroes its id and hands it to
    // spare_ for reuse.
    const uint64_t id = ref.id;
    Resume(ref);
    return IsRunning(RoutineHandle{id}) ? RoutineHandle{id} : RoutineHandle{};
}

void RoutineScheduler::Resume(Entry& entry) {
    // Routines nest when one starts another: the inner Resume must give g_current back to the
    // outer routine.
    void* previous = g_current.entry;
    g_current.entry = &entry;
    entry.running = true;
    // An awaitable the scheduler does not know leaves the routine to resume next frame.
    entry.wait = RoutineWait::NextFrame;
    // ResumeFrame compares this with its own frame: a routine that suspends in frame 10 is skipped
    // by the pass for frame 10 and looked at again in frame 11.
    entry.suspendedFrame = Time::FrameCount();
    entry.predicate = nullptr;
    entry.leaf.resume();
    entry.running = false;
    g_current.entry = previous;
    // The root decides the end, since a finished leaf may only be a nested routine.
    if (entry.stopped || entry.root.done()) {
        Release(entry);
    }
}

void RoutineScheduler::Release(Entry& entry) {
    // A coroutine must not be destroyed while it executes, so only the flag is set and Resume
    // calls Release again afterwards.
    if (entry.running) {
        entry.stopped = true;  // released once it reaches its next wait
        return;
    }
    if (entry.root) {
        // Cleared before the destroy so that a Stop on the same handle from a destructor finds
        // nothing.
        Routine::Handle root = entry.root;
        entry.root = {};
        entry.leaf = {};
        entry.id = 0;
        entry.predicate = nullptr;
        // Destroying the frame runs the destructors of its locals, which may start or stop
        // routines; the entry is already out of the running set.
        root.destroy();
    }
    entry.id = 0;
    needsCompact_ = true;
    if (passDepth_ == 0) {
        Compact();
    }
}

void RoutineScheduler::Compact() {
    if (passDepth_ > 0 || !needsCompact_) {
        return;
    }
    needsCompact_ = false;
    for (auto& entry : entries_) {
        if (entry->id == 0) {
            spare_.push_back(std::move(entry));
        }
    }
    std::erase(entries_, nullptr);
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) {
    // Id 0 marks released entries and empty handles, so it must not match.
    if (id == 0) {
        return nullptr;
    }
    for (auto& entry : entries_) {
        if (entry && entry->id == id) {
            return entry.get();
        }
    }
    return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
    return const_cast<RoutineScheduler*>(this)->Find(id);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (Entry* entry = Find(handle.id); entry != nullptr) {
        Release(*entry);
    }
}

void RoutineScheduler::StopAllOwnedBy(ObjectId owner) {
    if (owner.IsNone()) {
        return;
    }
    ++passDepth_;
    // The size is read again each round, so routines started by destructors during the loop are
    // checked too; the raised depth keeps the indices stable.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry* entry = entries_[i].get();
        if (entry != nullptr && entry->id != 0 && entry->owner == owner) {
            Release(*entry);
        }
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::StopAll() {
    ++passDepth_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry* entry = entries_[i].get();
        if (entry != nullptr && entry->id != 0) {
            Release(*entry);
        }
    }
    --passDepth_;
    Compact();
}

// A routine told to stop counts as ended, even while it still executes up to its next wait.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Entry* entry = Find(handle.id);
    return entry != nullptr && !entry->stopped;
}

size_t RoutineScheduler::RunningCount() const {
    size_t count = 0;
    for (const auto& entry : entries_) {
        count += entry && entry->id != 0 && !entry->stopped ? 1U : 0U;
    }
    return count;
}

void RoutineScheduler::ResumeFrame(uint64_t frame, double gameTime, double unscaledTime) {
    frame_ = frame;
    ++passDepth_;
    // Routines started during the pass already ran to their first wait: leave them be.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry* entry = entries_[i].get();
        if (entry == nullptr || entry->id == 0 || entry->running || entry->stopped ||
            entry->suspendedFrame >= frame) {
            continue;
        }
        bool ready = false;
        switch (entry->wait) {
            case RoutineWait::NextFrame:
                ready = true;
                break;
            case RoutineWait::Seconds:
                // A 0.5 s wait begun at game time 2.0 has resumeAt 2.5 and is ready at 2.4999995,
                // as the tolerance lifts that to 2.5000005.
                ready = gameTime + kTimeEpsilon >= entry->resumeAt;
                break;
            case RoutineWait::SecondsRealtime:
                ready = unscaledTime + kTimeEpsilon >= entry->resumeAt;
                break;
            case RoutineWait::Until:
                ready = !entry->predicate || entry->predicate();
                break;
            case RoutineWait::Routine:
                // An awaited routine that has ended is no longer found, so a waiter later in the
                // list can go on in this same pass.
                ready = !IsRunning(RoutineHandle{entry->awaited});
                break;
            case RoutineWait::None:
            case RoutineWait::EndOfFrame:
            case RoutineWait::FixedUpdate:
                break;
        }
        // The predicate may have stopped this very routine.
        if (ready && entry->id != 0 && !entry->stopped) {
            Resume(*entry);
        }
    }
    --passDepth_;
    Compact();
}

// There is no frame check here, so a routine can advance in several fixed steps of one frame, but
// once per pass even if it waits for the next step again.
void RoutineScheduler::ResumeFixedUpdate() {
    ++passDepth_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry* entry = entries_[i].get();
        if (entry != nullptr && entry->id != 0 && !entry->running && !entry->stopped &&
            entry->wait == RoutineWait::FixedUpdate) {
            Resume(*entry);
        }
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    ++passDepth_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry* entry = entries_[i].get();
        if (entry != nullptr && entry->id != 0 && !entry->running && !entry->stopped &&
            entry->wait == RoutineWait::EndOfFrame) {
            Resume(*entry);
        }
    }
    --passDepth_;
    Compact();
}

namespace Detail {

void SuspendCurrentRoutine(RoutineWait wait, double seconds, std::function<bool()> predicate,
                           uint64_t routine) {
    auto* entry = static_cast<RoutineScheduler::Entry*>(g_current.entry);
    ENGINE_ASSERT(entry != nullptr, "a routine wait was awaited outside a started routine");
    if (entry == nullptr) {
        return;
    }
    entry->wait = wait;
    entry->predicate = std::move(predicate);
    entry->awaited = routine;
    if (wait == RoutineWait::Seconds) {
        entry->resumeAt = Time::GameTime() + seconds;
    } else if (wait == RoutineWait::SecondsRealtime) {
        entry->resumeAt = Time::UnscaledTime() + seconds;
    }
}

bool CurrentRoutineStopped() {
    auto* entry = static_cast<RoutineScheduler::Entry*>(g_current.entry);
    return entry != nullptr && entry->stopped;
}

void SetCurrentLeaf(std::coroutine_handle<Routine::promise_type> leaf) {
    // Resume continues at the leaf, while root stays the frame that Release destroys.
    if (auto* entry = static_cast<RoutineScheduler::Entry*>(g_current.entry); entry != nullptr) {
        entry->leaf = leaf;
    }
}

// Only sets the flag; Resume releases the routine once control returns to it.
void StopCurrentRoutine() {
    if (auto* entry = static_cast<RoutineScheduler::Entry*>(g_current.entry); entry != nullptr) {
        entry->stopped = true;
    }
}

}  // namespace Detail

}  // namespace Engine
