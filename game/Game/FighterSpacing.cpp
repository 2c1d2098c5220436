/*
 * Holds two ragdolls apart by treating four bodies of each as balls and testing every cross pair.
 * The physics step corrects velocities so that a pair does not end the step overlapping, and the
 * frame update corrects the positions of pairs that still overlap. Both go through Bind, which
 * fills the ball arrays, and through ForEachNearPair, which picks the pairs and hands over the
 * inverse masses that share out each correction.
 */
#include "game/Game/FighterSpacing.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/HumanBodyBones.h"
#include "engine/anim/RagdollController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"

namespace Game {

namespace {

float InverseMass(const Engine::Rigidbody& body) {
    // Zero stands for a body that cannot be pushed: its partner then takes the whole correction.
    // The negated test also sends a mass that is not a number to zero.
    return body.IsKinematic() || !(body.Mass() > 0.0f) ? 0.0f : 1.0f / body.Mass();
}

// The radius of the largest ball the body's collider holds around its centre.
float InnerRadius(const Engine::Rigidbody& body) {
    const glm::vec3 scale = glm::abs(body.GetTransform().LossyScale());
    if (const auto* box = body.Owner().GetComponent<Engine::BoxCollider>(); box != nullptr) {
        const glm::vec3 size = box->Size() * scale;
        // Half the shortest scaled side: a box of 0.4 by 0.3 by 0.2 gives 0.1.
        return 0.5f * std::min({size.x, size.y, size.z});
    }
    if (const auto* capsule = body.Owner().GetComponent<Engine::CapsuleCollider>();
        capsule != nullptr) {
        return capsule->Radius() * std::max({scale.x, scale.y, scale.z});
    }
    // Without a box or capsule the body counts as a point at its centre of mass.
    return 0.0f;
}

}  // namespace

FighterSpacing::Balls FighterSpacing::BallsOf(const Engine::RagdollController& ragdoll) {
    using B = Engine::HumanBodyBones;
    Balls balls{};
    size_t i = 0;
    for (B bone : {B::Hips, B::Spine, B::Chest, B::Head}) {
        if (Engine::Rigidbody* body = ragdoll.GetBody(bone); body != nullptr) {
            balls[i].body = body;
            balls[i].radius = InnerRadius(*body);
        }
        // Counted for missing bones too, so each bone keeps its slot and slot 0 is the hips, which
        // Bind relies on.
        ++i;
    }
    return balls;
}

namespace {

// Calls `act(one, other, normal, gap, wa, wb)` for every pair of balls, one of each side, that
// can still be moved (wa + wb > 0: at least one of them dynamic) and lie within a metre of
// touching; `normal` points from the first towards the second, `gap` is the room between their
// surfaces (negative: overlapping).
template <class Act>
void ForEachNearPair(FighterSpacing::Balls& a, FighterSpacing::Balls& b, float margin, Act&& act) {
    for (FighterSpacing::Ball& mine : a) {
        Engine::Rigidbody* one = mine.body.Get();
        if (one == nullptr || !one->IsInWorld()) {
            continue;
        }
        for (FighterSpacing::Ball& theirs : b) {
            Engine::Rigidbody* other = theirs.body.Get();
            if (other == nullptr || !other->IsInWorld()) {
                continue;
            }
            const float wa = InverseMass(*one);
            const float wb = InverseMass(*other);
            // Two immovable bodies are skipped here, which also keeps the divisions by wa + wb in
            // the callbacks away from zero.
            if (!(wa + wb > 0.0f)) {
                continue;
            }
            const glm::vec3 between = other->WorldCenterOfMass() - one->WorldCenterOfMass();
            const float distance = glm::length(between);
            const float gap = distance - (mine.radius + theirs.radius + margin);
            // Far apart (no step of a fight closes a metre), or not a number.
            if (!(gap < 1.0f)) {
                continue;
            }
            // Centres that coincide part along the fight line (world z), the first body back.
            const glm::vec3 normal =
                distance > 1e-5f ? between / distance : glm::vec3(0.0f, 0.0f, 1.0f);
            // Applied at once, so a body's later pairs start from the velocity its earlier pairs
            // left it with.
            act(*one, *other, normal, gap, wa, wb);
        }
    }
}

}  // namespace

void FighterSpacing::Separate(Balls& a, Balls& b, float seconds) {
    if (!(seconds > 0.0f)) {
        return;
    }
    ForEachNearPair(a, b, Margin,
                    [seconds](Engine::Rigidbody& one, Engine::Rigidbody& other,
                              const glm::vec3& normal, float gap, float wa, float wb) {
                        // Negative when the two approach each other, so adding closing * seconds
                        // to the gap shrinks it.
                        const float closing = glm::dot(other.Velocity() - one.Velocity(), normal);
                        const float predicted = gap + closing * seconds;
                        // A gap of -0.1 may end the step at -0.02, as 0.8 of the overlap is taken
                        // back; a pair still apart may close to 0, which is Margin short of
                        // contact.
                        const float wanted = gap < 0.0f ? gap * (1.0f - PushOutShare) : 0.0f;
                        if (!(predicted < wanted)) {
                            return;
                        }
                        // With gap -0.1, no closing speed, a 0.02 s step and two bodies of mass 1,
                        // this is 0.08 / 0.02 / 2 = 2: each body gains 2 m/s outwards, and
                        // together they part by 0.08 in the step.
                        const float impulse = (wanted - predicted) / seconds / (wa + wb);
                        if (wa > 0.0f) {
                            one.Velocity(one.Velocity() - normal * (impulse * wa));
                        }
                        if (wb > 0.0f) {
                            other.Velocity(other.Velocity() + normal * (impulse * wb));
                        }
                    });
}

void FighterSpacing::PushApart(Balls& a, Balls& b) {
    ForEachNearPair(a, b, 0.0f,
                    [](Engine::Rigidbody& one, Engine::Rigidbody& other, const glm::vec3& normal,
                       float gap, float wa, float wb) {
                        if (!(gap < 0.0f)) {
                            return;
                        }
                        // For an overlap of 0.03 and masses 1 and 2, the share is 0.03 / 1.5 =
                        // 0.02: the lighter body moves 0.02 and the heavier 0.01, which closes the
                        // overlap exactly.
                        const float share = -gap / (wa + wb);
                        if (wa > 0.0f) {
                            one.Position(one.Position() - normal * (share * wa));
                        }
                        if (wb > 0.0f) {
                            other.Position(other.Position() + normal * (share * wb));
                        }
                    });
}

bool FighterSpacing::Bind() {
    const Engine::RagdollController* a = first.Get();
    const Engine::RagdollController* b = second.Get();
    if (a == nullptr || b == nullptr) {
        return false;
    }
    // Only the hips are checked, and if either is gone both sides are looked up afresh. A ragdoll
    // without a hips body is therefore looked up on every call.
    if (firstBalls_[0].body.Get() == nullptr || secondBalls_[0].body.Get() == nullptr) {
        firstBalls_ = BallsOf(*a);
        secondBalls_ = BallsOf(*b);
    }
    return true;
}

void FighterSpacing::FixedUpdate() {
    if (Bind()) {
        Separate(firstBalls_, secondBalls_, Engine::Time::DeltaTime());
    }
}

void FighterSpacing::Update() {
    if (Bind()) {
        PushApart(firstBalls_, secondBalls_);
    }
}

}  // namespace Game
