#pragma once

#include <string>
#include <utility>

namespace Engine {

class Asset;

// A call that a clip makes at a point of its timeline: the animator invokes every handler
// registered under `functionName` (Animator::AddEventHandler) with this event.
struct AnimationEvent {
    AnimationEvent() = default;
    AnimationEvent(float atTime, std::string function)
        : time(atTime), functionName(std::move(function)) {}

    // Seconds from the start of the clip.
    float time = 0.0f;
    // The operation to call ("Teleport", "Fireball", ...).
    std::string functionName;
    // Optional arguments; a handler reads the ones its operation takes.
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
    // An asset of the run's registry (sound, effect settings...), or nullptr. Assets live for the
    // whole run, so the pointer stays valid.
    const Asset* objectReferenceParameter = nullptr;
};

}  // namespace Engine
