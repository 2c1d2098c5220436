/*
 * Ties one row of an inspector panel to a member of a live component: it reads and writes the
 * member, and can enlarge the row into a focused view. Load prepares the label and button, Tick
 * keeps the row current, and edits pass through Edit to Write. The last value is cached in value,
 * which stands in when the target is gone. Watch and UnWatch swap the button's action and share
 * the saved layout fields.
 */
#include "zandortools/Lumet/Agent.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "zandortools/Lumet/LumetGUI.h"
#include "zandortools/Lumet/Minion.h"
#include "zandortools/Lumet/Settings.h"
#include "zandortools/Lumet/SizeAnimation.h"

namespace ZandorTools::Lumet {

bool Agent::Valid() const {
    return target.Get() != nullptr && member != nullptr;
}

LumetGUI* Agent::Inspector() const {
    const Minion* panel = manager.Get();
    return panel != nullptr ? panel->manager.Get() : nullptr;
}

const Settings* Agent::Look() const {
    const LumetGUI* gui = Inspector();
    return gui != nullptr ? &gui->settings : nullptr;
}

void Agent::WireWatchButton(void (Agent::*action)()) {
    Engine::Button* button = watchButton.Get();
    if (button == nullptr) {
        return;
    }
    // Cleared first so that a click runs one action, either Watch or UnWatch, and not both.
    button->OnClick().RemoveAllListeners();
    button->OnClick().AddListener(this, action);
}

void Agent::ShowWatchButton(bool watched) {
    const Settings* look = Look();
    if (look == nullptr) {
        return;
    }
    if (Engine::Image* back = watchButtonBack.Get(); back != nullptr) {
        back->Color(watched ? look->back : look->forward);
    }
    if (Engine::Image* icon = watchButtonIcon.Get(); icon != nullptr) {
        icon->Sprite(watched ? look->close : look->focus);
    }
}

void Agent::Load() {
    if (Engine::Button* button = watchButton.Get(); button != nullptr) {
        button->Owner().SetActive(Valid());
    }
    WireWatchButton(&Agent::Watch);
    if (Engine::Text* label = noon.Get(); label != nullptr) {
        label->SetText(field);
    }
}

// Reads the member live while the target exists, otherwise answers the cached value.
AgentValue Agent::Value() const {
    if (Valid()) {
        return member->get(*target.Get());
    }
    return value;
}

// The member is set even when v equals the cache; only the pulse and the cache update depend on a
// change. Without a valid target, just the cache follows.
void Agent::Write(AgentValue v) {
    if (Valid()) {
        Engine::Component& component = *target.Get();
        // An int member given a float takes the rounded number: 2.6 becomes 3, and the tie 2.5
        // becomes 2.
        if (KindOf(member->get(component)) == ValueKind::Int) {
            if (const float* f = std::get_if<float>(&v)) {
                v = RoundHalfToEven(*f);
            }
        }
        member->set(component, v);
    }
    if (!(v == value)) {
        if (SizeAnimation* pulse = sizeAnim.Get(); pulse != nullptr) {
            pulse->Play(true);
        }
        value = std::move(v);
    }
}

void Agent::Edit(AgentValue v) {
    // Cached before Write, so an edit that needs no rounding compares equal there and plays no
    // pulse.
    value = std::move(v);
    Write(value);
    onEdit.Invoke();
}

void Agent::Tick() {
    if (Valid()) {
        if (Engine::Text* label = noon.Get(); label != nullptr) {
            label->SetText(field);
        }
        return;
    }
    if (!linked) {
        if (LumetGUI* gui = Inspector(); gui != nullptr) {
            // Comes last: nothing here touches this agent after the inspector is told to destroy
            // it.
            gui->Destroy(*this);
        }
    }
}

void Agent::Watch() {
    LumetGUI* gui = Inspector();
    Engine::RectTransform* rect = self.Get();
    if (gui == nullptr || rect == nullptr || gui->Focusing()) {
        return;
    }
    // Saved before the inspector takes the rectangle, so that unwatching gives back the size it
    // had in its panel.
    pAnchorMin = rect->AnchorMin();
    pAnchorMax = rect->AnchorMax();
    pOffsetMin = rect->OffsetMin();
    pOffsetMax = rect->OffsetMax();
    pPivot = rect->Pivot();
    pSize = rect->SizeDelta();
    gui->Focus(*rect);
    WireWatchButton(&Agent::UnWatch);
    ShowWatchButton(true);
    rect->Pivot(glm::vec2(0.5f, 0.0f));
    // Stretched along the parent's bottom edge with 25 units free on each side: a parent 400 wide
    // gives a width of 350.
    rect->AnchorMin(glm::vec2(0.0f, 0.0f));
    rect->AnchorMax(glm::vec2(1.0f, 0.0f));
    rect->OffsetMin(glm::vec2(25.0f, 0.0f));
    rect->OffsetMax(glm::vec2(-25.0f, 0.0f));
    rect->AnchoredPosition(rect->AnchoredPosition() + glm::vec2(0.0f, 25.0f));
    // Keeps the width set by the offsets and fixes the height at 200.
    rect->SizeDelta(glm::vec2(rect->SizeDelta().x, 200.0f));
}

void Agent::UnWatch() {
    LumetGUI* gui = Inspector();
    Engine::RectTransform* rect = self.Get();
    if (gui == nullptr || rect == nullptr) {
        return;
    }
    gui->UnFocus();
    WireWatchButton(&Agent::Watch);
    ShowWatchButton(false);
    rect->AnchorMin(pAnchorMin);
    rect->AnchorMax(pAnchorMax);
    rect->OffsetMin(pOffsetMin);
    rect->OffsetMax(pOffsetMax);
    rect->Pivot(pPivot);
    rect->SizeDelta(pSize);
    // The saved layout serves one restore; Watch fills it again.
    pAnchorMin = pAnchorMax = pOffsetMin = pOffsetMax = pPivot = pSize = glm::vec2(0.0f);
}

}  // namespace ZandorTools::Lumet
