/*
 * Turns remote text into typed values and back. Each reader trims blanks, then accepts the text
 * only if all of it belongs to the value, and answers an empty optional otherwise, so the caller
 * can leave its field alone. Integers go almost directly to std::from_chars, while floats are
 * first rewritten into a plain form because the accepted grammar is wider than that function's.
 */
#include "zandortools/EasyRemoteConfigs/RemoteConfigText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/platform/AnalyticsText.h"

namespace ZandorTools::EasyRemoteConfigs {

namespace {

bool IsBlank(char c) {
    // Tab to carriage return are five neighbouring character codes, so one range covers them.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Only the text is lowered, so the word must be given in lower case.
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != word[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<bool> RemoteConfigText::ParseBool(std::string_view text) {
    text = TrimBlanks(text);
    if (EqualsIgnoringCase(text, "true")) {
        return true;
    }
    if (EqualsIgnoringCase(text, "false")) {
        return false;
    }
    return std::nullopt;
}

std::optional<int> RemoteConfigText::ParseInt(std::string_view text) {
    text = TrimBlanks(text);
    // from_chars takes a minus sign but not a plus sign.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // With the plus removed, "+-5" would otherwise be read as -5.
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Both tests are needed: "2147483648" sets the error for a 32-bit int, while "12a" parses as
    // 12 but stops before the end.
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> RemoteConfigText::ParseFloat(std::string_view text) {
    text = TrimBlanks(text);
    // The number rewritten without its separators and plus signs, for from_chars.
    std::string plain;
    plain.reserve(text.size());
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') {
            plain += '-';
        }
        ++i;
    }
    bool digits = false;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i])) {
            plain += text[i];
            // Separators are dropped without checking their grouping: "1,234.5" becomes "1234.5",
            // and "1,5" reads as 15. A leading comma ends the loop, so ",5" is refused.
            digits = true;
        } else if (text[i] == ',' && digits) {
            continue;
        } else {
            break;
        }
    }
    if (i < text.size() && text[i] == '.') {
        plain += '.';
        for (++i; i < text.size() && IsDigit(text[i]); ++i) {
            plain += text[i];
            // Digits after the point count too, which lets ".5" through.
            digits = true;
        }
    }
    // Refuses a lone sign, a lone point and words such as "inf" or "nan".
    if (!digits) {
        return std::nullopt;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            plain += text[i];
            ++i;
        }
        bool exponentDigits = false;
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            plain += text[i];
            exponentDigits = true;
        }
        if (!exponentDigits) {
            return std::nullopt;
        }
    }
    // Anything left over makes the text invalid, such as the second comma part in "1.2,3".
    if (i != text.size()) {
        return std::nullopt;
    }
    double value = 0.0;
    const char* end = plain.data() + plain.size();
    const auto [stop, error] = std::from_chars(plain.data(), end, value);
    // Parsing as double lets the range be tested before narrowing: "1e39" is a valid double but
    // exceeds the largest float, about 3.4e38.
    if (error != std::errc{} || stop != end || !std::isfinite(value) ||
        std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

std::string RemoteConfigText::Format(int value) {
    return std::to_string(value);
}

std::string RemoteConfigText::Format(float value) {
    return Engine::AnalyticsText::Float(value);
}

std::string RemoteConfigText::Format(bool value) {
    // ParseBool ignores case, so this text reads back as the same value.
    return value ? "True" : "False";
}

}  // namespace ZandorTools::EasyRemoteConfigs
