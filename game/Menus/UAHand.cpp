/*
 * Shows a pointer-following hand by rebuilding its whole pose each frame. Update starts from a
 * neutral pose at the hand's position, lets a running press or release bend it through the curves,
 * then reads the pointer and writes the result to the pivot and circle. Begin and StartReleasing
 * only set flags and the timer, so the animation they start first advances on the next Update.
 */
#include "game/Menus/UAHand.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "zandortools/Lumet/LumetMembers.h"
#include "zandortools/MobileInputs/MobileInputs.h"

namespace Menus {

using ZandorTools::MobileInputs::MobileInputs;

// Only the first enable sets this state. A later one returns early, so a press or release
// interrupted by disabling carries on with the time it had left.
void UAHand::OnEnable() {
    if (enabledOnce_) {
        return;
    }
    enabledOnce_ = true;
    // An empty release: the first frame ends it and hides the pivot.
    ascending = true;
    descending = false;
    timer = 0.0f;
}

void UAHand::Update() {
    // Real time, read as such: dividing the scaled frame time by the time scale breaks at 0.
    const float deltaTime = Engine::Time::UnscaledDeltaTime();
    // The pose restarts from neutral, so curve offsets don't pile up over frames. While the hand
    // is merely held no curve applies, so curves that don't end at 0 turn, 0 raise and scale 1
    // make it jump when the press ends.
    pivotPosition = HandTransform().Position();
    pivotRotation = glm::vec3(0.0f);
    pivotSize = glm::vec3(size);

    if (descending) {
        if (timer > 0.0f) {
            timer -= deltaTime;
            // Progress climbs as the timer runs down: with duration 1 and 0.25 s left it is 0.75.
            // The clamp catches the last step, which can take the timer below zero.
            const float progress =
                duration > 0.0f ? std::clamp(1.0f - timer / duration, 0.0f, 1.0f) : 1.0f;
            PoseAt(progress);
        }
        if (timer <= 0.0f) {
            circleOpacity = 1.0f;
            descending = false;
        }
    }
    if (ascending) {
        if (timer > 0.0f) {
            timer -= deltaTime;
            // Here progress falls with the timer, so 0.25 s left of 1 s gives 0.25.
            const float progress =
                duration > 0.0f ? std::clamp(timer / duration, 0.0f, 1.0f) : 0.0f;
            PoseAt(progress);
        }
        if (timer <= 0.0f) {
            circleOpacity = 0.0f;
            ascending = false;
            if (Engine::RectTransform* posed = pivot.Get(); posed != nullptr) {
                posed->Owner().SetActive(false);
            }
        }
    }
    // Added after both phases, so the tilt also holds while no curve is running.
    pivotRotation.z += angle;

    MobileInputs::Tick();
    if (active) {
        if (MobileInputs::down) {
            Begin();
        }
        // Tested after the press, so if both flags are set in one frame the release wins.
        if (MobileInputs::up) {
            StartReleasing();
        }
        if (MobileInputs::hold) {
            FollowPointer(deltaTime);
        }
    }
    ApplyPose();
}

void UAHand::PoseAt(float progress) {
    // The release retraces the press: both raise by the curve in units of `size`.
    pivotPosition.y += positionCurve.Evaluate(progress) * size;
    pivotRotation.z += rotationCurve.Evaluate(progress);
    pivotSize *= sizeCurve.Evaluate(progress);
    SetAlpha(image.Get(), progress);
    circleOpacity = progress;
}

void UAHand::FollowPointer(float deltaTime) {
    Engine::Transform& hand = HandTransform();
    // The share of the gap closed this frame: with lerp 10, a 0.02 s frame closes 0.2 of it. The
    // cap at 1 keeps a long frame from overshooting the finger.
    const float fraction = std::min(1.0f, deltaTime * lerp);
    const glm::vec3 finger(MobileInputs::position, 0.0f);
    hand.Position(hand.Position() + (finger - hand.Position()) * fraction);
    // Being the last sibling draws the hand over the others; the check skips the reorder when it
    // is already there.
    if (const Engine::Transform* parent = hand.Parent();
        parent != nullptr && hand.GetSiblingIndex() + 1 != parent->ChildCount()) {
        hand.SetAsLastSibling();
    }
    if (assets.empty()) {
        return;
    }
    // The remainder keeps the lookup in range even if the list shrank after index was set. The
    // picture is refreshed only here, so a Change shows once the pointer is held.
    const Asset& shown = assets[index % assets.size()];
    if (Engine::Image* picture = image.Get(); picture != nullptr) {
        picture->Sprite(shown.sprite);
    }
    if (Engine::RectTransform* placed = imageRT.Get(); placed != nullptr) {
        placed->AnchoredPosition(shown.offset);
    }
}

void UAHand::ApplyPose() {
    if (Engine::RectTransform* posed = pivot.Get(); posed != nullptr) {
        Engine::Transform& transform = posed->GetTransform();
        transform.Position(pivotPosition);
        transform.LocalEulerAngles(pivotRotation);
        transform.LocalScale(pivotSize);
    }
    if (Engine::RectTransform* circle = circleRT.Get(); circle != nullptr) {
        circle->GetTransform().LocalScale(circleSize * pivotSize);
    }
    SetAlpha(circleImage.Get(), circleOpacity);
}

void UAHand::Begin() {
    if (Engine::RectTransform* posed = pivot.Get(); posed != nullptr) {
        posed->Owner().SetActive(true);
    }
    HandTransform().Position(glm::vec3(MobileInputs::position, 0.0f));
    descending = true;
    ascending = false;
    timer = duration;
}

void UAHand::End() {
    StartReleasing();
}

// Runs the full duration from progress 1, even when it cuts a press short.
void UAHand::StartReleasing() {
    ascending = true;
    descending = false;
    timer = duration;
}

void UAHand::Activate() {
    active = true;
}

// The release still plays out, because Update runs the timers whether or not active is set.
void UAHand::Deactivate() {
    active = false;
    StartReleasing();
}

void UAHand::Change() {
    index = assets.empty() ? 0 : (index + 1) % assets.size();
}

Engine::Transform& UAHand::HandTransform() const {
    if (Engine::RectTransform* rect = self.Get(); rect != nullptr) {
        return rect->GetTransform();
    }
    return GetTransform();
}

void UAHand::SetAlpha(Engine::Image* target, float alpha) {
    if (target == nullptr) {
        return;
    }
    Engine::Color color = target->Color();
    color.a = alpha;
    target->Color(color);
}

}  // namespace Menus

namespace {

using ZandorTools::Lumet::Command;

// What the debug inspector shows of the finger indicator.
const ZandorTools::Lumet::LumetMarks<Menus::UAHand> lumetMarks([](auto& marks) {
    marks.Method("Activate", &Menus::UAHand::Activate);
    marks.Method("Deactivate", &Menus::UAHand::Deactivate);
    marks.Method("Change", &Menus::UAHand::Change, Command::Text("Change the aspect of the hand."));
    marks.Field("size", &Menus::UAHand::size, Command::RangeFloat(0.0f, 20.0f));
    marks.Field("circleSize", &Menus::UAHand::circleSize, Command::RangeFloat(0.0f, 20.0f));
    marks.Field("angle", &Menus::UAHand::angle, Command::RangeFloat(-180.0f, 180.0f));
});

}  // namespace
