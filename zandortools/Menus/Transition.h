#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/routine/Routine.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/RectTransform.h"

namespace ZandorTools::Menus {

class Body;
class Menu;

// How a menu's Body appears or disappears: a data asset that builds a timed routine over the
// body and hands it to MenuManager::PlayTransition, which runs it on the manager's component
// (one per menu; a new one stops the old, whose callback then never runs).
//
// A transition holds no state while it plays: every running value lives in its routine, so one
// asset animates any number of menus at once. Assets are owned by the asset registry and
// outlive the menus that point at them.
//
// Shared conventions of the kinds: a missing curve means the interpolation factor equals the
// progress (0..1); alpha interpolates clamped to the from..to range, positions and scales
// unclamped (an overshooting curve carries them past the end and back). Positions are
// fractions of the body's own rectangle: (1, 0) is one body-width to the right. A body (or a
// part of it) that is missing or destroyed is simply not animated; the routine still takes its
// time and calls back.
class Transition : public Engine::Asset {
public:
    using Callback = std::function<void()>;
    using Curve = std::optional<Engine::AnimationCurve>;

    Transition() = default;
    explicit Transition(std::string name) : Engine::Asset(std::move(name)) {}

    // Animates the menu's body from the start pose to the end pose, then calls `callback`.
    virtual void Play(Menu& menu, Callback callback = {}) const = 0;
    // Stops the menu's transition routine and puts the body at the start pose at once.
    virtual void SetToFrom(Menu& menu) const = 0;
    // The same with the end pose.
    virtual void SetToTo(Menu& menu) const = 0;

protected:
    // Where one animated channel (a value moving from its start to its end over `duration`
    // seconds from `start`) stands at `now`.
    struct ChannelState {
        enum class Phase { Before, During, After };
        Phase phase = Phase::Before;
        // The interpolation factor while During (the curve's value, or the progress).
        float factor = 0.0f;
    };

    // Hands the routine to the menu manager. Without a manager it is logged and run by the
    // engine on its own, so the menu still reaches its end state.
    static void Run(Menu& menu, Engine::Routine routine);
    // The manager's StopTransition for that menu.
    static void Stop(const Menu& menu);

    // Real (unscaled) time now, in seconds.
    static double Now();
    // now < end, allowing for the rounding of summed frame steps (as the routine waits do).
    static bool Before(double now, double end);
    static ChannelState Channel(double now, double start, float duration, const Curve& curve);

    static float ClampedLerp(float from, float to, float factor);
    template <class V>
    static V UnclampedLerp(V from, V to, float factor) {
        return from + (to - from) * factor;
    }

    // The menu's body pieces (null when the menu has no body, or the body lacks the piece).
    static Body* BodyOf(const Menu& menu);
    static Engine::RectTransform* RectOf(const Menu& menu);
    static Engine::AlphaGroup* AlphaOf(const Menu& menu);
    static Engine::SceneObject* ObjectOf(const Menu& menu);

    // The rectangle's current width and height (0 without one).
    static glm::vec2 SizeOf(const Engine::RectTransform* rect);
    // Writes tolerate missing targets.
    static void SetAlpha(Engine::AlphaGroup* group, float alpha);
    static void SetAlpha(const Engine::Ref<Engine::AlphaGroup>& group, float alpha) {
        SetAlpha(group.Get(), alpha);
    }
    // Anchored position in canvas units, at depth 0.
    static void SetPosition(Engine::RectTransform* rect, glm::vec2 position);
    static void SetPosition(const Engine::Ref<Engine::RectTransform>& rect, glm::vec2 position) {
        SetPosition(rect.Get(), position);
    }
    static void SetScale(Engine::SceneObject* object, glm::vec3 scale);
    static void SetScale(const Engine::Ref<Engine::SceneObject>& object, glm::vec3 scale) {
        SetScale(object.Get(), scale);
    }
};

}  // namespace ZandorTools::Menus
