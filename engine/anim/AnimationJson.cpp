/*
 * Builds an AnimationClip or an AnimatorController from JSON text. Both parse functions create a
 * Reader for the source label, have ParseObject turn the text into a JSON object, and then read
 * its members, using fallbacks for absent or mistyped ones. A bad key row, event, state or
 * transition is left out with a warning while the rest still loads; a text that is not a JSON
 * object, or an exception on the way, gives nullopt. Asset and clip names are resolved during
 * parsing, through the caller's lookup or else the current application's registry, so what they
 * refer to must already be there.
 */
#include "engine/anim/AnimationJson.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"

namespace Engine {

namespace {

using Json = nlohmann::json;

// Typed access to JSON members for both parsers. `where` is the path of the object being read,
// such as "layers[0].states[2]", so that a message points to the exact place in the source.
class Reader {
public:
    explicit Reader(std::string_view source) : source_(source) {}

    void Warn(const std::string& what) const {
        Log::Warning("AnimationJson: " + std::string(source_) + ": " + what);
    }
    void Fail(const std::string& what) const {
        Log::Error("AnimationJson: " + std::string(source_) + ": " + what);
    }

    // A member of the expected kind, or the fallback (with a warning when it is there but of
    // another kind).
    float Number(const Json& object, const char* key, float fallback,
                 const std::string& where) const {
        // An absent member is normal and silent, while one that is present with another type is
        // reported. A JSON null counts as present, so it warns and gives the fallback.
        auto it = object.find(key);
        if (it == object.end()) {
            return fallback;
        }
        if (!it->is_number()) {
            Warn(where + "." + key + " is not a number");
            return fallback;
        }
        return it->get<float>();
    }
    bool Bool(const Json& object, const char* key, bool fallback, const std::string& where) const {
        auto it = object.find(key);
        if (it == object.end()) {
            return fallback;
        }
        if (!it->is_boolean()) {
            Warn(where + "." + key + " is not true or false");
            return fallback;
        }
        return it->get<bool>();
    }
    std::string String(const Json& object, const char* key, const std::string& fallback,
                       const std::string& where) const {
        auto it = object.find(key);
        if (it == object.end()) {
            return fallback;
        }
        if (!it->is_string()) {
            Warn(where + "." + key + " is not a string");
            return fallback;
        }
        return it->get<std::string>();
    }

    // Rows of numbers ([t, a, b, c...]) of exactly `width` entries; bad rows are skipped.
    template <class F>
    void Rows(const Json& rows, size_t width, const std::string& where, F&& take) const {
        if (!rows.is_array()) {
            Warn(where + " is not a list of keys");
            return;
        }
        for (size_t i = 0; i < rows.size(); ++i) {
            const Json& row = rows[i];
            // The size is checked first and `ok` stops the loop at the first failure, so row[j] is
            // never read on something that is not an array or is too short.
            bool ok = row.is_array() && row.size() == width;
            for (size_t j = 0; ok && j < width; ++j) {
                ok = row[j].is_number();
            }
            if (!ok) {
                Warn(where + "[" + std::to_string(i) + "] is not " + std::to_string(width) +
                     " numbers");
                continue;
            }
            // Five entries fit the widest row, a time and four quaternion parts, so `width` must
            // not exceed 5. Narrower rows leave the rest at 0: [0.5, 10, 0, 90] arrives as {0.5,
            // 10, 0, 90, 0}.
            std::array<float, 5> v{};
            for (size_t j = 0; j < width; ++j) {
                v[j] = row[j].get<float>();
            }
            take(v);
        }
    }

    // Curves whose tangent columns are optional: [t, v] or [t, v, in, out].
    void CurveRows(const Json& rows, const std::string& where, AnimationCurve& curve) const {
        if (!rows.is_array()) {
            Warn(where + " is not a list of keys");
            return;
        }
        for (size_t i = 0; i < rows.size(); ++i) {
            const Json& row = rows[i];
            // Tangents come as a pair, so a row of three numbers is refused rather than read as
            // having just one of them.
            bool ok = row.is_array() && (row.size() == 2 || row.size() == 4);
            for (size_t j = 0; ok && j < row.size(); ++j) {
                ok = row[j].is_number();
            }
            if (!ok) {
                Warn(where + "[" + std::to_string(i) +
                     "] is not [time, value] or [time, value, "
                     "in, out]");
                continue;
            }
            // A two-number row keeps the tangents that the Keyframe constructor sets. The row [1,
            // 0.5, 0, 2] sets a key at time 1 with value 0.5, incoming tangent 0 and outgoing
            // tangent 2.
            Keyframe key(row[0].get<float>(), row[1].get<float>());
            if (row.size() == 4) {
                key.inTangent = row[2].get<float>();
                key.outTangent = row[3].get<float>();
            }
            curve.AddKey(key);
        }
    }

