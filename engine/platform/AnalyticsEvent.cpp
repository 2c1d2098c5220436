/*
 * Renders an analytics event as one line of text, with a separate path for each kind of event.
 * Numbers go through AnalyticsText::Float, which keeps the text the same in every locale.
 */
#include "engine/platform/AnalyticsEvent.h"

#include <variant>

#include "engine/platform/AnalyticsText.h"

namespace Engine {

std::string_view AnalyticsEvent::StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    // Reached only when the status holds a value outside the three enumerators.
    return "unknown";
}

std::string AnalyticsEvent::ToString() const {
    // This branch returns early, so a name, value or fields set on a progression event do not
    // show.
    if (kind == Kind::Progression) {
        std::string text;
        switch (status) {
            case ProgressionStatus::Start:
                text = "Start:";
                break;
            case ProgressionStatus::Complete:
                text = "Complete:";
                break;
            case ProgressionStatus::Fail:
                text = "Fail:";
                break;
        }
        text += progression01;
        // Without this test a single name would end in a stray colon: "Start:Level_0001:" instead
        // of "Start:Level_0001".
        if (!progression02.empty()) {
            text += ':';
            text += progression02;
        }
        return text;
    }
    std::string text = name;
    // Tests whether a value is present, not whether it is nonzero: a value of 0 still prints " =
    // 0".
    if (value) {
        text += " = ";
        text += AnalyticsText::Float(*value);
    }
    if (!fields.Empty()) {
        text += " {";
        bool first = true;
        for (const CustomFields::Field& field : fields.Fields()) {
            if (!first) {
                text += ", ";
            }
            first = false;
            text += field.key;
            text += ": ";
            // A null result means the other alternative, the string, is held. The quotes keep the
            // string "5" apart from the integer 5.
            if (const int* number = std::get_if<int>(&field.value)) {
                text += std::to_string(*number);
            } else {
                text += '"';
                text += std::get<std::string>(field.value);
                text += '"';
            }
        }
        text += '}';
    }
    return text;
}

}  // namespace Engine
