/*
 * Brings coin amounts into [0, Max]. Add widens to long long before summing, so two int-sized
 * operands cannot wrap before Saturate clamps the result.
 */
#include "zandortools/Currency/CurrencyAmount.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace ZandorTools::Currency {

namespace {

void WarnCapped(std::string_view what, const std::string& value) {
    std::string line(what);
    line += " of " + value + " is beyond the cap of " + std::to_string(CurrencyAmount::Max) +
            "; held at the cap";
    Engine::Log::Warning(line);
}

}  // namespace

int CurrencyAmount::Saturate(double value, std::string_view what) {
    if (std::isnan(value)) {
        Engine::Log::Warning(std::string(what) + " is not a number; taken as 0");
        return 0;
    }
    // Compared before the cast, because converting a double outside the int range is undefined;
    // positive infinity leaves here too.
    if (value > static_cast<double>(Max)) {
        char text[64];
        // The largest doubles print over 300 digits, which snprintf cuts to 63 characters.
        std::snprintf(text, sizeof text, "%.0f", value);
        WarnCapped(what, text);
        return Max;
    }
    return value < 0.0 ? 0 : static_cast<int>(value);
}

int CurrencyAmount::Saturate(long long value, std::string_view what) {
    if (value > Max) {
        WarnCapped(what, std::to_string(value));
        return Max;
    }
    return value < 0 ? 0 : static_cast<int>(value);
}

// A spend arrives as a negative amount: balance 30 with amount -50 sums to -20, which Saturate
// returns as 0.
int CurrencyAmount::Add(int balance, long long amount, std::string_view what) {
    return Saturate(static_cast<long long>(balance) + amount, what);
}

long long CurrencyAmount::Magnitude(int value) {
    return std::llabs(static_cast<long long>(value));
}

}  // namespace ZandorTools::Currency