    // Adds the keys of one bone or path to `track`, channel by channel. Keys already in the track
    // stay, and an unknown channel name costs only that channel.
    void Track(const Json& keys, const std::string& where, TransformTrack& track) const {
        if (!keys.is_object()) {
            Warn(where + " is not an object");
            return;
        }
        // Places a key by time, behind keys of equal time, so rows may be listed in any order and
        // still meet the sorting that AnimationClip::Sample needs.
        auto insert = [](auto& list, auto key) {
            auto at = std::upper_bound(list.begin(), list.end(), key.time,
                                       [](float t, const auto& k) { return t < k.time; });
            list.insert(at, key);
        };
        for (auto it = keys.begin(); it != keys.end(); ++it) {
            const std::string channel = where + "." + it.key();
            // "rotation" (Euler degrees) and "quaternion" both fill rotationKeys, so a track that
            // has both gets one list merged by time.
            if (it.key() == "rotation") {
                Rows(*it, 4, channel, [&](const std::array<float, 5>& v) {
                    insert(track.rotationKeys,
                           QuaternionKey{v[0], Rotation::FromEuler(glm::vec3(v[1], v[2], v[3]))});
                });
            } else if (it.key() == "quaternion") {
                Rows(*it, 5, channel, [&](const std::array<float, 5>& v) {
                    // The row is [time, w, x, y, z], with the scalar part first: [0, 1, 0, 0, 0]
                    // is no rotation at time 0.
                    const glm::quat q(v[1], v[2], v[3], v[4]);
                    // The dot product is the squared length, so this refuses lengths below about
                    // 1e-6, where normalizing would divide by almost nothing. Other lengths are
                    // accepted and scaled to 1: (2, 0, 0, 0) has a squared length of 4 and becomes
                    // (1, 0, 0, 0).
                    if (glm::dot(q, q) < 1e-12f) {
                        Warn(channel + " has a zero quaternion");
                        // Leaves just the callback for this row; Rows carries on with the next
                        // one.
                        return;
                    }
                    insert(track.rotationKeys, QuaternionKey{v[0], glm::normalize(q)});
                });
            } else if (it.key() == "position") {
                Rows(*it, 4, channel, [&](const std::array<float, 5>& v) {
                    insert(track.positionKeys, Vector3Key{v[0], glm::vec3(v[1], v[2], v[3])});
                });
            } else if (it.key() == "scale") {
                Rows(*it, 4, channel, [&](const std::array<float, 5>& v) {
                    insert(track.scaleKeys, Vector3Key{v[0], glm::vec3(v[1], v[2], v[3])});
                });
            } else {
                Warn(channel + " is not rotation, quaternion, position or scale");
            }
        }
    }

