/*
 * Sets one parameter on a menu's engine animator, then waits a fixed time before the callback is
 * due. Play copies the settings into the routine, so later edits to this object do not reach a run
 * already started. The wait never asks the animator how far it has got, so the duration has to be
 * matched to the animation by hand.
 */
#include "zandortools/Menus/Animator.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "zandortools/Menus/Menu.h"
#include "zandortools/Menus/Wait.h"

namespace ZandorTools::Menus {

void Animator::Play(Menu& menu, Callback callback) const {
    Run(menu, Animating(FindAnimator(menu), parameterType, parameterName, parameterValueFloat,
                        parameterValueInt, parameterValueBool, duration, std::move(callback)));
}

void Animator::SetToFrom(Menu& menu) const {
    Stop(menu);
}

void Animator::SetToTo(Menu& menu) const {
    Stop(menu);
}

Engine::Animator* Animator::FindAnimator(const Menu& menu) {
    Engine::Animator* found = nullptr;
    menu.Owner().VisitHierarchy(false, [&](const Engine::SceneObject& object) {
        for (Engine::Animator* animator : object.GetComponents<Engine::Animator>()) {
            if (animator->Enabled() && !animator->IsPendingDestroy()) {
                // Returning false keeps the first match; if the walk went on, a later animator
                // would overwrite it.
                found = animator;
                return false;
            }
        }
        return true;
    });
    return found;
}

Engine::Routine Animator::Animating(Engine::Ref<Engine::Animator> animator, ParameterTypes type,
                                    std::string name, float valueFloat, int valueInt,
                                    bool valueBool, float duration, Callback onEnd) {
    // The animator is read through its reference, and without one the switch is skipped but the
    // wait below still runs.
    if (Engine::Animator* target = animator.Get(); target != nullptr) {
        switch (type) {
            case ParameterTypes::Float:
                target->SetFloat(name, valueFloat);
                break;
            case ParameterTypes::Int:
                target->SetInteger(name, valueInt);
                break;
            case ParameterTypes::Bool:
                target->SetBool(name, valueBool);
                break;
            case ParameterTypes::Trigger:
                target->SetTrigger(name);
                break;
        }
    }
    co_await Wait::Waiting(duration, std::move(onEnd));
}

}  // namespace ZandorTools::Menus
