/*
 * Finds which entry of the prize list pays a rank, and names an entry for the prize table. Both
 * treat entries 0 to 4 as single places and take entry 5 + i from position i of the band tables.
 */
#include "events/SCChallengePrizeBands.h"

#include <array>

namespace {

// The last place (1-based) of the entries from 5 on.
constexpr std::array<std::int32_t, 7> kBandEnds = {10, 20, 30, 50, 100, 200, 1000};
// Label i describes the band that ends at kBandEnds[i], so the two tables must be changed
// together.
constexpr std::array<const char*, 7> kBandLabels = {"#6-10",   "#11-20",   "#21-30",   "#31-50",
                                                    "#51-100", "#101-200", "#201-1000"};

}  // namespace

std::string SCChallengePrizeBands::Label(std::size_t position) {
    if (position < 5) return "#" + std::to_string(position + 1);
    if (position - 5 < kBandLabels.size()) return kBandLabels[position - 5];
    return "#1000+";
}

int SCChallengePrizeBands::EntryOfRank(std::int32_t rank) {
    if (rank < 0) return -1;
    if (rank < 5) return rank;
    const std::int32_t place = rank + 1;
    // The ends ascend, so the first one not below the place is its band: rank 10 is place 11,
    // which is past 10 but within 20, giving entry 6.
    for (std::size_t i = 0; i < kBandEnds.size(); ++i) {
        if (place <= kBandEnds[i]) return static_cast<int>(i) + 5;
    }
    return -1;
}

std::int64_t SCChallengePrizeBands::PrizeOfRank(const std::vector<std::int32_t>& prize, std::int32_t rank) {
    const int entry = EntryOfRank(rank);
    // A short list is allowed: with 7 entries, rank 20 (place 21) maps to entry 7 and pays 0.
    if (entry < 0 || static_cast<std::size_t>(entry) >= prize.size()) return 0;
    return prize[static_cast<std::size_t>(entry)];
}
