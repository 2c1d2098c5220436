/*
 * Keeps the text of an entry field, filters what goes into it and tracks whether an edit is
 * running. Typed text and text set by code both pass through Append, which asks Accepts about each
 * character; Backspace and Escape change the text directly. After a change the label is refreshed
 * first and listeners are told second. An edit starts by selection or directly, remembers the text
 * it began with, and finishes in EndEdit.
 */
#include "engine/ui/InputField.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"

namespace Engine {

namespace {

// The length in bytes of the UTF-8 sequence starting with `lead` (1 for a stray byte).
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        return 4;
    }
    return 1;
}

// Expects one sequence of 1 to 4 bytes, as Append cuts them. The bytes C3 A9 give (0x03 << 6) |
// 0x29 = 0xE9.
uint32_t Decode(std::string_view s) {
    const auto b = [&](size_t i) {
        return static_cast<uint32_t>(static_cast<unsigned char>(s[i]));
    };
    switch (s.size()) {
        case 1:
            return b(0);
        case 2:
            return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
        case 3:
            return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        default:
            return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) |
                   (b(3) & 0x3F);
    }
}

size_t CountCodepoints(std::string_view s) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); i += SequenceLength(static_cast<unsigned char>(s[i]))) {
        ++count;
    }
    return count;
}

}  // namespace

Text* InputField::TextComponent() const {
    return label_.Get();
}
void InputField::TextComponent(Text* value) {
    label_ = value;
    UpdateLabel();
}
Graphic* InputField::Placeholder() const {
    return placeholder_.Get();
}
void InputField::Placeholder(Graphic* value) {
    placeholder_ = value;
    UpdateLabel();
}

void InputField::CharacterLimit(int value) {
    characterLimit_ = value < 0 ? 0 : value;
    // Filters the text again, which cuts it to the new limit. The copy is needed because Assign
    // clears text_ before it reads its argument.
    Assign(std::string(text_), true);
}

void InputField::SetContentType(InputField::ContentType value) {
    contentType_ = value;
    Assign(std::string(text_), true);
}

void InputField::SetText(std::string_view value) {
    Assign(value, true);
}

void InputField::SetTextWithoutNotify(std::string_view value) {
    Assign(value, false);
}

// The answer depends on the text so far, so Append must store each character before asking about
// the next: as an integer "1-2" becomes "12", as a decimal "1.2.3" becomes "1.23".
bool InputField::Accepts(uint32_t c) const {
    const bool digit = c >= '0' && c <= '9';
    switch (contentType_) {
        case ContentType::IntegerNumber:
            return digit || (c == '-' && text_.empty());
        case ContentType::DecimalNumber:
            return digit || (c == '-' && text_.empty()) ||
                   (c == '.' && text_.find('.') == std::string::npos);
        case ContentType::Alphanumeric:
            return digit || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        case ContentType::Standard:
        default:
            return c >= 0x20 && c != 0x7F;
    }
}

bool InputField::Append(std::string_view utf8) {
    bool added = false;
    size_t count = CountCodepoints(text_);
    for (size_t i = 0; i < utf8.size();) {
        const size_t length =
            std::min(SequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        const std::string_view piece = utf8.substr(i, length);
        i += length;
        // The count includes the text already there: with limit 5 and "abc" present, "defg" adds
        // only "de".
        if (characterLimit_ > 0 && count >= static_cast<size_t>(characterLimit_)) {
            break;
        }
        if (!Accepts(Decode(piece))) {
            continue;
        }
        text_.append(piece);
        ++count;
        added = true;
    }
    return added;
}

void InputField::Assign(std::string_view value, bool notify) {
    const std::string before = text_;
    text_.clear();
    Append(value);
    UpdateLabel();
    if (notify && text_ != before) {
        onValueChanged_.Invoke(text_);
    }
}

void InputField::UpdateLabel() {
    if (Text* label = label_.Get(); label != nullptr) {
        label->SetText(text_);
    }
    if (Graphic* placeholder = placeholder_.Get(); placeholder != nullptr) {
        placeholder->Enabled(text_.empty());
    }
}

void InputField::OnUiEnable() {
    Selectable::OnUiEnable();
    UpdateLabel();
}

void InputField::OnUiDisable() {
    Selectable::OnUiDisable();
    if (focused_) {
        EndEdit();
    }
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    // Selecting starts the edit through OnSelect. The direct start below serves a scene without an
    // event system and a field that is still selected after Return, since EndEdit leaves the
    // selection alone.
    if (UiEventSystem* events = UiEventSystem::Find();
        events != nullptr && events->CurrentSelected() != &Owner()) {
        // Selecting calls OnSelect, which starts the edit.
        events->SetSelected(&Owner());
        return;
    }
    if (!focused_) {
        focused_ = true;
        original_ = text_;
    }
}

void InputField::DeactivateInputField() {
    if (focused_) {
        EndEdit();
    }
}

// The flag drops before listeners run, so one that calls DeactivateInputField() does not end the
// edit twice.
void InputField::EndEdit() {
    focused_ = false;
    onEndEdit_.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    ActivateInputField();
}

void InputField::OnSelect() {
    // Selecting again during an edit must not replace original_, the text Escape goes back to.
    if (IsActiveAndEnabled() && IsInteractable() && !focused_) {
        focused_ = true;
        original_ = text_;
    }
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!focused_ || !IsInteractable()) {
        return;
    }
    if (Append(utf8)) {
        UpdateLabel();
        onValueChanged_.Invoke(text_);
    }
}

void InputField::OnKey(UiKey key) {
    if (!focused_) {
        return;
    }
    switch (key) {
        case UiKey::Backspace: {
            if (text_.empty()) {
                return;
            }
            size_t cut = text_.size() - 1;
            // Steps back over continuation bytes (10xxxxxx) to remove a whole character: for the
            // bytes 61 C3 A9, cut goes from 2 to 1 and "a" remains.
            while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) {
                --cut;
            }
            text_.erase(cut);
            UpdateLabel();
            onValueChanged_.Invoke(text_);
            return;
        }
        case UiKey::Return:
            EndEdit();
            return;
        case UiKey::Escape:
            // Listeners hear of the restored text before the edit's end, and only when it differs.
            if (text_ != original_) {
                text_ = original_;
                UpdateLabel();
                onValueChanged_.Invoke(text_);
            }
            EndEdit();
            return;
        default:
            // The caret stays at the end: moving it and deleting forwards do nothing.
            return;
    }
}

}  // namespace Engine
