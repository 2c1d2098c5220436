/*
 * Slides a menu's body between two positions: Play passes the Moving routine to the base class,
 * while SetToFrom and SetToTo stop any running transition and place the body directly.
 */
#include "zandortools/Menus/Move.h"

#include <utility>

#include "zandortools/Menus/Menu.h"

namespace ZandorTools::Menus {

void Move::Play(Menu& menu, Callback callback) const {
    Run(menu, Moving(RectOf(menu), _duration, _from, _to, _curve, std::move(callback)));
}

void Move::SetToFrom(Menu& menu) const {
    Stop(menu);
    Engine::RectTransform* rect = RectOf(menu);
    // The product is taken per axis: (0, -1) on a 300 by 800 body gives (0, -800).
    SetPosition(rect, _from * SizeOf(rect));
}

void Move::SetToTo(Menu& menu) const {
    Stop(menu);
    Engine::RectTransform* rect = RectOf(menu);
    SetPosition(rect, _to * SizeOf(rect));
}

Engine::Routine Move::Moving(Engine::Ref<Engine::RectTransform> rect, float duration,
                             glm::vec2 from, glm::vec2 to, Curve curve, Callback onEnd) {
    const double start = Now();
    const glm::vec2 size = SizeOf(rect.Get());
    const glm::vec2 startPosition = from * size;
    const glm::vec2 endPosition = to * size;
    SetPosition(rect, startPosition);
    for (;;) {
        const ChannelState channel = Channel(Now(), start, duration, curve);
        if (channel.phase == ChannelState::Phase::After) {
            break;
        }
        SetPosition(rect, UnclampedLerp(startPosition, endPosition, channel.factor));
        co_await Engine::NextFrame{};
    }
    // The loop ends without drawing the final moment, so this write puts the body exactly on its
    // end position before onEnd runs.
    SetPosition(rect, endPosition);
    if (onEnd) {
        onEnd();
    }
}

}  // namespace ZandorTools::Menus
