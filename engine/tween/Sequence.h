#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace Engine {

// Handle of a sequence: a tween made of other tweens and callbacks placed on its own timeline.
// Created by Tweens::Sequence(); built before it starts (its first update, one frame after
// creation; later additions are refused with a warning). Its duration is the latest end of its
// parts, intervals included. A part's delay and loops count inside its slot (an endless part
// plays once). Callbacks run when the sequence's time passes theirs, in either direction; parts
// and callbacks at equal times run in the order they were added.
//
// A sequence is linearly eased unless SetEase says otherwise. Killing or completing it does so
// for all its parts. Tweens::Kill / Complete / IsTweening(target) also match a sequence through
// the targets of its parts.
class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : TweenHandle(id) {}

    // Adds `tween` at the end of the sequence.
    Sequence& Append(const Tween& tween);
    // Adds `tween` at the start time of the tween last added by Append, Join or Insert (0 if
    // none), so the two run together.
    Sequence& Join(const Tween& tween);
    // Adds `tween` at `time` seconds of the sequence's timeline (negative times count as 0).
    Sequence& Insert(float time, const Tween& tween);
    // Extends the sequence by `seconds` at its end.
    Sequence& AppendInterval(float seconds);
    // Shifts everything already added `seconds` later.
    Sequence& PrependInterval(float seconds);
    // A callback at the current end of the sequence.
    Sequence& AppendCallback(TweenCallback callback);
    // A callback at `time` seconds of the timeline.
    Sequence& InsertCallback(float time, TweenCallback callback);

    // The sequence as a plain tween handle (to nest it in another sequence, or to keep it).
    operator Tween() const { return Tween(id_); }  // NOLINT(google-explicit-constructor)
    bool operator==(const Sequence& other) const { return id_ == other.id_; }
};

}  // namespace Engine
