/*
 * Animates a button that sinks when pressed and rises when released, with an optional shine strip
 * sweeping across it. Awake adds a relay whose events reach Press and Released; these move target,
 * Update eases ratio towards it, and Set places body, shadow and outline for that ratio. A ratio
 * of 1 is fully raised and 0 is flat. The first enable applies all settings through Refresh.
 */
#include "game/Menus/PerspectiveButton.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/Menus/ButtonEventTrigger.h"
#include "zandortools/AudioManager/AudioManager.h"

namespace Menus {

namespace {

// How far the shine strip travels each side of the centre, in button widths.
constexpr float kShineReach = 0.6f;
// The strip's size in button widths and heights: tall enough to cross the button when tilted.
constexpr float kShineWidth = 0.5f;
constexpr float kShineHeight = 5.0f;
// Share of the button's roundness given to the outline: a roundness of 2 becomes a multiplier of
// 1.8.
constexpr float kOutlineRoundness = 0.9f;

// Switches the part's whole object, so everything else on that object goes with it. An empty
// handle is skipped.
template <class T>
void SetShown(const Engine::Ref<T>& part, bool shown) {
    if (T* found = part.Get(); found != nullptr) {
        found->Owner().SetActive(shown);
    }
}

}  // namespace

void PerspectiveButton::Awake() {
    if (!body || !background || !shadow) {
        Engine::Log::Warning("PerspectiveButton on " + Name() +
                             " needs a body, a background and a shadow; removed");
        Engine::Destroy(*this);
        return;
    }
    ButtonEventTrigger& relay = Owner().AddComponent<ButtonEventTrigger>();
    relay.down.AddListener(this, &PerspectiveButton::Press);
    relay.released.AddListener(this, &PerspectiveButton::Released);
    trigger = relay;
}

void PerspectiveButton::OnEnable() {
    // A button rejected in Awake must not be set up while its destruction is pending. Later
    // enables return here too and keep the current ratio, target and shine.
    if (enabledOnce_ || IsPendingDestroy()) {
        return;
    }
    enabledOnce_ = true;
    // Nothing bakes the settings into the parts beforehand, so the first enable applies them.
    Refresh();
    // Has to follow Refresh, because the fill copies the shadow colour that SetColor computed
    // there.
    if (Engine::Image* fill = shadowFill.Get(); fill != nullptr) {
        if (const Engine::Shadow* drop = shadow.Get(); drop != nullptr) {
            fill->Color(drop->EffectColor());
        }
        if (Engine::RectTransform* rect = fill->GetRectTransform(); rect != nullptr) {
            // The size takes the absolute height while the position below keeps the sign: a height
            // of -10 gives a fill 10 tall at y -5.
            rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical,
                                            std::fabs(height));
        }
        fill->GetTransform().LocalPosition({0.0f, height * 0.5f, 0.0f});
    }
    target = 1.0f;
    Shiny(shinyAtStart);
}

void PerspectiveButton::Update() {
    const float deltaTime = Engine::Time::DeltaTime();
    // Each frame covers a share of the remaining distance: from 0 towards 1 with a share of 0.25,
    // ratio becomes 0.25 and then 0.4375. The clamp keeps a long frame from overshooting the
    // target.
    ratio += (target - ratio) * std::clamp(deltaTime * speed, 0.0f, 1.0f);
    Set(ratio);
    UpdateShine(deltaTime);
}

void PerspectiveButton::UpdateShine(float deltaTime) {
    if (!isShiny || shinyTimer <= 0.0f) {
        return;
    }
    shinyTimer -= deltaTime;
    Engine::RectTransform* strip = shinyRT.Get();
    if (!isShinyWaiting && strip != nullptr) {
        // With a duration of 2 and 0.5 left, progress is 0.75, which puts the strip at x = 0.5 *
        // 0.6 = 0.3 button widths.
        const float progress =
            shinyDuration > 0.0f ? std::clamp(1.0f - shinyTimer / shinyDuration, 0.0f, 1.0f) : 1.0f;
        const Engine::RectTransform* rect = ButtonRect();
        const float width = rect != nullptr ? rect->Size().x : 0.0f;
        glm::vec2 position = strip->AnchoredPosition();
        position.x = (progress * 2.0f - 1.0f) * kShineReach * width;
        strip->AnchoredPosition(position);
    }
    // One timer measures both the sweep and the pause. When it runs out the two swap, and the
    // strip is visible only during the sweep.
    if (shinyTimer <= 0.0f) {
        isShinyWaiting = !isShinyWaiting;
        shinyTimer = isShinyWaiting ? shinyDelay : shinyDuration;
        SetShown(shinyRT, !isShinyWaiting);
    }
}

void PerspectiveButton::Set(float value) {
    const float r = std::clamp(value, 0.0f, 1.0f);
    // Body and shadow get opposite offsets: with a height of 20, a ratio of 0.25 lifts the body to
    // 5 and sets the shadow distance to -5.
    const float raise = r * height;
    currentHeight = raise;
    if (Engine::Shadow* drop = shadow.Get(); drop != nullptr) {
        drop->EffectDistance({0.0f, -raise});
    }
    float bodyX = 0.0f;
    if (Engine::RectTransform* moving = body.Get(); moving != nullptr) {
        Engine::Transform& transform = moving->GetTransform();
        bodyX = transform.LocalPosition().x;
        transform.LocalPosition({bodyX, raise, 0.0f});
    }
    if (Engine::RectTransform* outline = outlineRT.Get(); outline != nullptr) {
        // The top edge alone follows the raise: with an outline width of 4 and a raise of 10, the
        // top offset is 14 and the other sides stay at 4.
        outline->OffsetMax({outlineWidth, outlineWidth + raise});
        outline->OffsetMin({-outlineWidth, -outlineWidth});
        const Engine::RectTransform* rect = self.Get();
        const float pivotY = rect != nullptr ? rect->Pivot().y : 0.5f;
        outline->GetTransform().LocalPosition({bodyX, (1.0f - pivotY) + raise * 0.5f, 0.0f});
    }
}

