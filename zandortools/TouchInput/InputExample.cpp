/*
 * Turns touch events into panel text, a countdown and log lines. A down adds a panel, each hold
 * rewrites it and the release removes it, with the finger id linking these separate callbacks. A
 * tap starts the countdown that Update runs down.
 */
#include "zandortools/TouchInput/InputExample.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace ZandorTools::TouchInput {

namespace {

// The number pattern "0.00".
std::string TwoDecimals(float value) {
    // The largest float has 39 digits before the point; with sign, point, two decimals and
    // terminator that makes 44 characters.
    std::array<char, 48> buffer{};
    const int written =
        std::snprintf(buffer.data(), buffer.size(), "%.2f", static_cast<double>(value));
    // snprintf returns a negative number on failure, which the cast would turn into a huge length.
    return std::string(buffer.data(), static_cast<size_t>(std::max(0, written)));
}

// The shortest text that reads back as the same float.
std::string Shortest(float value) {
    std::array<char, 48> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // to_chars writes no terminator, so the end pointer gives the length.
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::string InputExample::PanelText(const FingerTouch& finger) {
    std::string text = "Id : ";
    text += std::to_string(finger.id);
    text += "\nOver UI : ";
    text += finger.isOverUI ? "True" : "False";
    text += "\nDiff : ";
    text += TwoDecimals(glm::length(finger.diff()));
    text += "\nHold : ";
    text += TwoDecimals(finger.holdDuration);
    return text;
}

void InputExample::OnDown(const FingerTouch& finger) {
    // Removing a panel with the same id first keeps it to one panel per finger.
    std::erase_if(panels_, [&](const Panel& panel) { return panel.id == finger.id; });
    panels_.push_back(Panel{finger.id, PanelText(finger)});
}

void InputExample::OnHeld(const FingerTouch& finger) {
    for (Panel& panel : panels_) {
        if (panel.id == finger.id) {
            panel.text = PanelText(finger);
        }
    }
}

void InputExample::OnUp(const FingerTouch& finger) {
    std::erase_if(panels_, [&](const Panel& panel) { return panel.id == finger.id; });
}

void InputExample::OnTap(const FingerTouch& finger) {
    (void)finger;
    // Another tap restarts the full time instead of adding to it.
    tapMarkerLeft_ = TapMarkerSeconds;
}

void InputExample::OnSwipe(const SwipeInfo& swipe) {
    std::string line = "Swipe Detected! Direction : ";
    line += SwipeInfo::Name(swipe.direction);
    line += ", Angle : ";
    line += Shortest(swipe.angle);
    line += ", Length : ";
    line += Shortest(swipe.length);
    Engine::Log::Info(line);
}

void InputExample::Update() {
    if (tapMarkerLeft_ > 0.0f) {
        tapMarkerLeft_ -= Engine::Time::DeltaTime();
    }
}

}  // namespace ZandorTools::TouchInput
