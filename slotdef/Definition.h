#pragma once
// A machine's definition as both sides play it, read from the XML text of the machine's bundle and of the server's
// files (root element "SlotData"; scalar fields are attributes, records and lists child elements). This reader
// takes what decides a result: the grid and strips, the symbols with their types and pay rows, the scatter, gift
// and free-spin rules, the pay lines or ways, and the base bet. Of the presentation it takes only the symbols'
// pictures and their sizes, which the bundle packer reads; the other presentation fields are skipped.
//
// Units: every pay (SymbolRewardData BonusAmount of a line, a way or a gift count) is a multiple of the bet
// multiplier (the bet divided by BaseBet, or by BetLineDefault when BaseBet is 1 on a line machine), the unit in
// which the client reads LinePay::value; a scatter count's pay is a multiple of the whole bet, as the client's
// scatter tip shows it.
//
// Free spins and re-spins: each ScaterData is a rule "Count symbols of symbol type Type award FreeSpinCount".
// A rule whose Type is 2 (scatter) or 12 (wild-scatter) awards free spins and counts every scatter and
// wild-scatter as the client does (left to right when IsLeftToRight); a rule of any other type awards re-spins
// and counts the symbols of that type anywhere. Of the rules that hold, the one with the highest Count applies.
// Scatters trigger free spins only from MinCount (FreeSpinMinCount inside free spins). A ScaterData without a
// Count is no rule: it names the free spins (FreeSpinCount) of the free-spin type Type that a machine's player may
// pick at the start of a series (FreeSpinTypes).
//
// Sections some machines' rules read: a third strip per reel (ReelData ValueFreeSpinExtra), the strip sets of
// free-spin modes (<FreeSpinSets><FreeSpinSet Mode="m"><ReelData Value="..." /></FreeSpinSet></FreeSpinSets>) and
// of bet types (<BetStripSets><BetStripSet Type="t"><ReelData Value="..." ValueFreeSpin="..." />), the special
// scatter entries (ScatersData's ScaterSpecialData Param1, Param2, Param3), and BetData's lists (<BetItem>n</BetItem>,
// <FreeSpinItem>n</FreeSpinItem>). The reader checks their form (numbers, defined ids, one strip per reel, none
// shorter than its reel's rows); what a machine needs of them (a set for each of its modes) its rules check.
//
// Bad text throws DefinitionError naming what is wrong; every id, count and list keeps to DefinitionLimits. A
// definition that is returned plays without further checks (every strip id is a defined symbol, every line names
// a row of each reel). The tables by symbol id are as long as the definition's highest id, and each pay row as
// long as the definition's window.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "slotdef/DefinitionError.h"
#include "slotdef/DefinitionLimits.h"
#include "slotdef/SymbolType.h"

namespace slotdef {

// The pay row that `count` symbols take among a symbol's pay rows in definition order: scanning from the last row
// to the first, the first whose count is `count`; failing that, when `count` is above every row's count, the row of
// the largest count (the last written of that count), so that six scatters on rows of 3, 4 and 5 pay the row of 5;
// failing that, the first row written when its count is below `count` (a count between two rows); else none. The
// screen's tips read a row this way, and the server pays scatters and anywhere symbols by it, so that a tip shows
// what is paid. `countOf(row)` is a row's count, or nullopt for a missing row, which is passed over (a missing first
// row gives none to a count between rows). Returns the row's position in `rows`.
template <class Rows, class CountOf>
std::optional<std::size_t> PayRowOf(const Rows& rows, std::int32_t count, CountOf&& countOf) {
    const std::size_t size = std::size(rows);
    std::optional<std::size_t> largest;
    std::optional<std::int32_t> largestCount;
    for (std::size_t row = size; row-- > 0;) {
        const std::optional<std::int32_t> rowCount = countOf(rows[row]);
        if (!rowCount) continue;
        if (*rowCount == count) return row;
        if (!largestCount || *rowCount > *largestCount) {
            largest = row;
            largestCount = rowCount;
        }
    }
    if (largestCount && *largestCount < count) return largest;
    if (size > 0) {
        const std::optional<std::int32_t> first = countOf(rows[0]);
        if (first && *first < count) return 0;
    }
    return std::nullopt;
}

class Definition {
public:
    // One pay row as the definition writes it: `Count` symbols pay `Pay`.
    struct PayRow {
        std::int32_t Count = 0;
        std::int32_t Pay = 0;
    };
    struct Symbol {
        std::int32_t Id = 0;
        std::int32_t Type = Plain;
        // Its name (SymbolData Name, such as "BIG_LANTERN"), empty when not written: what a transcript calls it.
        std::string Name;
        // Its picture (SpriteName) and that picture's size, 0 when not written: the art the bundles carry for it.
        std::string Sprite;
        int Width = 0;
        int Height = 0;
        // The pay rows in definition order (the client looks a row up by its order).
        std::vector<PayRow> Rows;
        // Pay by count of symbols (index = count; 0 = none), in bet-multiplier units (a scatter's: times the whole
        // bet); counts go up to the cells of the window (and the highest Count of a row), for scatters and gifts
        // anywhere.
        std::vector<std::int32_t> Pay;
        std::int32_t PayFor(int count) const {
            return count >= 0 && static_cast<std::size_t>(count) < Pay.size() ? Pay[static_cast<std::size_t>(count)]
                                                                              : 0;
        }
        // The pay row `count` symbols take (PayRowOf): what a count of scatters or of an anywhere symbol pays, as
        // the screen's tip shows it. nullptr when none.
        const PayRow* RowFor(int count) const {
            const auto row = PayRowOf(Rows, count, [](const PayRow& r) { return std::optional<std::int32_t>(r.Count); });
            return row ? &Rows[*row] : nullptr;
        }
        // That row's pay; 0 when none.
        std::int32_t RowPayFor(int count) const {
            const PayRow* row = RowFor(count);
            return row ? row->Pay : 0;
        }
    };
    struct Reel {
        int Rows = 0;
        std::vector<std::int32_t> Strip;
        std::vector<std::int32_t> FreeStrip;  // empty: the normal strip also in free spins
        // The third strip (ValueFreeSpinExtra); empty when none.
        std::vector<std::int32_t> ExtraStrip;
    };
    // A strip set beside the reels, for a free-spin mode or a bet type (Key): per reel its strip (Value) and its
    // free-spin strip (ValueFreeSpin; empty when none).
    struct StripSet {
        std::int32_t Key = 0;
        std::vector<std::vector<std::int32_t>> Strips;
        std::vector<std::vector<std::int32_t>> FreeStrips;
    };
    // A special scatter entry: two numbers (0 when not written) and a word, which a machine's rules give meaning.
    struct Special {
        std::int32_t Param1 = 0;
        std::int32_t Param2 = 0;
        std::string Param3;
    };
    struct Rule {
        std::int32_t Type = 0;
        int Count = 0;
        int Awarded = 0;
    };

