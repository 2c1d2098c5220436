#include "zandortools/Core/Extensions/StringX.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ZandorTools::Core::Extensions {

namespace {

// A decimal number as digits: magnitude = 0.digits × 10^pointPosition, i.e. the first
// `pointPosition` digits form the integer part (fewer digits than that means trailing zeros,
// a negative position means leading zeros after the point).
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int pointPosition = 0;
};

// The "#.##" pattern: integer digits without grouping, then up to two decimals (rounded half
// away from zero on the digit string, trailing zeros dropped); an integer part of zero is left
// out and a zero value gives "".
std::string WriteTwoDecimals(DecimalDigits number) {
    const int keep = number.pointPosition + 2;
    std::string& digits = number.digits;
    if (keep < 0) {
        return "";
    }
    if (static_cast<size_t>(keep) < digits.size()) {
        const bool roundUp = digits[static_cast<size_t>(keep)] >= '5';
        digits.resize(static_cast<size_t>(keep));
        if (roundUp) {
            size_t i = digits.size();
            while (i > 0 && digits[i - 1] == '9') {
                digits[i - 1] = '0';
                --i;
            }
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                ++number.pointPosition;
            } else {
                ++digits[i - 1];
            }
        }
    }
    // Integer part and up to two decimals, with the implied zeros written out: digits[i] has
    // the place value 10^(pointPosition − 1 − i).
    auto digitAt = [&digits](int index) {
        return index >= 0 && static_cast<size_t>(index) < digits.size()
                   ? digits[static_cast<size_t>(index)]
                   : '0';
    };
    std::string integerPart;
    for (int index = 0; index < number.pointPosition; ++index) {
        integerPart.push_back(digitAt(index));
    }
    std::string fraction;
    fraction.push_back(digitAt(number.pointPosition));
    fraction.push_back(digitAt(number.pointPosition + 1));
    const size_t firstNonZero = integerPart.find_first_not_of('0');
    integerPart = firstNonZero == std::string::npos ? "" : integerPart.substr(firstNonZero);
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    if (integerPart.empty() && fraction.empty()) {
        return "";
    }
    std::string out = number.negative ? "-" : "";
    out += integerPart;
    if (!fraction.empty()) {
        out += '.';
        out += fraction;
    }
    return out;
}

DecimalDigits FromUnsigned(bool negative, uint64_t magnitude, int scale) {
    DecimalDigits number;
    number.negative = negative;
    number.digits = std::to_string(magnitude);
    number.pointPosition = static_cast<int>(number.digits.size()) - scale;
    return number;
}

DecimalDigits FromSigned(int64_t value, int scale) {
    const bool negative = value < 0;
    // Negate in unsigned arithmetic so the most negative value has a magnitude too.
    const uint64_t magnitude =
        negative ? 0U - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return FromUnsigned(negative, magnitude, scale);
}

// `significantDigits` correctly rounded digits of a finite binary value.
DecimalDigits FromBinary(double value, int significantDigits) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", significantDigits - 1, std::abs(value));
    DecimalDigits number;
    number.negative = std::signbit(value);
    const char* cursor = buffer;
    for (; *cursor != 'e' && *cursor != '\0'; ++cursor) {
        if (*cursor >= '0' && *cursor <= '9') {
            number.digits.push_back(*cursor);
        }
    }
    const int exponent = *cursor == 'e' ? std::atoi(cursor + 1) : 0;
    number.pointPosition = exponent + 1;
    return number;
}

std::string NonFinite(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    return value < 0.0 ? "-Infinity" : "Infinity";
}

}  // namespace

std::string StringX::ToStringFormated(float value) {
    if (!std::isfinite(value)) {
        return NonFinite(static_cast<double>(value));
    }
    return Format(WriteTwoDecimals(FromBinary(static_cast<double>(value), 7)));
}

std::string StringX::ToStringFormated(double value) {
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    return Format(WriteTwoDecimals(FromBinary(value, 15)));
}

std::string StringX::ToStringFormated(int value) {
    return Format(WriteTwoDecimals(FromSigned(value, 0)));
}

std::string StringX::ToStringFormated(int64_t value) {
    return Format(WriteTwoDecimals(FromSigned(value, 0)));
}

std::string StringX::ToStringFormated(Decimal value) {
    return Format(WriteTwoDecimals(FromSigned(value.units, value.scale)));
}

std::string StringX::Format(std::string_view number) {
    const size_t point = number.find('.');
    const std::string_view integerPart = number.substr(0, point);
    const size_t length = integerPart.size();
    if (length >= 4) {
        const size_t thousands = (length - 1) / 3;
        const size_t head = length - 3 * thousands;
        std::string out(number.substr(0, head));
        // Cut, not rounded: 1999 is 1.99K.
        const std::string_view next = number.substr(head, 2);
        if (next != "00") {
            out += '.';
            out += next;
        }
        out += GetSuffix(static_cast<int>(thousands));
        return out;
    }
    std::string out = integerPart.empty() ? std::string("0") : std::string(integerPart);
    if (point != std::string_view::npos) {
        const std::string_view rest = number.substr(point + 1);
        out += ',';
        out += rest.substr(0, rest.find('.'));
    }
    return out;
}

std::string StringX::GetSuffix(int numberOfThousands) {
    static constexpr std::string_view kLetters = "KMBTQ";
    std::string suffix;
    int n = numberOfThousands;
    // Every full five groups past the first five add one trailing "Q".
    while (n > 5) {
        suffix += 'Q';
        n -= 5;
    }
    if (n <= 0) {
        return "";
    }
    return std::string(1, kLetters[static_cast<size_t>(n - 1)]) + suffix;
}

std::string StringX::SeparateThousands(int value, std::string_view separator) {
    const std::string digits = std::to_string(value);
    const size_t length = digits.size();
    size_t position = length % 3;
    std::string out = digits.substr(0, position);
    while (length - position >= 3) {
        out += separator;
        out += digits.substr(position, 3);
        position += 3;
    }
    if (!out.empty() && (out.front() == ' ' || out.front() == ',')) {
        out.erase(out.begin());
    }
    return out;
}

}  // namespace ZandorTools::Core::Extensions
