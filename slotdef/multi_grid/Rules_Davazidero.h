#pragma once
// Machine 70, Davazidero (the hot peppers): five reels of three rows with 25 pay lines, a wild (11) on reels 2 to 4
// and the scatter (12). Three, four or five scatters win 8, 12 or 20 free spins. The free-spin strips carry the
// pepper (14), which pays nothing: every pepper that lands on a playing grid in free spins adds one to the series'
// count, and before each free spin the count picks a row of the pepper table, which names the grids that play (one
// to four, each a window of the spin's strips) and the reel from which every reel of every playing grid is wild.
// Grids drop in as the count rises and fold back when the free spins end; each grid pays its own lines and the spin
// pays them together once. While several grids play, no grid wins free spins. Pays are multiples of the line bet,
// scatter pays multiples of the whole bet. lumora-rtp prints its return to player.
//
// The table is the definition's ScaterSpecialData rows, by rising Param1: Param1 the highest pepper count a row
// covers, Param2 how many grids play (1 to MaxGrids), Param3 the 1-based reel from which every reel of every
// playing grid is wild, in decimal (a reel past the last, such as NoSticky, gives none). A count past every row
// takes the last row, the nearest; a table without rows plays one grid without sticky reels. Param3 is read as a
// number, so "04" and "4" name the same reel; text that is not a whole number gives no sticky reel.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <system_error>
#include <vector>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

struct Rules_Davazidero {
    static constexpr int Code = 70;
    // The feature paths its tests steer it along (FeaturePathRecord).
    static constexpr FeaturePathRecord FeaturePaths{FeaturePath::LargestScatterCount, FeaturePath::SeriesAtEveryBet};
    // The pepper: a plain symbol of the free-spin strips that pays nothing and adds one to the count.
    static constexpr std::int32_t Pepper = 14;
    static constexpr std::int32_t MaxGrids = 4;
    // The sticky reel of a row without sticky wild reels.
    static constexpr std::int32_t NoSticky = 999;

    struct Row {
        std::int32_t Covers = 0;
        std::int32_t Grids = 1;
        std::int32_t StickyFrom = NoSticky;
        friend bool operator==(const Row&, const Row&) = default;
    };
    // How a row was found: one that covers the count, the nearest one (the count lies past the table), or none at
    // all (the table is empty: the row is the default).
    enum class Found { Covering, Nearest, NoTable };
    struct Lookup {
        Row Chosen;
        Found How = Found::Covering;
    };

    // Param3's reel as a number: NoSticky for text that is not a whole number (surrounding spaces allowed), and
    // for a reel below 1.
    static std::int32_t StickyReel(std::string_view text) {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
        std::int32_t reel = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), reel);
        if (text.empty() || error != std::errc() || end != text.data() + text.size() || reel < 1) return NoSticky;
        return reel;
    }

    // One table row from its three attributes, the grids held to 1..MaxGrids.
    static Row RowOf(std::int32_t param1, std::int32_t param2, std::string_view param3) {
        return {param1, std::clamp(param2, 1, MaxGrids), StickyReel(param3)};
    }

    // The row for `count` peppers: the first whose Covers is at least the count, else the last row.
    static Lookup RowFor(const std::vector<Row>& table, std::int32_t count) {
        if (table.empty()) return {Row{}, Found::NoTable};
        for (const Row& row : table) {
            if (row.Covers >= count) return {row, Found::Covering};
        }
        return {table.back(), Found::Nearest};
    }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("Pepper", Pepper, SymbolType::Plain),
    };
};

}  // namespace slotdef
