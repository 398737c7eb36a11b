#pragma once
// The win-line tip's text of a win with the factors a machine shows: the amount, each factor as " (x{f})", then
// " = {total}" (the amount times every factor) when any factor is shown, then for a line machine " (line a,b)"
// with the pay-line indexes plus 1. Whole numbers without digit grouping.
//
//   Compose(50, {3, 2}, {3})   "50 (x3) (x2) = 300 (line 4)"
//   Compose(50, {}, {3})       "50 (line 4)"
//   Compose(40, {2}, nullopt)  "40 (x2) = 80"
//
// A machine whose shown amount is a share of the pay (the pay halved for a factor it shows) gives the total itself:
//   Compose(200, {2}, 400, nullopt)  "200 (x2) = 400"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class WinText {
public:
    static std::string Compose(std::int64_t amount, const std::vector<std::int64_t>& factors,
                               const std::optional<std::vector<std::int32_t>>& lineIndexes);
    static std::string Compose(std::int64_t amount, const std::vector<std::int64_t>& factors, std::int64_t total,
                               const std::optional<std::vector<std::int32_t>>& lineIndexes);
};
