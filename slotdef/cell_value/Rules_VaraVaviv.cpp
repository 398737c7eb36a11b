/*
 * Works out which cells of a card finish or nearly finish a bingo, and translates tiers to and
 * from their texts. The twelve lines are built once as cell indices, and one walk over them counts
 * the unmarked cells of each, from which both card queries pick their lines. Neither query changes
 * the card, and the order of the lines sets the order of the cells returned.
 */
#include "slotdef/cell_value/Rules_VaraVaviv.h"

namespace slotdef {

namespace {

constexpr std::string_view CardLabels[Rules_VaraVaviv::Tiers] = {"grand", "major", "minor", "mini"};
constexpr std::string_view WheelNames[Rules_VaraVaviv::Tiers] = {"GRAND", "MAJOR", "MINOR", "MINI"};

template <class Visit>
void ForEachLine(const Rules_VaraVaviv::Card& card, Visit visit) {
    for (const auto& line : Rules_VaraVaviv::Lines()) {
        // `last` ends as the latest unmarked cell, so it names the line's only gap when `missing`
        // is 1 and stays -1 when the line is complete.
        int missing = 0;
        int last = -1;
        for (const int cell : line) {
            if (!card.Marked(cell)) {
                ++missing;
                last = cell;
            }
        }
        visit(line, missing, last);
    }
}

// A cell shared by crossing lines keeps the place of its first insertion and is not returned
// twice.
void AddOnce(std::vector<int>& cells, int cell) {
    for (const int held : cells) {
        if (held == cell) return;
    }
    cells.push_back(cell);
}

}  // namespace

std::string_view Rules_VaraVaviv::TierLabel(std::int32_t tier) {
    return tier >= 0 && tier < Tiers ? CardLabels[tier] : std::string_view{};
}

std::string_view Rules_VaraVaviv::WheelTierName(std::int32_t tier) {
    return tier >= 0 && tier < Tiers ? WheelNames[tier] : std::string_view{};
}

std::int32_t Rules_VaraVaviv::TierOfWheelName(std::string_view name) {
    for (std::int32_t tier = 0; tier < Tiers; ++tier) {
        // The match is case-sensitive: "MINI" gives 3, the card's "mini" gives NoTier.
        if (WheelNames[tier] == name) return tier;
    }
    return NoTier;
}

const std::array<Rules_VaraVaviv::Line, Rules_VaraVaviv::LineCount>& Rules_VaraVaviv::Lines() {
    static const auto lines = [] {
        std::array<Line, LineCount> made{};
        for (int reel = 0; reel < Reels; ++reel) {
            for (int row = 0; row < Rows; ++row) made[reel][row] = IndexOf(reel, row);
        }
        for (int row = 0; row < Rows; ++row) {
            for (int reel = 0; reel < Reels; ++reel) made[Reels + row][reel] = IndexOf(reel, row);
        }
        // The diagonals follow the 5 reels and 5 rows as entries 10 and 11; k = 1 gives cells 6
        // and 8, and both meet at 12 when k = 2.
        for (int k = 0; k < LineCells; ++k) {
            made[10][k] = IndexOf(k, Rows - 1 - k);
            made[11][k] = IndexOf(Reels - 1 - k, Rows - 1 - k);
        }
        return made;
    }();
    return lines;
}

std::vector<int> Rules_VaraVaviv::NearMisses(const Card& card) {
    std::vector<int> cells;
    ForEachLine(card, [&cells](const Line&, int missing, int last) {
        if (missing == 1) AddOnce(cells, last);
    });
    return cells;
}

std::vector<int> Rules_VaraVaviv::Completed(const Card& card) {
    std::vector<int> cells;
    ForEachLine(card, [&cells](const Line& line, int missing, int) {
        if (missing != 0) return;
        for (const int cell : line) AddOnce(cells, cell);
    });
    return cells;
}

const std::vector<Rules_VaraVaviv::WheelPrize>& Rules_VaraVaviv::WheelPrizes() {
    // The coin prizes come round often; the jackpots seldom, the grand the least.
    static const std::vector<WheelPrize> prizes = {
        {"2", 300}, {"MINI", 20}, {"4", 220}, {"8", 120}, {"MINOR", 4}, {"3", 260},
        {"6", 150}, {"MAJOR", 1}, {"10", 80}, {"20", 20}, {"GRAND", 1}, {"5", 180},
    };
    return prizes;
}

std::string Rules_VaraVaviv::WheelStrip() {
    std::string text;
    for (const auto& prize : WheelPrizes()) {
        // The first entry gets no dot, so the strip starts "2.MINI.4".
        if (!text.empty()) text += '.';
        text += prize.Text;
    }
    return text;
}

}  // namespace slotdef
