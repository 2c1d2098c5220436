#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace Engine {

class Asset;

// Reads clips and controllers from content text (JSON). Malformed input never throws: a text
// that is not a JSON object gives nullopt with an error line; a bad element inside (unknown
// bone, key of the wrong shape) is skipped with a warning and the rest is kept. Lines start with
// "AnimationJson: " and the `source` name.
//
// Clip:
//   { "name": "Punch", "length": 0.6, "loop": false,
//     "bones": { "RightUpperArm": { "rotation": [[t, x, y, z], ...],      (Euler degrees)
//                                   "quaternion": [[t, w, x, y, z], ...],
//                                   "position": [[t, x, y, z], ...],       (metres)
//                                   "scale": [[t, x, y, z], ...] } },
//     "paths": { "Body/Needle": { same keys as a bone } },
//     "curves": { "rightHandIk": [[t, value], [t, value, inTangent, outTangent], ...] },
//     "events": [ { "time": 0.3, "function": "Teleport", "int": 0, "float": 0.0,
//                   "string": "", "object": "asset name" } ] }
// Controller:
//   { "name": "Fighter",
//     "parameters": [ { "name": "Hurt", "type": "Trigger" | "Float" | "Int" | "Bool",
//                       "default": value } ],
//     "layers": [ { "name": "Base", "weight": 1, "ikPass": true, "defaultState": "Idle",
//                   "states": [ { "name": "Idle", "clip": "Idle", "speed": 1, "loop": true,
//                                 "transitions": [ transition... ] } ],
//                   "anyState": [ transition... ] } ] }
//   transition: { "to": "Punch", "duration": 0.1, "offset": 0, "exitTime": 0.9,
//                 "canTransitionToSelf": true,
//                 "conditions": [ { "mode": "If" | "IfNot" | "Greater" | "Less" | "Equals" |
//                                   "NotEqual", "parameter": "Punch", "threshold": 0 } ] }
//   (a transition has an exit time exactly when "exitTime" is present).
class AnimationJson {
public:
    AnimationJson() = delete;

    // Finds an event's "object" argument by asset name; without one, the running
    // Application's asset registry is asked.
    using AssetLookup = std::function<const Asset*(std::string_view name)>;
    // Finds a state's clip by name; without one, the running Application's registry is asked.
    using ClipLookup = std::function<const AnimationClip*(std::string_view name)>;

    static std::optional<AnimationClip> ParseClip(std::string_view text, std::string_view source,
                                                  const AssetLookup& assets = {});
    static std::optional<AnimatorController> ParseController(std::string_view text,
                                                             std::string_view source,
                                                             const ClipLookup& clips = {});
};

}  // namespace Engine