    static Definition Parse(std::string_view xml);

    int Version = 0;
    std::string Name;
    int BaseBet = 1;
    int BetLineDefault = 0;
    // BetData's lists in written order: a bet item per bet step, free spins per free-game type.
    std::vector<std::int32_t> BetItems;
    std::vector<std::int32_t> FreeSpinItems;
    std::vector<Reel> Reels;
    bool AllLine = false;
    bool Sticky = false;
    // Pay lines, one 0-based row (from the top) per reel.
    std::vector<std::vector<std::int8_t>> Lines;
    bool ScatterLeftToRight = false;
    int ScatterMinCount = 0;
    int ScatterFreeSpinMinCount = 0;
    // Free spins a machine feature may add to a series (the card pick's wild on machine 13).
    int ExtraFreeSpinCount = 0;
    std::vector<Rule> Rules;
    // Type and Awarded of each free-spin type entry, in definition order.
    std::vector<Rule> FreeSpinTypes;
    // ScatersData's special entries, in written order.
    std::vector<Special> Specials;
    // The strip sets of free-spin modes (Key = Mode) and of bet types (Key = Type), in written order.
    std::vector<StripSet> FreeSpinSets;
    std::vector<StripSet> BetStripSets;
    bool Gift = false;
    std::vector<std::int32_t> GiftIds;
    std::vector<bool> GiftReels;  // per reel: gift symbols count there

    int ReelCount() const { return static_cast<int>(Reels.size()); }
    int MaxRowCount() const;
    // Cells of the window: the reels times the tallest reel's rows.
    int CellCount() const { return ReelCount() * MaxRowCount(); }
    // Every symbol, in definition order (one per id).
    const std::vector<Symbol>& Symbols() const { return symbols_; }
    // The highest symbol id of the definition.
    std::int32_t HighestId() const { return static_cast<std::int32_t>(index_.size()) - 1; }
    // The symbol of that id; nullptr when the definition lacks it.
    const Symbol* SymbolOf(std::int32_t id) const {
        if (id < 0 || static_cast<std::size_t>(id) >= index_.size()) return nullptr;
        const int slot = index_[static_cast<std::size_t>(id)];
        return slot == 0 ? nullptr : &symbols_[static_cast<std::size_t>(slot - 1)];
    }
    // The id's symbol type (Plain for ids the definition lacks, NoSymbol among them).
    std::int32_t TypeOf(std::int32_t id) const {
        return static_cast<std::uint32_t>(id) < types_.size() ? types_[static_cast<std::size_t>(id)] : Plain;
    }
    // The symbol that pays scatters: the last of type 2 (as the client takes it); on a machine with none, the last
    // wild-scatter (type 12) that has pay rows (a machine whose scatter is its wild-scatter shows those rows' pay);
    // nullptr when neither.
    const Symbol* ScatterSymbol() const;
    // The free spins `count` scatters award: nothing below the scatter minimum (ScatterFreeSpinMinCount in free
    // spins, else ScatterMinCount) or for none; otherwise, of the scatter rules (type 2 or 12) whose Count the count
    // reaches, the one with the highest Count, so that a count beyond every rule's takes the highest rule.
    int ScatterFreeSpinsFor(int count, bool inFreeSpins) const;
    bool HasFreeStrips() const;
    // Every reel has a third strip.
    bool HasExtraStrips() const;
    // The bet that makes one pay unit worth one coin (the divisor of BetMultiplier).
    std::int64_t BetUnit() const;
    // The coins one pay unit is worth at this bet.
    std::int64_t BetMultiplier(std::int64_t bet) const;

private:
    std::vector<Symbol> symbols_;
    // By id up to the highest one: the type, and the symbol's position + 1 (0 = none).
    std::vector<std::int32_t> types_;
    std::vector<std::int32_t> index_;

    friend class DefinitionReader;
};

// A strip text ("3.5.7": symbol ids top to bottom, empty parts skipped) as its ids in written order. Throws
// DefinitionError, naming `where` ("reel 2 strip"), when a part is not an id from 0 to MaxSymbolId, the strip holds
// more than MaxStripLength ids, or an id is not a symbol of `definition`. The definition's own strips and the
// strips a room sends are read by it alike.
std::vector<std::int32_t> ParseStrip(const Definition& definition, std::string_view text, const std::string& where);

}  // namespace slotdef
