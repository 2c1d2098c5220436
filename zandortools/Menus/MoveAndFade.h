#pragma once

#include <algorithm>
#include <glm/glm.hpp>

#include "zandortools/Menus/Transition.h"

namespace ZandorTools::Menus {

// Fades and slides the body at once, each channel with its own delay, duration and curve, over
// real time. Positions are fractions of the body's size, as for Move.
class MoveAndFade : public Transition {
public:
    // Seconds for delays and durations; alpha 0..1; positions in fractions of the body size.
    struct MoveFadeProperties {
        float FromAlpha = 0.0f;
        float ToAlpha = 1.0f;
        float FadeDelay = 0.0f;
        float FadeDuration = 0.25f;
        Curve FadeCurve;
        float MoveDelay = 0.0f;
        float MoveDuration = 0.25f;
        Curve MoveCurve;
        glm::vec2 FromPosition{0.0f, 0.0f};
        glm::vec2 ToPosition{0.0f, 0.0f};

        // The longer of the two channels, delay included.
        float TotalDuration() const {
            return std::max(FadeDelay + FadeDuration, MoveDelay + MoveDuration);
        }
    };

    using Transition::Transition;

    MoveFadeProperties _moveFadeProperties;

    void Play(Menu& menu, Callback callback = {}) const override;
    void SetToFrom(Menu& menu) const override;
    void SetToTo(Menu& menu) const override;

    // The routine: alpha := FromAlpha and position := FromPosition × size at once; every frame
    // each channel past its delay moves (alpha clamped, position unclamped) and holds its end
    // value once its duration is over; after TotalDuration both end values and `onEnd`.
    static Engine::Routine MoveAndFading(Engine::Ref<Body> body, MoveFadeProperties properties,
                                         Callback onEnd = {});
};

}  // namespace ZandorTools::Menus
