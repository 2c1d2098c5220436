#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ZandorTools::EasyRemoteConfigs {

// Reading and writing remote values as text, independent of any locale. Stateless.
//
// Blanks are space, tab, line feed, vertical tab, form feed and carriage return; each reader
// allows them around the value, and nothing else besides the value.
class RemoteConfigText {
public:
    RemoteConfigText() = delete;

    // "True" or "False" in any case.
    static std::optional<bool> ParseBool(std::string_view text);
    // An optional sign and decimal digits, within the int range ("45", "-7", "+3").
    static std::optional<int> ParseInt(std::string_view text);
    // An optional sign, digits with optional thousands separators ',' (after the first digit,
    // before any decimal point), an optional '.' with digits after it, and an optional exponent
    // ('e' or 'E', an optional sign, digits); at least one digit before the exponent. Values
    // beyond the float range, and the names of the non-finite values, are refused, so a tuning
    // value is never infinite or NaN.
    static std::optional<float> ParseFloat(std::string_view text);

    // The text a field's value is shown as: "45", "0.5" (shortest round trip), "True"/"False",
    // strings as they are.
    static std::string Format(int value);
    static std::string Format(float value);
    static std::string Format(bool value);
};

}  // namespace ZandorTools::EasyRemoteConfigs
