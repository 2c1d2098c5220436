/*
 * Keeps a chosen index in step with a list of options and shows it in a caption, with a popup for
 * choosing. Value changes pass through Set, which clamps, refreshes the caption and optionally
 * notifies; ClearOptions instead resets the index directly and silently. Show builds the popup and
 * a click catcher under the root canvas, and weakly held references to both tell whether it is
 * open. An item's click leads to Pick, which sets the value and then closes through Hide.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>
#include <array>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace Engine {

namespace {

constexpr int ListSortOffset = 30000;

void MakeSortingCanvas(SceneObject& object, int order) {
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SortingOrder(order);
    object.AddComponent<GraphicRaycaster>();
}

}  // namespace

void Dropdown::Options(std::vector<OptionData> value) {
    options_ = std::move(value);
    // An old index may lie beyond the new options: 4 becomes 2 when three remain, and listeners
    // are told. If the index still fits, Set returns early, so the caption needs the separate
    // refresh below for its new text.
    Set(value_, true);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        options_.push_back(OptionData{text, nullptr});
    }
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

Text* Dropdown::CaptionText() const {
    return caption_.Get();
}
void Dropdown::CaptionText(Text* value) {
    caption_ = value;
    RefreshShownValue();
}
Image* Dropdown::CaptionImage() const {
    return captionImage_.Get();
}
void Dropdown::CaptionImage(Image* value) {
    captionImage_ = value;
    RefreshShownValue();
}

void Dropdown::Value(int value) {
    Set(value, true);
}

void Dropdown::SetValueWithoutNotify(int value) {
    Set(value, false);
}

void Dropdown::Set(int value, bool notify) {
    const int clamped =
        options_.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
    if (clamped == value_) {
        return;
    }
    value_ = clamped;
    RefreshShownValue();
    if (notify) {
        onValueChanged_.Invoke(value_);
    }
}

// Relies on value_ being a valid index whenever there are options. Without any, the text is
// emptied; the image is disabled whenever there is no sprite to show.
void Dropdown::RefreshShownValue() {
    const OptionData* option = options_.empty() ? nullptr : &options_[static_cast<size_t>(value_)];
    if (Text* caption = caption_.Get(); caption != nullptr) {
        caption->SetText(option != nullptr ? option->text : std::string());
    }
    if (Image* image = captionImage_.Get(); image != nullptr) {
        image->Sprite(option != nullptr ? option->image : nullptr);
        image->Enabled(option != nullptr && option->image != nullptr);
    }
}

bool Dropdown::IsExpanded() const {
    return list_.IsAlive();
}

RectTransform* Dropdown::ListRect() const {
    return list_.IsAlive() ? list_.Get() : nullptr;
}

void Dropdown::OnUiEnable() {
    Selectable::OnUiEnable();
    RefreshShownValue();
}

void Dropdown::OnUiDisable() {
    Selectable::OnUiDisable();
    // The popup hangs under the root canvas and not under this object, so disabling the dropdown
    // would otherwise leave it open.
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::Show() {
    if (IsExpanded() || options_.empty() || !IsActiveAndEnabled()) {
        return;
    }
    const RectTransform* own = GetRectTransform();
    Canvas* canvas = Owner().GetComponentInParent<Canvas>();
    Canvas* root = canvas != nullptr ? canvas->RootCanvas() : nullptr;
    if (own == nullptr || root == nullptr) {
        return;
    }
    Transform& rootTransform = root->GetTransform();
    const int order = root->SortingOrder() + ListSortOffset;

    RectTransform& blocker = UiFactory::CreateRect("Dropdown Blocker", rootTransform);
    UiFactory::Stretch(blocker);
    // One below the list, so the catcher covers the rest of the canvas without taking the clicks
    // meant for the items.
    MakeSortingCanvas(blocker.Owner(), order - 1);
    blocker.Owner().AddComponent<Image>().Color(Color::Clear());
    blocker.Owner().AddComponent<Button>().OnClick().AddListener(this, &Dropdown::Hide);
    blocker_ = blocker.Owner();

    // Under the dropdown, in the root canvas's units, as wide as the dropdown.
    std::array<glm::vec3, 4> corners{};
    own->GetWorldCorners(corners);
    const RectTransform& rootRect = *root->GetRectTransform();
    // World corners are brought into the root canvas's local space, where they can be compared
    // with its rectangle and the item height.
    const glm::mat4 toRoot = glm::inverse(rootTransform.LocalToWorldMatrix());
    const glm::vec2 lowerLeft(toRoot * glm::vec4(corners[0], 1.0f));
    const glm::vec2 upperRight(toRoot * glm::vec4(corners[2], 1.0f));
    const Rect area = rootRect.Rect();
    const float height = itemHeight_ * static_cast<float>(options_.size());
    const float width = upperRight.x - lowerLeft.x;
    float bottom = lowerLeft.y - height;
    // Opens upwards only if the list does not fit below and does fit above. In an area from 0 to
    // 1000, three items of 80 need 240: with the dropdown from 100 to 150, the bottom would be
    // -140, so it moves to 150. If neither side fits, the list stays below.
    if (bottom < area.y && upperRight.y + height <= area.y + area.height) {
        bottom = upperRight.y;
    }
    Image& listImage = UiFactory::CreateImage("Dropdown List", rootTransform);
    RectTransform& list = *listImage.GetRectTransform();
    UiFactory::Place(list, {lowerLeft.x - area.x, bottom - area.y, width, height});
    MakeSortingCanvas(list.Owner(), order);
    list_ = list;

    // The click handlers hold this reference and a copy of the index, so a click after the
    // dropdown is gone does nothing.
    const Ref<Dropdown> self(this);
    for (size_t i = 0; i < options_.size(); ++i) {
        const OptionData& option = options_[i];
        Button& item = UiFactory::CreateButton("Item " + std::to_string(i) + ": " + option.text,
                                               list.GetTransform(), option.text);
        RectTransform& itemRect = *item.GetRectTransform();
        itemRect.AnchorMin({0.0f, 1.0f});
        itemRect.AnchorMax({1.0f, 1.0f});
        itemRect.Pivot({0.5f, 1.0f});
        itemRect.SizeDelta({0.0f, itemHeight_});
        // Items are anchored to the list's top edge and stack downwards: at height 80, item 2 sits
        // at -160.
        itemRect.AnchoredPosition({0.0f, -itemHeight_ * static_cast<float>(i)});
        if (Transform* label = itemRect.GetTransform().Find("Text"); label != nullptr) {
            label->Owner().Name("Item Label");
        }
        const int index = static_cast<int>(i);
        item.OnClick().AddListener([self, index] {
            if (Dropdown* dropdown = self.Get(); dropdown != nullptr) {
                dropdown->Pick(index);
            }
        });
        if (static_cast<int>(i) == value_) {
            if (Graphic* graphic = item.TargetGraphic(); graphic != nullptr) {
                graphic->Color(Color{0.85f, 0.9f, 1.0f, 1.0f});
            }
        }
        // Runs last, so the builder can override the label and the highlight of the chosen item.
        if (itemBuilder_) {
            itemBuilder_(itemRect, index, option);
        }
    }
}

// Listeners run while the list is still open. Picking the current option raises no event but still
// closes the list.
void Dropdown::Pick(int index) {
    Value(index);
    Hide();
}

void Dropdown::Hide() {
    if (RectTransform* list = list_.Get(); list != nullptr) {
        Destroy(list->Owner());
    }
    if (SceneObject* blocker = blocker_.Get(); blocker != nullptr) {
        Destroy(*blocker);
    }
    // Dropping the references makes IsExpanded false at once, without depending on when the
    // destroyed objects disappear. Calling Hide while closed does nothing.
    list_.Reset();
    blocker_.Reset();
}

}  // namespace Engine