    // Reads one entry of a "transitions" or "anyState" list. It gives nullopt when the entry is
    // not an object or names no destination, and the caller then leaves it out.
    std::optional<AnimatorStateTransition> Transition(const Json& json,
                                                      const std::string& where) const {
        if (!json.is_object()) {
            Warn(where + " is not an object");
            return std::nullopt;
        }
        AnimatorStateTransition transition;
        // The destination is kept as a name and not looked up here, so a transition may point to a
        // state that is listed further down in the layer.
        transition.destination = String(json, "to", "", where);
        if (transition.destination.empty()) {
            Warn(where + " has no destination (\"to\")");
            return std::nullopt;
        }
        // The new transition's own values serve as the fallbacks, so the defaults are defined
        // once, in AnimatorStateTransition.
        transition.duration = Number(json, "duration", transition.duration, where);
        transition.offset = Number(json, "offset", transition.offset, where);
        // The presence of "exitTime" is what switches the exit time on. An exit time of 0 is
        // therefore different from none at all, and no separate flag is needed in the JSON.
        if (json.contains("exitTime")) {
            transition.hasExitTime = true;
            transition.exitTime = Number(json, "exitTime", transition.exitTime, where);
        }
        transition.canTransitionToSelf =
            Bool(json, "canTransitionToSelf", transition.canTransitionToSelf, where);
        if (auto it = json.find("conditions"); it != json.end()) {
            if (!it->is_array()) {
                Warn(where + ".conditions is not a list");
            } else {
                for (size_t i = 0; i < it->size(); ++i) {
                    const std::string at = where + ".conditions[" + std::to_string(i) + "]";
                    const Json& c = (*it)[i];
                    if (!c.is_object()) {
                        Warn(at + " is not an object");
                        continue;
                    }
                    // The mode may be omitted: {"parameter": "Jump"} becomes an If condition on
                    // Jump with threshold 0. Mode names are case-sensitive.
                    const std::string mode = String(c, "mode", "If", at);
                    AnimatorCondition condition;
                    if (mode == "If") {
                        condition.mode = AnimatorConditionMode::If;
                    } else if (mode == "IfNot") {
                        condition.mode = AnimatorConditionMode::IfNot;
                    } else if (mode == "Greater") {
                        condition.mode = AnimatorConditionMode::Greater;
                    } else if (mode == "Less") {
                        condition.mode = AnimatorConditionMode::Less;
                    } else if (mode == "Equals") {
                        condition.mode = AnimatorConditionMode::Equals;
                    } else if (mode == "NotEqual") {
                        condition.mode = AnimatorConditionMode::NotEqual;
                    } else {
                        Warn(at + ".mode '" + mode + "' is unknown");
                        continue;
                    }
                    condition.parameter = String(c, "parameter", "", at);
                    condition.threshold = Number(c, "threshold", 0.0f, at);
                    transition.conditions.push_back(std::move(condition));
                }
            }
        }
        return transition;
    }

private:
    std::string_view source_;
};

// Parses `text` and accepts only an object at the top level, because the callers look up members
// by name. Text such as "[1, 2]" is valid JSON but is refused here.
std::optional<Json> ParseObject(std::string_view text, const Reader& reader) {
    // The last argument turns parse exceptions off: bad text gives a discarded value, which is
    // tested next. The nullptr means that no parser callback is used.
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) {
        reader.Fail("not valid JSON");
        return std::nullopt;
    }
    if (!json.is_object()) {
        reader.Fail("not a JSON object");
        return std::nullopt;
    }
    return json;
}

}  // namespace

