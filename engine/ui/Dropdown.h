#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Image;
class RectTransform;
class Text;
struct Sprite;

// A button that shows the chosen option and, when clicked, opens a list of all options below it
// (above it when there is no room below). Picking an item sets Value() and closes the list; a
// click anywhere else closes it too. The list and a full-screen click catcher are built under
// the root canvas as nested canvases sorted 30000 and 29999 above it, and destroyed on close.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        const Sprite* image = nullptr;
    };
    // Customises a list item after it is built (an image with a button and a stretched label
    // child "Item Label").
    using ItemBuilder = std::function<void(RectTransform& item, int index, const OptionData&)>;

    Dropdown() = default;

    const std::vector<OptionData>& Options() const { return options_; }
    void Options(std::vector<OptionData> value);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    // Shows the chosen option's text and image. Default none.
    Text* CaptionText() const;
    void CaptionText(Text* value);
    Image* CaptionImage() const;
    void CaptionImage(Image* value);

    // The chosen option's index, clamped to the options (0 without options). Raises
    // OnValueChanged when it changes.
    int Value() const { return value_; }
    void Value(int value);
    void SetValueWithoutNotify(int value);
    Event<int>& OnValueChanged() { return onValueChanged_; }
    // Writes the chosen option into the caption.
    void RefreshShownValue();

    // Height of one list item in canvas units. Default 80.
    float ItemHeight() const { return itemHeight_; }
    void ItemHeight(float value) { itemHeight_ = value; }
    void SetItemBuilder(ItemBuilder builder) { itemBuilder_ = std::move(builder); }

    void Show();
    void Hide();
    bool IsExpanded() const;
    // The open list (nullptr while closed).
    RectTransform* ListRect() const;

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnUiEnable() override;
    void OnUiDisable() override;

private:
    void Set(int value, bool notify);
    void Pick(int index);

    std::vector<OptionData> options_;
    Ref<Text> caption_;
    Ref<Image> captionImage_;
    int value_ = 0;
    float itemHeight_ = 80.0f;
    ItemBuilder itemBuilder_;
    Event<int> onValueChanged_;
    Ref<RectTransform> list_;
    Ref<SceneObject> blocker_;
};

}  // namespace Engine
