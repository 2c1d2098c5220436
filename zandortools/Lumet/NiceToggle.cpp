/*
 * Flips a boolean and moves a knob towards the matching end, with position_ running from 0 to 1
 * and sliding_ telling Update whether to work.
 */
#include "zandortools/Lumet/NiceToggle.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ZandorTools::Lumet {

void NiceToggle::Initialize(bool b) {
    value = b;
    Refresh();
    // Must follow Refresh, which starts a slide that Teleport cancels.
    Teleport();
}

void NiceToggle::Press() {
    value = !value;
    pressed.Invoke(value);
    Refresh();
}

void NiceToggle::Refresh() {
    sliding_ = true;
    if (Engine::Image* image = track.Get(); image != nullptr) {
        image->Color(value ? onColor : offColor);
    }
}

void NiceToggle::Teleport() {
    sliding_ = false;
    Place(value ? 1.0f : 0.0f);
}

void NiceToggle::Update() {
    if (!sliding_) {
        return;
    }
    const float goal = value ? 1.0f : 0.0f;
    // A delta of 0.03 s over 0.15 s moves the knob by 0.2; a duration of zero or less finishes in
    // one update.
    const float step = duration > 0.0f ? Engine::Time::UnscaledDeltaTime() / duration : 1.0f;
    const float next =
        position_ < goal ? std::min(goal, position_ + step) : std::max(goal, position_ - step);
    Place(next);
    // The min and max above land exactly on the goal, so this comparison is reliable.
    sliding_ = next != goal;
}

void NiceToggle::Place(float position) {
    position_ = position;
    if (Engine::RectTransform* rect = knob.Get(); rect != nullptr) {
        rect->AnchorMin(glm::vec2(position, 0.5f));
        rect->AnchorMax(glm::vec2(position, 0.5f));
        // Moving the pivot with the anchor keeps the knob's edge flush with the track at both
        // ends.
        rect->Pivot(glm::vec2(position, 0.5f));
        rect->AnchoredPosition(glm::vec2(0.0f));
    }
}

}  // namespace ZandorTools::Lumet
