#pragma once

#include <string_view>

namespace ZandorTools::Currency {

// Amounts of coins (balances, rewards, prices) and the arithmetic that keeps them in range.
//
// Every amount lies in [0, Max]. Max is nine digits, which every balance display has room for,
// and far below the int range, so a sum of two amounts or an amount times a small multiplier
// never wraps. A result beyond Max is held at Max with a warning that names `what` and the
// value; a result below 0 becomes 0 without a word (a spend larger than the balance ends at 0).
struct CurrencyAmount {
    static constexpr int Max = 999'999'999;

    // `value` brought into [0, Max]; NaN becomes 0 with a warning.
    static int Saturate(double value, std::string_view what);
    // `value` brought into [0, Max] (no double rounding for large integers).
    static int Saturate(long long value, std::string_view what);
    // `balance` + `amount`, saturated.
    static int Add(int balance, long long amount, std::string_view what);
    // The magnitude of `value` as a long long (defined for the smallest int too).
    static long long Magnitude(int value);
};

}  // namespace ZandorTools::Currency
