/*
 * Animates the local scale of a menu's body with a routine that recomputes the scale from the
 * clock each frame, so uneven frame times do not add up to an error.
 */
#include "zandortools/Menus/Scale.h"

#include <utility>

#include "zandortools/Menus/Menu.h"

namespace ZandorTools::Menus {

void Scale::Play(Menu& menu, Callback callback) const {
    Run(menu, Scaling(ObjectOf(menu), _duration, _from, _to, _curve, std::move(callback)));
}

void Scale::SetToFrom(Menu& menu) const {
    // A routine left running would overwrite this pose on its next frame.
    Stop(menu);
    SetScale(ObjectOf(menu), _from);
}

void Scale::SetToTo(Menu& menu) const {
    Stop(menu);
    SetScale(ObjectOf(menu), _to);
}

Engine::Routine Scale::Scaling(Engine::Ref<Engine::SceneObject> transform, float duration,
                               glm::vec3 from, glm::vec3 to, Curve curve, Callback onEnd) {
    const double start = Now();
    SetScale(transform, from);
    for (;;) {
        const ChannelState channel = Channel(Now(), start, duration, curve);
        // A duration of 0 is After at the first check: `to` and the callback follow without a
        // frame in between.
        if (channel.phase == ChannelState::Phase::After) {
            break;
        }
        SetScale(transform, UnclampedLerp(from, to, channel.factor));
        co_await Engine::NextFrame{};
    }
    SetScale(transform, to);
    if (onEnd) {
        onEnd();
    }
}

}  // namespace ZandorTools::Menus
