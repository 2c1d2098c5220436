/*
 * Plays a pause in place of an animation: Play hands over a single timed wait whose sole effect is
 * the callback at its end.
 */
#include "zandortools/Menus/Wait.h"

#include <utility>

namespace ZandorTools::Menus {

void Wait::Play(Menu& menu, Callback callback) const {
    Run(menu, Waiting(duration, std::move(callback)));
}

void Wait::SetToFrom(Menu& menu) const {
    Stop(menu);
}

void Wait::SetToTo(Menu& menu) const {
    Stop(menu);
}

Engine::Routine Wait::Waiting(float duration, Callback onEnd) {
    co_await Engine::WaitForSeconds{duration};
    if (onEnd) {
        onEnd();
    }
}

}  // namespace ZandorTools::Menus
