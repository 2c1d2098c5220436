/*
 * Drives a body's alpha from elapsed time, so a slow frame jumps ahead and does not lengthen the
 * fade. The pose setters stop the routine before they write, or its next step would overwrite
 * their value.
 */
#include "zandortools/Menus/Fade.h"

#include <utility>

#include "zandortools/Menus/Menu.h"

namespace ZandorTools::Menus {

void Fade::Play(Menu& menu, Callback callback) const {
    Run(menu, Fading(AlphaOf(menu), _duration, _fromAlpha, _toAlpha, _curve, std::move(callback)));
}

void Fade::SetToFrom(Menu& menu) const {
    Stop(menu);
    SetAlpha(AlphaOf(menu), _fromAlpha);
}

void Fade::SetToTo(Menu& menu) const {
    Stop(menu);
    SetAlpha(AlphaOf(menu), _toAlpha);
}

Engine::Routine Fade::Fading(Engine::Ref<Engine::AlphaGroup> canvasGroup, float duration,
                             float from, float to, Curve curve, Callback onEnd) {
    const double start = Now();
    SetAlpha(canvasGroup, from);
    for (;;) {
        const ChannelState channel = Channel(Now(), start, duration, curve);
        if (channel.phase == ChannelState::Phase::After) {
            break;
        }
        // With the default settings and no curve, 0.1 s into the 0.25 s gives factor 0.4 and alpha
        // 0.4.
        SetAlpha(canvasGroup, ClampedLerp(from, to, channel.factor));
        co_await Engine::NextFrame{};
    }
    SetAlpha(canvasGroup, to);
    if (onEnd) {
        onEnd();
    }
}

}  // namespace ZandorTools::Menus
