/*
 * Runs a fade and a slide of a menu's body in one coroutine, with both channels timed from the
 * same start. Play passes that routine to the base class; SetToFrom and SetToTo instead stop the
 * running one and write both values at once. Offsets are multiplied by the body's size, so the
 * same settings suit bodies of different sizes.
 */
#include "zandortools/Menus/MoveAndFade.h"

#include <utility>

#include "zandortools/Menus/Body.h"
#include "zandortools/Menus/Menu.h"

namespace ZandorTools::Menus {

void MoveAndFade::Play(Menu& menu, Callback callback) const {
    Run(menu, MoveAndFading(BodyOf(menu), _moveFadeProperties, std::move(callback)));
}

void MoveAndFade::SetToFrom(Menu& menu) const {
    Stop(menu);
    Engine::RectTransform* rect = RectOf(menu);
    SetPosition(rect, _moveFadeProperties.FromPosition * SizeOf(rect));
    SetAlpha(AlphaOf(menu), _moveFadeProperties.FromAlpha);
}

void MoveAndFade::SetToTo(Menu& menu) const {
    Stop(menu);
    Engine::RectTransform* rect = RectOf(menu);
    SetPosition(rect, _moveFadeProperties.ToPosition * SizeOf(rect));
    SetAlpha(AlphaOf(menu), _moveFadeProperties.ToAlpha);
}

Engine::Routine MoveAndFade::MoveAndFading(Engine::Ref<Body> body, MoveFadeProperties p,
                                           Callback onEnd) {
    using Phase = ChannelState::Phase;
    const double start = Now();
    const double fadeStart = start + static_cast<double>(p.FadeDelay);
    const double moveStart = start + static_cast<double>(p.MoveDelay);
    // With a 0.25 s fade and no delay, and a 0.25 s slide delayed by 0.5 s, the end is at 0.75 s:
    // at 0.3 s alpha holds ToAlpha while the position still waits at its start.
    const double end = start + static_cast<double>(p.TotalDuration());

    // The body's pieces are looked up once and then held weakly.
    Engine::Ref<Engine::AlphaGroup> group;
    Engine::Ref<Engine::RectTransform> rect;
    if (Body* target = body.Get(); target != nullptr) {
        group = target->CanvasGroup();
        rect = target->RectTransform();
    }
    const glm::vec2 size = SizeOf(rect.Get());
    const glm::vec2 startPosition = p.FromPosition * size;
    const glm::vec2 endPosition = p.ToPosition * size;
    SetAlpha(group, p.FromAlpha);
    SetPosition(rect, startPosition);

    for (double now = Now(); Before(now, end); now = Now()) {
        if (const ChannelState fade = Channel(now, fadeStart, p.FadeDuration, p.FadeCurve);
            fade.phase != Phase::Before) {
            SetAlpha(group, fade.phase == Phase::During
                                ? ClampedLerp(p.FromAlpha, p.ToAlpha, fade.factor)
                                : p.ToAlpha);
        }
        // Position is not clamped: from 0 to 100, a curve factor of 1.1 gives 110, where alpha
        // would stop at its end value.
        if (const ChannelState move = Channel(now, moveStart, p.MoveDuration, p.MoveCurve);
            move.phase != Phase::Before) {
            SetPosition(rect, move.phase == Phase::During
                                  ? UnclampedLerp(startPosition, endPosition, move.factor)
                                  : endPosition);
        }
        co_await Engine::NextFrame{};
    }
    // Needed after the loop because the last frame drawn may fall short of the end, and zero
    // timings may skip the loop.
    SetAlpha(group, p.ToAlpha);
    SetPosition(rect, endPosition);
    if (onEnd) {
        onEnd();
    }
}

}  // namespace ZandorTools::Menus
