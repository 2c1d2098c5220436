#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ZandorTools::Core::Extensions {

// Number formatting for the UI: a short form with letter suffixes for large amounts ("1.23K",
// "4.5M" is written "4.50M") and digit grouping. Stateless.
class StringX {
public:
    StringX() = delete;

    // An exact base-10 number: units × 10^(−scale), e.g. {123456, 2} is 1234.56. For amounts
    // that must not pick up binary rounding on the way to the screen.
    struct Decimal {
        int64_t units = 0;
        uint8_t scale = 0;
    };

    // The short form of a value: the value written with at most two decimals (rounded half
    // away from zero, trailing zeros dropped, no leading "0" before the point, nothing at all
    // for zero), then passed to Format. Below one thousand the decimals follow a comma
    // ("12,5"); from one thousand on the number is cut (not rounded) to three significant
    // groups' worth of digits with a point and a suffix ("1.23K", "1K", "1.05M"), see Format.
    // Floats are first read to 7 significant digits and doubles to 15, as a float or double
    // only holds that many reliably. A negative value keeps its "-" in the text that Format cuts
    // ("-1.23K"). A value that rounds to zero gives "0"; NaN gives "NaN" and infinities
    // "Infinity" / "-Infinity".
    static std::string ToStringFormated(float value);
    static std::string ToStringFormated(double value);
    static std::string ToStringFormated(int value);
    static std::string ToStringFormated(int64_t value);
    static std::string ToStringFormated(Decimal value);

    // Shortens a number written as text ("1234.56"). With I the text before the first '.' and
    // L its length: for L >= 4, q = (L − 1) / 3 groups of thousands are dropped: the first
    // L − 3q characters, then "." and the next two characters unless they are "00", then
    // GetSuffix(q). Otherwise I ("0" when empty) and, when the text has a '.', "," and the text
    // between the first '.' and the next one.
    static std::string Format(std::string_view number);

    // Suffix of `numberOfThousands` groups of three digits: 1 K, 2 M, 3 B, 4 T, 5 Q; above 5 the
    // suffix of n − 5 followed by "Q" (6 KQ, 10 QQ, 11 KQQ). Empty for n <= 0.
    static std::string GetSuffix(int numberOfThousands);

    // The value's decimal digits (a leading '-' counts as a character) grouped by three from
    // the right with `separator` between groups; a result starting with a blank or a comma
    // loses that first character. 1234567 with "," gives "1,234,567"; 123456 with "." gives
    // ".123.456" (only a blank or comma is dropped).
    static std::string SeparateThousands(int value, std::string_view separator);
};

}  // namespace ZandorTools::Core::Extensions
