#pragma once
// A machine's definition as the server plays it, read from the same XML text the client's bundle and built-in
// resources carry (root element "SlotData"; scalar fields are attributes, records and lists child elements).
// The server reads only what decides a result: the grid and strips, the symbols with their types and pay rows,
// the scatter, gift and free-spin rules, the pay lines or ways, and the base bet. Presentation fields are skipped.
//
// Units: every pay (SymbolRewardData BonusAmount of a line, a way, a scatter count or a gift count) is a multiple
// of the bet multiplier (the bet divided by BaseBet, or by BetLineDefault when BaseBet is 1 on a line machine),
// the unit in which the client reads LinePay::value.
//
// Free spins and re-spins: each ScaterData is a rule "Count symbols of symbol type Type award FreeSpinCount".
// A rule whose Type is 2 (scatter) or 12 (wild-scatter) awards free spins and counts every scatter and
// wild-scatter as the client does (left to right when IsLeftToRight); a rule of any other type awards re-spins
// and counts the symbols of that type anywhere. Of the rules that hold, the one with the highest Count applies.
// Scatters trigger free spins only from MinCount (FreeSpinMinCount inside free spins). A ScaterData without a
// Count is no rule: it names the free spins (FreeSpinCount) of the free-spin type Type that a machine's player may
// pick at the start of a series (FreeSpinTypes).
//
// Bad text throws DefinitionError naming what is wrong; a definition that is returned plays without further
// checks (every strip id is a defined symbol, every line names a row of each reel).

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace slotmaths {

class DefinitionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Symbol type codes of the definition.
enum SymbolType : std::int32_t { Plain = 0, Wild = 1, Scatter = 2, WildScatter = 12 };

class MachineDefinition {
public:
    // Limits of what a definition may describe; beyond them it is refused, so that a bad file cannot make the
    // server allocate or loop without bound. They hold every machine of the game with room to spare.
    static constexpr int MaxReels = 8;
    static constexpr int MaxRows = 8;
    static constexpr int MaxCells = MaxReels * MaxRows;
    static constexpr std::size_t MaxStripLength = 4096;
    static constexpr std::int32_t MaxSymbolId = 255;
    static constexpr std::size_t MaxLines = 1024;
    static constexpr std::size_t MaxTextSize = 4u << 20;
    // Pays, base bets and ways are bounded so that no window's win can overflow 64 bits at any bet the machine
    // takes (SlotMachine::MaxBet): 256 symbols x 4096 ways x MaxPay units x MaxBet coins stays below 2^63.
    static constexpr std::int32_t MaxPay = 100'000;
    static constexpr int MaxBaseBet = 100'000;
    static constexpr std::int64_t MaxWays = 4096;

    struct Symbol {
        std::int32_t Id = 0;
        std::int32_t Type = Plain;
        // Pay by count of symbols (index = count; 0 = none), in bet-multiplier units; counts go up to the cells
        // of the grid, for scatters and gifts anywhere.
        std::array<std::int32_t, MaxCells + 1> Pay{};
        std::int32_t PayFor(int count) const { return count >= 0 && count <= MaxCells ? Pay[count] : 0; }
    };
    struct Reel {
        int Rows = 0;
        std::vector<std::int32_t> Strip;
        std::vector<std::int32_t> FreeStrip;  // empty: the normal strip also in free spins
    };
    struct Rule {
        std::int32_t Type = 0;
        int Count = 0;
        int Awarded = 0;
    };

    static MachineDefinition Parse(std::string_view xml);

    int Version = 0;
    std::string Name;
    int BaseBet = 1;
    int BetLineDefault = 0;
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
    bool Gift = false;
    std::vector<std::int32_t> GiftIds;
    std::vector<bool> GiftReels;  // per reel: gift symbols count there

    int ReelCount() const { return static_cast<int>(Reels.size()); }
    int MaxRowCount() const;
    // Every symbol, in definition order (one per id).
    const std::vector<Symbol>& Symbols() const { return symbols_; }
    // The symbol of that id; nullptr when the definition lacks it.
    const Symbol* SymbolOf(std::int32_t id) const {
        if (id < 0 || id > MaxSymbolId) return nullptr;
        const int slot = index_[static_cast<std::size_t>(id)];
        return slot == 0 ? nullptr : &symbols_[static_cast<std::size_t>(slot - 1)];
    }
    // The id's symbol type (Plain for ids the definition lacks).
    std::int32_t TypeOf(std::int32_t id) const { return types_[static_cast<std::size_t>(id & MaxSymbolId)]; }
    // The symbol that pays scatters: the last of type 2 (as the client takes it); nullptr when none.
    const Symbol* ScatterSymbol() const;
    bool HasFreeStrips() const;
    // The coins one pay unit is worth at this bet.
    std::int64_t BetMultiplier(std::int64_t bet) const;

private:
    std::vector<Symbol> symbols_;
    std::array<std::int32_t, MaxSymbolId + 1> types_{};
    std::array<std::int16_t, MaxSymbolId + 1> index_{};  // symbol position + 1, 0 = none

    friend class DefinitionReader;
};

}  // namespace slotmaths
