/*
 * Scales and fades a menu's body in one coroutine, each channel with its own delay, duration and
 * curve. Play hands the routine to the base class, while SetToFrom and SetToTo stop the current
 * transition first, so that it cannot overwrite the scale and alpha they set.
 */
#include "zandortools/Menus/Pop.h"

#include <utility>

#include "zandortools/Menus/Body.h"
#include "zandortools/Menus/Menu.h"

namespace ZandorTools::Menus {

void Pop::Play(Menu& menu, Callback callback) const {
    Run(menu, Poping(BodyOf(menu), _popProperties, std::move(callback)));
}

void Pop::SetToFrom(Menu& menu) const {
    Stop(menu);
    SetScale(ObjectOf(menu), _popProperties.FromScale);
    SetAlpha(AlphaOf(menu), _popProperties.FromAlpha);
}

void Pop::SetToTo(Menu& menu) const {
    Stop(menu);
    SetScale(ObjectOf(menu), _popProperties.ToScale);
    SetAlpha(AlphaOf(menu), _popProperties.ToAlpha);
}

Engine::Routine Pop::Poping(Engine::Ref<Body> body, PopProperties p, Callback onEnd) {
    using Phase = ChannelState::Phase;
    const double start = Now();
    const double fadeStart = start + static_cast<double>(p.FadeDelay);
    const double scaleStart = start + static_cast<double>(p.ScaleDelay);
    const double end = start + static_cast<double>(p.TotalDuration());

    // The body's pieces are looked up once and then held weakly.
    Engine::Ref<Engine::AlphaGroup> group;
    Engine::Ref<Engine::SceneObject> object;
    if (Body* target = body.Get(); target != nullptr) {
        group = target->CanvasGroup();
        object = &target->Owner();
    }
    SetAlpha(group, p.FromAlpha);
    SetScale(object, p.FromScale);

    // One clock reading serves both channels in a frame, so they stay in step.
    for (double now = Now(); Before(now, end); now = Now()) {
        if (const ChannelState fade = Channel(now, fadeStart, p.FadeDuration, p.FadeCurve);
            fade.phase != Phase::Before) {
            SetAlpha(group, fade.phase == Phase::During
                                ? ClampedLerp(p.FromAlpha, p.ToAlpha, fade.factor)
                                : p.ToAlpha);
        }
        // A channel still in its delay is not written and keeps the starting value set above.
        // While running, scale may overshoot: from 0.5 to 1 with a factor of 1.1 it reaches 1.05.
        if (const ChannelState scale = Channel(now, scaleStart, p.ScaleDuration, p.ScaleCurve);
            scale.phase != Phase::Before) {
            SetScale(object, scale.phase == Phase::During
                                 ? UnclampedLerp(p.FromScale, p.ToScale, scale.factor)
                                 : p.ToScale);
        }
        co_await Engine::NextFrame{};
    }
    // Exact end values are set before onEnd, so the callback runs after the last write to the
    // body.
    SetAlpha(group, p.ToAlpha);
    SetScale(object, p.ToScale);
    if (onEnd) {
        onEnd();
    }
}

}  // namespace ZandorTools::Menus