void PerspectiveButton::Refresh() {
    if (Engine::HorizontalLayoutGroup* row = layout.Get(); row != nullptr) {
        row->Padding(Engine::RectOffset{padding, padding, padding, padding});
        row->Spacing(spacing);
    }
    if (Engine::Image* picture = background.Get(); picture != nullptr) {
        picture->PixelsPerUnitMultiplier(roundness);
    }
    if (Engine::Shadow* drop = shadow.Get(); drop != nullptr) {
        drop->EffectDistance({drop->EffectDistance().x, -height});
    }
    const bool outlined = outlineWidth > 0.0f;
    if (Engine::Image* outline = outlineImage.Get(); outline != nullptr) {
        if (outlined) {
            outline->Color(outlineColor);
            outline->PixelsPerUnitMultiplier(roundness * kOutlineRoundness);
        }
        outline->Owner().SetActive(outlined);
    } else {
        // Without an outline image there is nothing to colour, but the outline's rect still has to
        // be shown or hidden.
        SetShown(outlineRT, outlined);
    }
    SetColor(color);
    SetText(content);
    SetIcon(icon);
    // Comes last so that a changed height or outline width takes effect at the current ratio,
    // without a jump to fully raised during a press.
    Set(ratio);
}

void PerspectiveButton::SetColor(Engine::Color value) {
    color = value;
    if (Engine::Image* picture = background.Get(); picture != nullptr) {
        picture->Color(value);
    }
    // With a darkenRatio of 0.7, a channel of 0.5 becomes 0.35. Alpha is fixed at 1, so a
    // translucent button colour still gets an opaque shadow colour.
    const Engine::Color darker(value.r * darkenRatio, value.g * darkenRatio, value.b * darkenRatio,
                               1.0f);
    if (Engine::Image* fill = shadowFill.Get(); fill != nullptr) {
        fill->Color(darker);
    }
    if (Engine::Shadow* drop = shadow.Get(); drop != nullptr) {
        drop->EffectColor(darker);
    }
}

void PerspectiveButton::SetText(const std::string& value) {
    content = value;
    // An empty string hides both labels; otherwise legacy picks the one to show and the other is
    // hidden.
    if (content.empty()) {
        SetShown(text, false);
        SetShown(textLegacy, false);
        return;
    }
    const Engine::Ref<Engine::Text>& shownLabel = legacy ? textLegacy : text;
    SetShown(legacy ? text : textLegacy, false);
    SetShown(shownLabel, true);
    if (Engine::Text* label = shownLabel.Get(); label != nullptr) {
        label->SetText(content);
    }
}

void PerspectiveButton::SetIcon(const Engine::Sprite* value) {
    icon = value;
    // A null icon only hides the image, which keeps its last sprite.
    SetShown(iconImage, icon != nullptr);
    if (icon != nullptr) {
        if (Engine::Image* picture = iconImage.Get(); picture != nullptr) {
            picture->Sprite(icon);
        }
    }
}

// Goes through the full Refresh, so fields changed directly since the last one are applied as
// well.
void PerspectiveButton::SetSpacing(float value) {
    spacing = value;
    Refresh();
}

// Sizes the strip from the button's present rect, so after a resize it has to be called again.
// Each call restarts the cycle at the beginning of a sweep, even if the shine was already on.
void PerspectiveButton::Shiny(bool on) {
    if (Engine::RectTransform* strip = shinyRT.Get(); strip != nullptr) {
        const Engine::RectTransform* rect = ButtonRect();
        const glm::vec2 size = rect != nullptr ? rect->Size() : glm::vec2(0.0f);
        strip->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal,
                                         kShineWidth * size.x);
        strip->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical,
                                         kShineHeight * size.y);
    }
    isShiny = on;
    isShinyWaiting = false;
    shinyTimer = shinyDuration;
    SetShown(shinyRT, on);
}

// The one-shot callback runs after Down, so it finds isDown already set.
void PerspectiveButton::Press() {
    Down();
    if (down) {
        // Cleared before the call, so the callback may set a new one.
        std::function<void()> once = std::move(down);
        down = nullptr;
        once();
    }
}

void PerspectiveButton::Down() {
    // A repeated press while held down must not play the sound again.
    if (isDown) {
        return;
    }
    target = 0.0f;
    isDown = true;
    if (auto* audio = ZandorTools::AudioManager::AudioManager::Instance();
        audio != nullptr && audioData != nullptr) {
        audio->Play(audioData);
    }
}

void PerspectiveButton::Up() {
    if (!isDown) {
        return;
    }
    target = 1.0f;
    isDown = false;
}

void PerspectiveButton::Released() {
    Up();
    if (up) {
        // Emptied before the call as in Press, so a callback that sets up again keeps its new
        // value.
        std::function<void()> once = std::move(up);
        up = nullptr;
        once();
    }
}

// Prefers the assigned rect and otherwise looks one up on the button's own object; callers handle
// null by using a zero size.
Engine::RectTransform* PerspectiveButton::ButtonRect() const {
    if (Engine::RectTransform* rect = self.Get(); rect != nullptr) {
        return rect;
    }
    return Owner().GetComponent<Engine::RectTransform>();
}

}  // namespace Menus
