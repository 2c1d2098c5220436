#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Graphic;
class Text;

// A one-line text entry. A click selects it (the event system's selection) and starts editing;
// typed text (UiEventSystem::SubmitText) goes in at the end, Backspace takes the last character
// off, Return ends the edit, Escape restores the text the edit began with and ends it, and
// selecting anything else ends it too. Every change raises OnValueChanged, every end of an edit
// OnEndEdit. The label shows the text; the placeholder shows while the text is empty.
//
// Characters that the content type refuses are dropped, as are characters past the limit.
class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public ITextInputHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

    InputField() = default;

    const std::string& GetText() const { return text_; }
    // Sets the text (filtered by the content type and the limit); raises OnValueChanged when it
    // changes.
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);
    // Most characters (code points) kept; 0 for no limit (the default).
    int CharacterLimit() const { return characterLimit_; }
    void CharacterLimit(int value);
    // Default Standard.
    InputField::ContentType GetContentType() const { return contentType_; }
    void SetContentType(InputField::ContentType value);

    Text* TextComponent() const;
    void TextComponent(Text* value);
    Graphic* Placeholder() const;
    void Placeholder(Graphic* value);

    Event<const std::string&>& OnValueChanged() { return onValueChanged_; }
    Event<const std::string&>& OnEndEdit() { return onEndEdit_; }

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    void OnKey(UiKey key) override;

protected:
    void OnUiEnable() override;
    void OnUiDisable() override;

private:
    void Assign(std::string_view value, bool notify);
    // Appends what `utf8` allows; returns whether anything was added.
    bool Append(std::string_view utf8);
    bool Accepts(uint32_t codepoint) const;
    void UpdateLabel();
    void EndEdit();

    std::string text_;
    std::string original_;
    int characterLimit_ = 0;
    InputField::ContentType contentType_ = InputField::ContentType::Standard;
    Ref<Text> label_;
    Ref<Graphic> placeholder_;
    Event<const std::string&> onValueChanged_;
    Event<const std::string&> onEndEdit_;
    bool focused_ = false;
};

}  // namespace Engine
