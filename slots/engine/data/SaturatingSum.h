#pragma once
// Adding what the server counts (free spins, re-spins) and pays (wins, series totals) into the spin record's
// counters. The server's numbers are not trusted to stay in range: a sum that would pass the counter's limits
// stops at the limit instead of wrapping round to a negative count or total, and the reason is logged.

#include <concepts>
#include <limits>
#include <string_view>

namespace SaturatingSum {

// Logs that `what` stopped at its limit: the sum, the addend and the value kept.
void LogClipped(std::string_view what, long long sum, long long add, long long kept);

// sum + add, kept within the limits of T; `what` names the counter in the logged reason.
template <std::signed_integral T>
T Add(T sum, T add, std::string_view what) {
    T result{};
    if (!__builtin_add_overflow(sum, add, &result)) return result;
    const T kept = add > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    LogClipped(what, sum, add, kept);
    return kept;
}

}  // namespace SaturatingSum
