#pragma once

#include "engine/tween/TweenHandle.h"

namespace Engine {

// Handle of one tween (a value tween, a delayed call, or a Sequence seen as a plain tween).
// Created by the Tweens factories; see TweenHandle for what a handle may do and its lifetime.
class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;
    explicit Tween(TweenId id) : TweenHandle(id) {}

    bool operator==(const Tween& other) const { return id_ == other.id_; }
};

}  // namespace Engine
