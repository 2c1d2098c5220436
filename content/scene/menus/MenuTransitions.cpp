/*
 * Fills a struct of pointers to the menu transition assets, taking them from the registry or
 * adding them to it. FindOrCreate calls FindOr once per name; the lambda passed with the name sets
 * durations, ranges and curves, and runs only when the lookup finds nothing. The registry keeps
 * the objects and the returned struct merely points at them, so the struct must not be used after
 * the registry is gone.
 */
#include "content/scene/menus/MenuTransitions.h"

#include <memory>
#include <utility>

#include "engine/core/AssetRegistry.h"
#include "engine/math/AnimationCurve.h"
#include "zandortools/Menus/Fade.h"
#include "zandortools/Menus/MoveAndFade.h"
#include "zandortools/Menus/Pop.h"

namespace Content {

namespace {

using ZandorTools::Menus::Fade;
using ZandorTools::Menus::MoveAndFade;
using ZandorTools::Menus::Pop;
using ZandorTools::Menus::Transition;

// Fast start, soft landing.
Engine::AnimationCurve EaseOut() {
    return Engine::AnimationCurve{{0.0f, 0.0f, 2.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
}

// Passes the end by about 8 % and settles back: the pop of a pop-up.
Engine::AnimationCurve Overshoot() {
    return Engine::AnimationCurve{
        {0.0f, 0.0f, 3.0f, 3.0f}, {0.65f, 1.08f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
}

// Looks the name up as the base type Transition, so an asset of another transition kind under that
// name is returned as it is, and T and configure go unused. A new asset is configured before Add
// takes ownership of it, so the registry does not receive a half-set one.
template <class T, class Configure>
const Transition* FindOr(Engine::AssetRegistry& registry, const char* name, Configure configure) {
    if (const Transition* existing = registry.Find<Transition>(name); existing != nullptr) {
        return existing;
    }
    auto created = std::make_unique<T>(name);
    configure(*created);
    return &registry.Add(std::move(created));
}

}  // namespace

MenuTransitions MenuTransitions::FindOrCreate(Engine::AssetRegistry& registry) {
    MenuTransitions out;
    out.fadeIn = FindOr<Fade>(registry, FadeInName, [](Fade& fade) {
        fade._duration = 0.25f;
        fade._fromAlpha = 0.0f;
        fade._toAlpha = 1.0f;
    });
    out.fadeOut = FindOr<Fade>(registry, FadeOutName, [](Fade& fade) {
        fade._duration = 0.25f;
        fade._fromAlpha = 1.0f;
        fade._toAlpha = 0.0f;
    });
    out.popIn = FindOr<Pop>(registry, PopInName, [](Pop& pop) {
        Pop::PopProperties& p = pop._popProperties;
        p.FromAlpha = 0.0f;
        p.ToAlpha = 1.0f;
        p.FadeDuration = 0.2f;
        // Never a zero scale: the body's rectangle stays invertible for hit tests.
        p.FromScale = {0.5f, 0.5f, 1.0f};
        p.ToScale = {1.0f, 1.0f, 1.0f};
        p.ScaleDuration = 0.3f;
        // The peak of 1.08 at 0.65 of the 0.3 s falls at about 0.2 s. Blended between 0.5 and 1 it
        // gives a scale of 0.5 + 0.5 × 1.08 = 1.04 before settling at 1.
        p.ScaleCurve = Overshoot();
    });
    out.popOut = FindOr<Pop>(registry, PopOutName, [](Pop& pop) {
        Pop::PopProperties& p = pop._popProperties;
        p.FromAlpha = 1.0f;
        p.ToAlpha = 0.0f;
        p.FadeDuration = 0.2f;
        p.FromScale = {1.0f, 1.0f, 1.0f};
        p.ToScale = {0.85f, 0.85f, 1.0f};
        // No curve is assigned here, so ScaleCurve keeps the value Pop starts with.
        p.ScaleDuration = 0.2f;
    });
    out.slideIn = FindOr<MoveAndFade>(registry, SlideInName, [](MoveAndFade& slide) {
        MoveAndFade::MoveFadeProperties& p = slide._moveFadeProperties;
        p.FromAlpha = 0.0f;
        p.ToAlpha = 1.0f;
        p.FadeDuration = 0.25f;
        p.FromPosition = {0.0f, -0.08f};
        p.ToPosition = {0.0f, 0.0f};
        p.MoveDuration = 0.3f;
        p.MoveCurve = EaseOut();
    });
    out.slideOut = FindOr<MoveAndFade>(registry, SlideOutName, [](MoveAndFade& slide) {
        MoveAndFade::MoveFadeProperties& p = slide._moveFadeProperties;
        p.FromAlpha = 1.0f;
        p.ToAlpha = 0.0f;
        p.FadeDuration = 0.2f;
        p.FromPosition = {0.0f, 0.0f};
        p.ToPosition = {0.0f, -0.08f};
        p.MoveDuration = 0.2f;
    });
    out.instant = FindOr<Fade>(registry, InstantName, [](Fade& fade) {
        fade._duration = 0.0f;
        fade._fromAlpha = 1.0f;
        fade._toAlpha = 1.0f;
    });
    return out;
}

}  // namespace Content
