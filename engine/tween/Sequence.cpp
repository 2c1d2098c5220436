/*
 * Builds a sequence's timeline through its handle. Each call resolves the id again, works out
 * where the part belongs and passes it to the current TweenManager, which checks it and stores it.
 * A stale handle or a refused part leaves the timeline as it was, and the handle is still
 * returned, so a chain goes on.
 */
#include "engine/tween/Sequence.h"

#include <cmath>
#include <utility>

#include "engine/tween/TweenData.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

using Detail::TweenData;
using Detail::TweenKind;

namespace {

// Null for a tween of another kind too, since a handle can be built from any TweenId.
TweenData* ResolveSequence(TweenId id) {
    TweenManager* manager = TweenManager::Current();
    TweenData* d = manager != nullptr ? manager->Find(id) : nullptr;
    return d != nullptr && d->kind == TweenKind::Sequence ? d : nullptr;
}

// NaN, infinity and negative times become 0, the very start of the timeline.
double Time(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
}

}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    if (TweenData* d = ResolveSequence(id_)) {
        // sequenceDuration is the end before this insert: a 2 s tween without delay appended to a
        // 3 s sequence plays from 3 to 5.
        TweenManager::Current()->Insert(*d, d->sequenceDuration, tween.Id());
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (TweenData* d = ResolveSequence(id_)) {
        // Callbacks and appended intervals leave lastInsertStart alone, so Join after
        // AppendCallback still pairs with the tween before the callback.
        TweenManager::Current()->Insert(*d, d->lastInsertStart, tween.Id());
    }
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    if (TweenData* d = ResolveSequence(id_)) {
        TweenManager::Current()->Insert(*d, Time(time), tween.Id());
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenData* d = ResolveSequence(id_)) {
        // Not filtered here: AddInterval itself turns negative and non-finite lengths into 0.
        TweenManager::Current()->AddInterval(*d, static_cast<double>(seconds), false);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (TweenData* d = ResolveSequence(id_)) {
        TweenManager::Current()->AddInterval(*d, static_cast<double>(seconds), true);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    if (TweenData* d = ResolveSequence(id_)) {
        TweenManager::Current()->InsertCallback(*d, d->sequenceDuration, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float time, TweenCallback callback) {
    if (TweenData* d = ResolveSequence(id_)) {
        TweenManager::Current()->InsertCallback(*d, Time(time), std::move(callback));
    }
    return *this;
}

}  // namespace Engine