// Reads the members in a fixed order: bones, paths, curves, then events, each of them optional. An
// exception from any step drops the partly built clip and gives nullopt.
std::optional<AnimationClip> AnimationJson::ParseClip(std::string_view text,
                                                      std::string_view source,
                                                      const AssetLookup& assets) {
    const Reader reader(source);
    try {
        std::optional<Json> parsed = ParseObject(text, reader);
        if (!parsed) {
            return std::nullopt;
        }
        const Json& json = *parsed;
        // A clip without a name is called after its source. The length falls back to 0, which
        // makes AnimationClip::Length use the time of the last key or event.
        AnimationClip clip(reader.String(json, "name", std::string(source), "clip"),
                           reader.Number(json, "length", 0.0f, "clip"),
                           reader.Bool(json, "loop", false, "clip"));
        if (auto it = json.find("bones"); it != json.end()) {
            if (!it->is_object()) {
                reader.Warn("bones is not an object");
            } else {
                for (auto bone = it->begin(); bone != it->end(); ++bone) {
                    // The name is checked before BoneTrack is called, because BoneTrack creates
                    // missing tracks and an unknown name must not leave one behind.
                    const std::optional<HumanBodyBones> parsedBone = HumanBones::Parse(bone.key());
                    if (!parsedBone) {
                        reader.Warn("bones." + bone.key() + " is not a bone");
                        continue;
                    }
                    // The reference from BoneTrack is used up within this call. It must not be
                    // kept across passes, since the next bone can add a track and move the others
                    // in memory.
                    reader.Track(*bone, "bones." + bone.key(), clip.BoneTrack(*parsedBone));
                }
            }
        }
        if (auto it = json.find("paths"); it != json.end()) {
            if (!it->is_object()) {
                reader.Warn("paths is not an object");
            } else {
                for (auto path = it->begin(); path != it->end(); ++path) {
                    // The member name is used as the path unchanged, so "" animates the animator's
                    // object itself.
                    reader.Track(*path, "paths." + path.key(), clip.PathTrack(path.key()));
                }
            }
        }
        if (auto it = json.find("curves"); it != json.end()) {
            if (!it->is_object()) {
                reader.Warn("curves is not an object");
            } else {
                for (auto curve = it->begin(); curve != it->end(); ++curve) {
                    AnimationCurve keys;
                    reader.CurveRows(*curve, "curves." + curve.key(), keys);
                    // The curve is set even when all its rows were skipped, so FindCurve still
                    // finds the field, with a curve that has no keys.
                    clip.SetCurve(curve.key(), std::move(keys));
                }
            }
        }
        if (auto it = json.find("events"); it != json.end()) {
            if (!it->is_array()) {
                reader.Warn("events is not a list");
            } else {
                for (size_t i = 0; i < it->size(); ++i) {
                    const std::string at = "events[" + std::to_string(i) + "]";
                    const Json& e = (*it)[i];
                    if (!e.is_object()) {
                        reader.Warn(at + " is not an object");
                        continue;
                    }
                    AnimationEvent event;
                    event.time = reader.Number(e, "time", 0.0f, at);
                    event.functionName = reader.String(e, "function", "", at);
                    // Handlers are found by function name, so an event without one could reach
                    // nobody and is dropped.
                    if (event.functionName.empty()) {
                        reader.Warn(at + " has no function");
                        continue;
                    }
                    // The number is read as a float and cut towards zero, so 2.9 becomes 2.
                    event.intParameter = static_cast<int>(reader.Number(e, "int", 0.0f, at));
                    event.floatParameter = reader.Number(e, "float", 0.0f, at);
                    event.stringParameter = reader.String(e, "string", "", at);
                    const std::string object = reader.String(e, "object", "", at);
                    if (!object.empty()) {
                        // A lookup given by the caller replaces the registry completely: when it
                        // returns null, the registry is not tried. With neither a lookup nor a
                        // running application the reference stays null.
                        if (assets) {
                            event.objectReferenceParameter = assets(object);
                        } else if (Application* app = Application::CurrentOrNull();
                                   app != nullptr) {
                            event.objectReferenceParameter = app->Assets().Find<Asset>(object);
                        }
                        if (event.objectReferenceParameter == nullptr) {
                            // The event is still added with a null reference, so its call and its
                            // other arguments are not lost.
                            reader.Warn(at + ".object '" + object + "' is not a known asset");
                        }
                    }
                    // AddEvent sorts by time, so the JSON list may be in any order; events at the
                    // same time keep their order in the list.
                    clip.AddEvent(std::move(event));
                }
            }
        }
        return clip;
    } catch (const std::exception& error) {
        reader.Fail(error.what());
        return std::nullopt;
    }
}

