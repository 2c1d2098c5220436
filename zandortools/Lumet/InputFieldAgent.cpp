/*
 * Edits an int, float or string through a text box. Load keeps the current value in `link`, whose
 * kind picks the parser in InputEdit. Tick follows the box's focus and, while it is unfocused,
 * copies the target's value into it, so this refresh does not disturb typing.
 */
#include "zandortools/Lumet/InputFieldAgent.h"

#include <charconv>
#include <string>

#include "engine/ui/InputField.h"

namespace ZandorTools::Lumet {

namespace {

// The whole text as a number, with surrounding blanks allowed; nothing else.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    // std::from_chars takes a minus sign but no plus, so one leading plus is dropped: "+7" reads
    // as 7.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
    }
    T parsed{};
    // Overflow comes back as an error, and parsing stops at the first character that does not fit,
    // so "12abc" fails the end check. On failure `out` is left as it was.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    out = parsed;
    return true;
}

}  // namespace

void InputFieldAgent::Load() {
    Agent::Load();
    link = Value();
}

void InputFieldAgent::Tick() {
    if (Engine::InputField* box = input.Get(); box != nullptr) {
        // The field's own focus is the selection (a tap selects it, leaving it deselects).
        if (box->IsFocused() != selected) {
            box->IsFocused() ? Select() : Deselect();
        }
        if (!selected && Valid()) {
            const std::string shown = ValueText(Value());
            // Comparing first avoids setting the same text again every frame.
            if (box->GetText() != shown) {
                box->SetTextWithoutNotify(shown);
            }
        }
    }
    Agent::Tick();
}

void InputFieldAgent::ShowText(const std::string& text) {
    if (Engine::InputField* box = input.Get(); box != nullptr) {
        box->SetTextWithoutNotify(text);
    }
}

void InputFieldAgent::InputEdit() {
    const Engine::InputField* box = input.Get();
    if (box == nullptr) {
        return;
    }
    const std::string& text = box->GetText();
    switch (KindOf(link)) {
        case ValueKind::Int: {
            int parsed = 0;
            if (ParseWhole(text, parsed)) {
                Edit(parsed);
            }
            break;
        }
        case ValueKind::Float: {
            float parsed = 0.0f;
            if (ParseWhole(text, parsed)) {
                Edit(parsed);
            }
            break;
        }
        case ValueKind::String:
            Edit(text);
            break;
        default:
            break;
    }
}

}  // namespace ZandorTools::Lumet
