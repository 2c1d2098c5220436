#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"

namespace Engine {
class Image;
class RectTransform;
struct Sprite;
}  // namespace Engine

namespace Menus {

// A hand with a circle under its finger that follows the pointer on screen, for screen
// recordings of play. It reads the polled pointer (ZandorTools MobileInputs, ticked here every
// frame): a press brings the hand in over `duration` (pressing), it then follows the finger
// while held, and a release takes it out again over `duration` (releasing) and hides it.
//
// Parts: `self` (the hand's rectangle, moved to the finger; the object's own one when empty),
// `pivot` (posed every frame: raised, turned and scaled by the curves at progress p, turned by
// `angle`), `imageRT` and `image` (the hand picture, placed at the asset's offset), `circleRT`
// and `circleImage` (the touch circle). Any part may be missing and is then skipped.
//
// Units: positions in screen pixels (the canvas's world space), angles in degrees, durations in
// seconds of real time, so slow motion does not slow the hand. Starts idle (pivot hidden) when
// first enabled.
class UAHand : public Engine::Component {
public:
    // A picture of the hand and where it sits relative to the pivot (canvas units), so the
    // finger tip lands on the pointer.
    struct Asset {
        // Owned by its atlas. Default nullptr.
        const Engine::Sprite* sprite = nullptr;
        glm::vec2 offset{0.0f};
    };

    UAHand() = default;

    Engine::Ref<Engine::RectTransform> self;
    Engine::Ref<Engine::RectTransform> pivot;
    Engine::Ref<Engine::RectTransform> imageRT;
    Engine::Ref<Engine::RectTransform> circleRT;
    Engine::Ref<Engine::Image> circleImage;
    Engine::Ref<Engine::Image> image;
    // How fast the hand catches up with the finger (fraction per second). Default 10.
    float lerp = 10.0f;
    // Scale of the pivot, and the unit of its raise. Default 10.
    float size = 10.0f;
    // Scale of the circle relative to the pivot. Default 2.
    float circleSize = 2.0f;
    // Degrees the pivot is turned about the view axis. Default 45.
    float angle = 45.0f;
    // Follows the pointer. Default true.
    bool active = true;
    std::vector<Asset> assets;
    // Seconds of the press and of the release. Default 1.
    float duration = 1.0f;
    // Of progress p in 0..1: degrees of extra turn, raise (× size), and scale factor. Defaults:
    // 0, 0 and 1 throughout.
    Engine::AnimationCurve rotationCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
    Engine::AnimationCurve positionCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
    Engine::AnimationCurve sizeCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);

    // Runtime state (written by the hand every frame).
    glm::vec3 pivotPosition{0.0f};
    // Euler degrees.
    glm::vec3 pivotRotation{0.0f};
    glm::vec3 pivotSize{1.0f};
    // Seconds left of the press or release.
    float timer = 0.0f;
    float circleOpacity = 0.0f;
    // Pressing.
    bool descending = false;
    // Releasing.
    bool ascending = false;
    // The asset shown (wraps within assets).
    size_t index = 0;

    // Follow the pointer again.
    void Activate();
    // Stop following and take the hand out.
    void Deactivate();
    // Shows the pivot, puts the hand at the pointer and brings it in.
    void Begin();
    // Takes the hand out.
    void End();
    // The next asset, back to the first after the last.
    void Change();

protected:
    void OnEnable() override;
    void Update() override;

private:
    // The hand's transform: `self`, else this object's.
    Engine::Transform& HandTransform() const;
    void StartReleasing();
    void PoseAt(float progress);
    void FollowPointer(float deltaTime);
    void ApplyPose();
    static void SetAlpha(Engine::Image* target, float alpha);

    bool enabledOnce_ = false;
};

}  // namespace Menus
