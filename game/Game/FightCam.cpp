/*
 * Turns the positions of two fighters into camera poses, once per frame. Update first collects
 * padded box corners around the fighters' bodies into points_, which the later fitting steps read.
 * While the rig follows, it glides towards TargetFor and places the gameplay camera; otherwise it
 * leaves the rig alone and runs the knock-out view through FrameFinish. Each view is first set to
 * its unpulled place and then moved by what FitDistance returns, so one frame's pull does not
 * build on the last.
 */
#include "game/Game/FightCam.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"

namespace Game {

namespace {

// Two ragdolls of up to 16 bodies, eight corners each.
constexpr size_t kPointsReserved = 2 * 16 * 8;

// A screen without a size yet counts as portrait 9:16, which also keeps the division away from
// zero.
float ScreenAspect() {
    const int width = Engine::Screen::Width();
    const int height = Engine::Screen::Height();
    return width > 0 && height > 0 ? static_cast<float>(width) / static_cast<float>(height)
                                   : 9.0f / 16.0f;
}

}  // namespace

// Each point is tested against four planes, and the largest move that any of them asks for wins.
// An empty set of points gives 0.
float FightCam::FitDistance(const glm::quat& rotation, float fieldOfView, float aspect,
                            const glm::vec3& position, const glm::vec3& direction,
                            std::span<const glm::vec3> points) {
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    const float slope = std::tan(glm::radians(fieldOfView) * 0.5f);
    // With a 60 degree field of view slope is about 0.577, so top is 0.577 * 0.76 = 0.439 and
    // bottom 0.577 * 0.52 = 0.300: the frame reaches higher above the view's axis than below it.
    const float top = slope * (2.0f * FrameTop - 1.0f);
    const float bottom = slope * (1.0f - 2.0f * FrameBottom);
    const float side = slope * aspect * (1.0f - 2.0f * FrameSideMargin);
    // The four edges of the framed part as planes through the view, normals pointing in: a
    // point q (from the view) is inside when n · q >= 0 for each. Moving the view by s along
    // `direction` turns n · q into n · q − s (n · direction).
    const glm::vec3 edges[4] = {-up + top * forward, up + bottom * forward, -right + side * forward,
                                right + side * forward};
    float distance = 0.0f;
    for (const glm::vec3& point : points) {
        const glm::vec3 q = point - position;
        for (const glm::vec3& edge : edges) {
            const float inside = glm::dot(edge, q);
            const float gain = glm::dot(edge, direction);
            // Both values must be negative: the point lies outside and the move brings it closer
            // to this plane. With inside = -2 and gain = -0.5 the move is 4, which puts the point
            // exactly on the plane.
            if (inside < 0.0f && gain < 0.0f) {
                distance = std::max(distance, inside / gain);
            }
        }
    }
    // A quotient that overflowed would throw the view to infinity, so the view stays where it is
    // instead.
    return std::isfinite(distance) ? distance : 0.0f;
}

bool FightCam::GatherFighterPoints() {
    points_.clear();
    for (const Engine::Ref<Engine::SceneObject>* fighter : {&FighterA, &FighterB}) {
        const Engine::SceneObject* hips = fighter->Get();
        if (hips == nullptr || !hips->ActiveInHierarchy()) {
            continue;
        }
        // The hips are the ragdoll's first body; its siblings are the others.
        const Engine::Transform* ragdoll = hips->GetTransform().Parent();
        // Hips without a parent still count as a single body, taken from the hips themselves in
        // the loop.
        const size_t count = ragdoll != nullptr ? ragdoll->ChildCount() : 1;
        for (size_t i = 0; i < count; ++i) {
            const Engine::Transform* body =
                ragdoll != nullptr ? ragdoll->GetChild(i) : &hips->GetTransform();
            if (body == nullptr || !body->Owner().ActiveInHierarchy()) {
                continue;
            }
            const auto* collider = body->Owner().GetComponent<Engine::Collider>();
            if (collider == nullptr || collider->IsTrigger()) {
                continue;
            }
            const Engine::Bounds box = collider->GetBounds();
            const glm::vec3 reach = box.extents + glm::vec3(LimbPadding);
            // The three low bits of corner pick the signs of x, y and z: corner 5 is binary 101,
            // so it gives +x, -y, +z.
            for (int corner = 0; corner < 8; ++corner) {
                points_.push_back(box.center + glm::vec3((corner & 1) != 0 ? reach.x : -reach.x,
                                                         (corner & 2) != 0 ? reach.y : -reach.y,
                                                         (corner & 4) != 0 ? reach.z : -reach.z));
            }
        }
    }
    return !points_.empty();
}

// Reads points_, so GatherFighterPoints must have run this frame. The position is passed
// separately from the view's rotation, and a view without a VirtualCamera is measured at 60
// degrees.
float FightCam::FitView(const Engine::SceneObject& view, const glm::vec3& position,
                        const glm::vec3& direction) const {
    const auto* lens = view.GetComponent<Engine::VirtualCamera>();
    const float fieldOfView = lens != nullptr ? lens->lens.fieldOfView : 60.0f;
    return FitDistance(view.GetTransform().Rotation(), fieldOfView, ScreenAspect(), position,
                       direction, points_);
}

void FightCam::FrameBossView() {
    auto* boss = bossCam.Get();
    if (boss == nullptr || !bossOnRig_) {
        return;
    }
    Engine::Transform& view = boss->GetTransform();
    // Back to the rest place before measuring, or last frame's pull would be kept and the view
    // could never come closer again.
    view.LocalPosition(bossRest_);
    const glm::vec3 back = -view.Forward();
    const float pull = FitView(boss->Owner(), view.Position(), back);
    view.Position(view.Position() + back * pull);
}

// With startPos.x = 12 and fighters at z = -1 and 2, the spread is 3: x is 12 - 5 + 3 * 3 = 16 and
// z is 0.5. The height stays that of the rest pose.
glm::vec3 FightCam::TargetFor(float fighterAz, float fighterBz) const {
    const float spread = std::abs(fighterAz - fighterBz);
    return {std::max(MinimumSideDistance,
                     startPos.x - SideDistanceOffset + SideDistancePerUnitApart * spread),
            startPos.y, (fighterAz + fighterBz) * 0.5f};
}

void FightCam::Start() {
    if (const auto* cam = gameplayCam.Get(); cam != nullptr) {
        startPos = cam->GetTransform().Position();
    }
    smoothPos = startPos;
    velocity = glm::vec3(0.0f);
    points_.reserve(kPointsReserved);
    if (const auto* boss = bossCam.Get(); boss != nullptr) {
        // FrameBossView writes bossRest_ back as a local position, so it moves the boss camera
        // only if it is a direct child of this rig.
        bossOnRig_ = boss->GetTransform().Parent() == &GetTransform();
        bossRest_ = boss->GetTransform().LocalPosition();
    }
}

glm::vec3 FightCam::FinishPose(const glm::vec3& a, const glm::vec3& b, glm::vec3& lookAt) {
    lookAt = (a + b) * 0.5f;
    const float spread = glm::length(a - b);
    // The second term starts at 6 and passes the minimum of 8 once the fighters are more than 2/3
    // of a unit apart; at 2 units apart the distance is 12.
    const float distance = std::max(
        FinishMinimumDistance, FinishMinimumDistance * 0.75f + FinishDistancePerUnitApart * spread);
    return lookAt + glm::normalize(FinishDirection) * distance;
}

void FightCam::FrameFinish(const glm::vec3& a, const glm::vec3& b) {
    Engine::SceneObject* view = finishCam.Get();
    if (view == nullptr) {
        return;
    }
    glm::vec3 centre{0.0f};
    const glm::vec3 position = FinishPose(a, b, centre);
    // The first call after the rig stops following jumps to the pose, since the stored one may
    // belong to an earlier knock-out.
    if (!finishPlaced_) {
        finishCentre_ = position;
        finishVelocity_ = glm::vec3(0.0f);
        finishPlaced_ = true;
    } else {
        // Real time: the knock-out slows the game to a tenth, the view keeps up all the same.
        finishCentre_ = Engine::MathUtil::SmoothDamp(finishCentre_, position, finishVelocity_,
                                                     SmoothTime, Engine::MathUtil::Infinity,
                                                     Engine::Time::UnscaledDeltaTime());
    }
    view->GetTransform().Position(finishCentre_);
    const glm::vec3 forward = centre - finishCentre_;
    // A view that sits on its target has no direction to normalise, so it keeps its old rotation.
    if (glm::dot(forward, forward) > 1e-6f) {
        view->GetTransform().Rotation(
            glm::quatLookAtLH(glm::normalize(forward), glm::vec3(0.0f, 1.0f, 0.0f)));
        // Back along the line of sight until the fallen fighter and the other one fit.
        const glm::vec3 back = -glm::normalize(forward);
        const float pull = FitView(*view, finishCentre_, back);
        // The pull goes to the transform only. finishCentre_ stays unpulled, so the smoothing does
        // not chase it.
        view->GetTransform().Position(finishCentre_ + back * pull);
    }
}

void FightCam::Update() {
    Engine::SceneObject* a = FighterA.Get();
    Engine::SceneObject* b = FighterB.Get();
    if (a == nullptr || b == nullptr) {
        return;
    }
    GatherFighterPoints();
    if (!active) {
        FrameBossView();
        FrameFinish(a->GetTransform().Position(), b->GetTransform().Position());
        return;
    }
    // Cleared while following, so that the next knock-out view starts with a jump.
    finishPlaced_ = false;
    targetPos = TargetFor(a->GetTransform().Position().z, b->GetTransform().Position().z);
    if (reset) {
        // A new level: jump into place rather than glide from the last fight's framing.
        smoothPos = targetPos;
        velocity = glm::vec3(0.0f);
    } else {
        smoothPos =
            Engine::MathUtil::SmoothDamp(smoothPos, targetPos, velocity, SmoothTime,
                                         Engine::MathUtil::Infinity, Engine::Time::DeltaTime());
    }
    // The rig carries height and depth only; the side distance goes into the camera's local x
    // below.
    GetTransform().Position({0.0f, smoothPos.y, smoothPos.z});
    FrameBossView();
    if (auto* cam = gameplayCam.Get(); cam != nullptr) {
        Engine::Transform& view = cam->GetTransform();
        view.LocalPosition({smoothPos.x, 0.0f, 0.0f});
        // Farther out along the rig's side axis when the fighters need it, at once.
        const glm::vec3 side = GetTransform().TransformDirection(glm::vec3(1.0f, 0.0f, 0.0f));
        const float pull = FitView(cam->Owner(), view.Position(), side);
        view.LocalPosition({smoothPos.x + pull, 0.0f, 0.0f});
    }
    // Reached only on a followed frame, so a reset asked for while a fighter is missing or the rig
    // is inactive waits until it can be used.
    reset = false;
}

}  // namespace Game
