#pragma once
// The spin-collect prize bands: entry k of the leader board's `prize` list pays places 1 to 5 (entries 0 to 4),
// 6-10, 11-20, 21-30, 31-50, 51-100, 101-200 and 201-1000 (entries 5 to 11); entries from 12 on only appear in the
// prize table ("#1000+"). A place beyond 1000, a place below 1 or an entry missing from the list pays nothing.

#include <cstdint>
#include <string>
#include <vector>

class SCChallengePrizeBands {
public:
    // The prize table's label of entry `position` ("#1" ... "#5", "#6-10", ..., "#201-1000", "#1000+").
    static std::string Label(std::size_t position);
    // The entry that pays the 0-based rank, or -1 when none does.
    static int EntryOfRank(std::int32_t rank);
    // The prize of the 0-based rank from the list, 0 when none.
    static std::int64_t PrizeOfRank(const std::vector<std::int32_t>& prize, std::int32_t rank);
};
