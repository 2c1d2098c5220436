#pragma once

#include <algorithm>
#include <glm/glm.hpp>

#include "zandortools/Menus/Transition.h"

namespace ZandorTools::Menus {

// Fades and scales the body at once, each channel with its own delay, duration and curve, over
// real time. The scale is the local scale of the body's object.
class Pop : public Transition {
public:
    // Seconds for delays and durations; alpha 0..1; local scales.
    struct PopProperties {
        float FromAlpha = 0.0f;
        float ToAlpha = 1.0f;
        float FadeDelay = 0.0f;
        float FadeDuration = 0.25f;
        Curve FadeCurve;
        float ScaleDelay = 0.0f;
        float ScaleDuration = 0.25f;
        Curve ScaleCurve;
        glm::vec3 FromScale{0.0f, 0.0f, 0.0f};
        glm::vec3 ToScale{1.0f, 1.0f, 1.0f};

        // The longer of the two channels, delay included.
        float TotalDuration() const {
            return std::max(FadeDelay + FadeDuration, ScaleDelay + ScaleDuration);
        }
    };

    using Transition::Transition;

    PopProperties _popProperties;

    void Play(Menu& menu, Callback callback = {}) const override;
    void SetToFrom(Menu& menu) const override;
    void SetToTo(Menu& menu) const override;

    // The routine: alpha := FromAlpha and scale := FromScale at once; every frame each channel
    // past its delay moves (alpha clamped, scale unclamped) and holds its end value once its
    // duration is over; after TotalDuration both end values and `onEnd`.
    static Engine::Routine Poping(Engine::Ref<Body> body, PopProperties properties,
                                  Callback onEnd = {});
};

}  // namespace ZandorTools::Menus