// Reads the parameters first, then each layer with its states and their transitions. Bad entries
// are skipped with a warning, while an exception discards the whole controller.
std::optional<AnimatorController> AnimationJson::ParseController(std::string_view text,
                                                                 std::string_view source,
                                                                 const ClipLookup& clips) {
    const Reader reader(source);
    try {
        std::optional<Json> parsed = ParseObject(text, reader);
        if (!parsed) {
            return std::nullopt;
        }
        const Json& json = *parsed;
        AnimatorController controller(
            reader.String(json, "name", std::string(source), "controller"));
        // `it` stays in scope for the else branch, which can thus tell an absent list (silent)
        // from a member of another type (warned about). The "layers" test below works the same
        // way.
        if (auto it = json.find("parameters"); it != json.end() && it->is_array()) {
            for (size_t i = 0; i < it->size(); ++i) {
                const std::string at = "parameters[" + std::to_string(i) + "]";
                const Json& p = (*it)[i];
                if (!p.is_object()) {
                    reader.Warn(at + " is not an object");
                    continue;
                }
                const std::string name = reader.String(p, "name", "", at);
                const std::string type = reader.String(p, "type", "", at);
                if (name.empty()) {
                    reader.Warn(at + " has no name");
                } else if (type == "Float") {
                    controller.AddFloat(name, reader.Number(p, "default", 0.0f, at));
                } else if (type == "Int") {
                    // Number gives a float, so a fractional default is cut towards zero: 3.7
                    // becomes 3.
                    controller.AddInt(name,
                                      static_cast<int>(reader.Number(p, "default", 0.0f, at)));
                } else if (type == "Bool") {
                    controller.AddBool(name, reader.Bool(p, "default", false, at));
                } else if (type == "Trigger") {
                    // A trigger takes no starting value, so a "default" member on it is ignored.
                    controller.AddTrigger(name);
                } else {
                    reader.Warn(at + ".type '" + type + "' is not Float, Int, Bool or Trigger");
                }
            }
        } else if (it != json.end()) {
            reader.Warn("parameters is not a list");
        }
        if (auto it = json.find("layers"); it != json.end() && it->is_array()) {
            for (size_t l = 0; l < it->size(); ++l) {
                const std::string at = "layers[" + std::to_string(l) + "]";
                const Json& layerJson = (*it)[l];
                if (!layerJson.is_object()) {
                    reader.Warn(at + " is not an object");
                    continue;
                }
                // An unnamed layer is called after its index in the JSON list, so the first is
                // "Layer 0". Skipped entries still count: if entry 0 is not an object, an unnamed
                // entry 1 is "Layer 1".
                AnimatorControllerLayer& layer = controller.AddLayer(
                    reader.String(layerJson, "name", "Layer " + std::to_string(l), at));
                layer.defaultWeight = reader.Number(layerJson, "weight", 1.0f, at);
                layer.ikPass = reader.Bool(layerJson, "ikPass", true, at);
                layer.defaultState = reader.String(layerJson, "defaultState", "", at);
                if (auto states = layerJson.find("states");
                    states != layerJson.end() && states->is_array()) {
                    for (size_t s = 0; s < states->size(); ++s) {
                        const std::string sat = at + ".states[" + std::to_string(s) + "]";
                        const Json& stateJson = (*states)[s];
                        if (!stateJson.is_object()) {
                            reader.Warn(sat + " is not an object");
                            continue;
                        }
                        const std::string name = reader.String(stateJson, "name", "", sat);
                        // Transitions and defaultState refer to states by name, so a state without
                        // one is left out along with its own transitions.
                        if (name.empty()) {
                            reader.Warn(sat + " has no name");
                            continue;
                        }
                        const AnimationClip* clip = nullptr;
                        const std::string clipName = reader.String(stateJson, "clip", "", sat);
                        // A state may have no clip, which passes without a warning. A name that is
                        // not found does warn, but the state is still added with a null clip, so
                        // that transitions to it keep their target.
                        if (!clipName.empty()) {
                            if (clips) {
                                clip = clips(clipName);
                            } else if (Application* app = Application::CurrentOrNull();
                                       app != nullptr) {
                                clip = app->Assets().Find<AnimationClip>(clipName);
                            }
                            if (clip == nullptr) {
                                reader.Warn(sat + ".clip '" + clipName + "' is not a known clip");
                            }
                        }
                        AnimatorState& state = layer.AddState(
                            name, clip, reader.Number(stateJson, "speed", 1.0f, sat));
                        // Set only when present, so a state without "loop" keeps the value it got
                        // from AddState, which need not mean the same as an explicit false.
                        if (stateJson.contains("loop")) {
                            state.loop = reader.Bool(stateJson, "loop", false, sat);
                        }
                        if (auto ts = stateJson.find("transitions"); ts != stateJson.end()) {
                            if (!ts->is_array()) {
                                reader.Warn(sat + ".transitions is not a list");
                            } else {
                                for (size_t t = 0; t < ts->size(); ++t) {
                                    if (auto transition = reader.Transition(
                                            (*ts)[t],
                                            sat + ".transitions[" + std::to_string(t) + "]")) {
                                        // Transitions keep the order of the JSON list, without the
                                        // refused ones.
                                        state.transitions.push_back(std::move(*transition));
                                    }
                                }
                            }
                        }
                    }
                } else if (states != layerJson.end()) {
                    reader.Warn(at + ".states is not a list");
                }
                // These entries have the same form as a state's transitions, but they belong to
                // the layer and are stored there instead of in a state.
                if (auto any = layerJson.find("anyState"); any != layerJson.end()) {
                    if (!any->is_array()) {
                        reader.Warn(at + ".anyState is not a list");
                    } else {
                        for (size_t t = 0; t < any->size(); ++t) {
                            if (auto transition = reader.Transition(
                                    (*any)[t], at + ".anyState[" + std::to_string(t) + "]")) {
                                layer.anyStateTransitions.push_back(std::move(*transition));
                            }
                        }
                    }
                }
            }
        } else if (it != json.end()) {
            reader.Warn("layers is not a list");
        }
        return controller;
    } catch (const std::exception& error) {
        reader.Fail(error.what());
        return std::nullopt;
    }
}

}  // namespace Engine
