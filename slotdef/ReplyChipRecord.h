#pragma once
// The chips a hold-and-spin machine's spin replies show, as the tests of its reading check them
// (tests/slots/ReplyChipsAndTiersTests.cpp): a value chip, and its jackpot chips from the lowest tier up, each with
// the type of the jackpot result the server lists for that tier (what the chip claims from a collection's results).
// Every hold-and-spin machine writes its record once, in its own rules header (slotdef/<family>/Rules_<Name>.h), as
//
//   static constexpr ReplyChipRecord ReplyChips{.ValueChip = FirstChip,
//                                               .Jackpots = {{{JackpotChips[0], 0}, {JackpotChips[1], 1}}}};
//
// at the start of a line inside its class Rules_<Name>, after the chip ids it names (the header's own chip band, so
// that each id is written once), with a comment for what its chips and types are; the result types are written out,
// the values the client's reading is held to. The build finds every such line (cmake/RulesRecords.cmake). A machine
// of value chips only lists no jackpot chip. Pure data; any thread.

#include <array>
#include <cstdint>

namespace slotdef {

struct ReplyChipRecord {
    struct Jackpot {
        std::int32_t Chip = 0;        // 0: the list has ended
        std::int32_t ResultType = 0;  // JackpotResult::type of the tier's result
    };
    static constexpr int MostTiers = 4;

    std::int32_t ValueChip = 0;
    std::array<Jackpot, MostTiers> Jackpots{};
    // Its collection counts only the cells the reply links (a multiplier of 1 or more on the cell).
    bool LinkedCellsAlone = false;
};

}  // namespace slotdef
