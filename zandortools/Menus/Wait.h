#pragma once

#include "zandortools/Menus/Transition.h"

namespace ZandorTools::Menus {

// Animates nothing: waits `duration` seconds of game time (scaled by the time scale), then calls
// back. For menus whose own content animates itself.
class Wait : public Transition {
public:
    using Transition::Transition;

    // Seconds of game time, default 0.25.
    float duration = 0.25f;

    void Play(Menu& menu, Callback callback = {}) const override;
    // Both only stop the menu's routine: there is no pose to set.
    void SetToFrom(Menu& menu) const override;
    void SetToTo(Menu& menu) const override;

    // The routine: one wait of `duration` game seconds (at least until the next frame), then
    // `onEnd`.
    static Engine::Routine Waiting(float duration, Callback onEnd);
};

}  // namespace ZandorTools::Menus
