/*
 * Supplies the steps that concrete transitions build on. Their Play passes a routine to Run, which
 * prefers the menu manager; the routine reads Now, asks Channel where a value stands, blends start
 * and end with one of the lerps and writes the result through a setter until the phase is After.
 * The pose setters call Stop first, then use the same lookups and writes.
 */
#include "zandortools/Menus/Transition.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "zandortools/Menus/Body.h"
#include "zandortools/Menus/Menu.h"
#include "zandortools/Menus/MenuManager.h"

namespace ZandorTools::Menus {

namespace {
// The same allowance the routine scheduler gives its waits: 60 steps of 1/60 s add up to a
// hair less than 1 s, and a transition of 1 s must still end on the 60th frame.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

void Transition::Run(Menu& menu, Engine::Routine routine) {
    if (MenuManager* manager = MenuManager::Instance(); manager != nullptr) {
        manager->PlayTransition(menu, std::move(routine));
        return;
    }
    Engine::Log::Error("Transition of menu " + menu.ID() + " played without a MenuManager!");
    Engine::Application::Current().Routines().Start(std::move(routine));
}

void Transition::Stop(const Menu& menu) {
    if (MenuManager* manager = MenuManager::Instance(); manager != nullptr) {
        manager->StopTransition(menu);
    }
}

double Transition::Now() {
    return Engine::Time::UnscaledTime();
}

bool Transition::Before(double now, double end) {
    return now + kTimeTolerance < end;
}

// The two outer phases are ruled out first, so a duration of 0 goes straight to After and never
// reaches the division below. Example: start 2.0, duration 0.5, now 2.1 gives During with progress
// 0.2.
Transition::ChannelState Transition::Channel(double now, double start, float duration,
                                             const Curve& curve) {
    ChannelState state;
    if (Before(now, start)) {
        state.phase = ChannelState::Phase::Before;
        return state;
    }
    if (!Before(now, start + static_cast<double>(duration))) {
        state.phase = ChannelState::Phase::After;
        state.factor = 1.0f;
        return state;
    }
    const auto progress = static_cast<float>((now - start) / static_cast<double>(duration));
    state.phase = ChannelState::Phase::During;
    // The curve's value is passed on unclamped; limiting it is left to the lerp the caller picks.
    state.factor = curve ? curve->Evaluate(progress) : progress;
    return state;
}

// A factor of 1.2 from an overshooting curve is cut to 1, so the result stops at `to`.
float Transition::ClampedLerp(float from, float to, float factor) {
    return from + (to - from) * std::clamp(factor, 0.0f, 1.0f);
}

Body* Transition::BodyOf(const Menu& menu) {
    return menu.Body();
}

Engine::RectTransform* Transition::RectOf(const Menu& menu) {
    Body* body = BodyOf(menu);
    return body != nullptr ? body->RectTransform() : nullptr;
}

Engine::AlphaGroup* Transition::AlphaOf(const Menu& menu) {
    Body* body = BodyOf(menu);
    return body != nullptr ? body->CanvasGroup() : nullptr;
}

Engine::SceneObject* Transition::ObjectOf(const Menu& menu) {
    Body* body = BodyOf(menu);
    return body != nullptr ? &body->Owner() : nullptr;
}

glm::vec2 Transition::SizeOf(const Engine::RectTransform* rect) {
    return rect != nullptr ? rect->Size() : glm::vec2(0.0f);
}

void Transition::SetAlpha(Engine::AlphaGroup* group, float alpha) {
    if (group != nullptr) {
        group->Alpha(alpha);
    }
}

void Transition::SetPosition(Engine::RectTransform* rect, glm::vec2 position) {
    if (rect == nullptr) {
        return;
    }
    rect->AnchoredPosition(position);
    Engine::Transform& transform = rect->GetTransform();
    // Read after the anchored position is written, so x and y are the new ones and just the depth
    // is reset.
    if (const glm::vec3 local = transform.LocalPosition(); local.z != 0.0f) {
        transform.LocalPosition({local.x, local.y, 0.0f});
    }
}

void Transition::SetScale(Engine::SceneObject* object, glm::vec3 scale) {
    if (object != nullptr) {
        object->GetTransform().LocalScale(scale);
    }
}

}  // namespace ZandorTools::Menus
