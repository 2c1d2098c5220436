#pragma once

#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "zandortools/Menus/Transition.h"

namespace ZandorTools::Menus {

// Hands the animation to the menu's own animator: sets one parameter (or fires one trigger) of
// the first active animator on the menu's object or beneath it, then waits `duration` seconds of
// game time as Wait does. A menu without an animator only waits.
class Animator : public Transition {
public:
    enum class ParameterTypes : int32_t { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

    using Transition::Transition;

    // Seconds of game time, default 0.25.
    float duration = 0.25f;
    // Which kind of parameter to set; default Trigger.
    ParameterTypes parameterType = ParameterTypes::Trigger;
    // The parameter's (or trigger's) name; default empty.
    std::string parameterName;
    float parameterValueFloat = 0.0f;
    int parameterValueInt = 0;
    bool parameterValueBool = true;

    void Play(Menu& menu, Callback callback = {}) const override;
    // Both only stop the menu's routine: there is no pose to set.
    void SetToFrom(Menu& menu) const override;
    void SetToTo(Menu& menu) const override;

    // The first animator, in hierarchy order, on an active object at or beneath the menu's
    // object whose component is enabled; null if there is none.
    static Engine::Animator* FindAnimator(const Menu& menu);

private:
    // The routine: sets the parameter on `animator` (when there is one) at once, then waits.
    static Engine::Routine Animating(Engine::Ref<Engine::Animator> animator, ParameterTypes type,
                                     std::string name, float valueFloat, int valueInt,
                                     bool valueBool, float duration, Callback onEnd);
};

}  // namespace ZandorTools::Menus
