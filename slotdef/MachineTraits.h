#pragma once
// What sets one machine apart from the next, as data: the roles some of its symbols play (one that pays as
// another, a scatter that counts more than once, symbols paid anywhere on the window, groups of symbols that pay
// together, the symbols that carry chip values) and the traits the shared screens ask (portrait, a bet base from
// the definition's bet items, totals with decimals, the symbol cover rule, the words of its jackpot tiers, its
// jackpot answer's own base list, whether its jackpots follow the configured-jackpot rules, the first offer's
// countdown in the top bar). Shared code asks these, never a machine's code.
//
// A machine's traits are the <Traits> element of its definition (SlotMachines/SlotMachine_<code>_SlotData under
// the built-in resources, read beside slotdef::Definition); a machine that has no definition yet keeps the same
// element, with its Code, in Data/MachineTraits. The definition wins when both name the machine (logged). A
// machine found in neither has the defaults below.
//
//   <Traits Portrait="true" BetItems="true" DecimalBet="true" Cover="ByReel|ByIds|ByIndex"
//           JackpotTiers="GRAND|MAJOR|MINOR|MINI" JackpotBaseList="true" ConfiguredJackpot="true"
//           FirstOfferCountdown="false">
//     <PaysAs Id="17" As="7" /> <ScatterWeight Id="15" Weight="2" /> <Anywhere Id="9" />
//     <PayGroup Ids="1,2" /> <Chip Id="12" />
//   </Traits>
//
// A value that does not read (a flag that is not true or false, an unknown cover rule, a symbol id outside
// 1..MaxSymbolId, a weight below 1) is logged with the machine's code and keeps its default; the rest of the
// element still counts.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "slotdef/DefinitionLimits.h"

namespace slotdef {

// How a symbol cell shows the covered variant of its symbol: none; by the reel's cover picture (symbols from the
// cell's CoverIndex show their plain picture under it); by the cover ids a spin gives; by a cover position given
// to the cell.
enum class CoverRule { None, ByReel, ByIds, ByIndex };

class MachineTraits {
public:
    // The highest symbol id a role may name: the definitions' own.
    static constexpr std::int32_t MaxSymbolId = DefinitionLimits::MaxSymbolId;
    // Jackpot tier types run from 0 to 5.
    static constexpr std::size_t JackpotTypes = 6;
    using TierWords = std::array<std::string, JackpotTypes>;
    // The tier words of a machine that names none.
    static const TierWords& DefaultTierWords();

    struct PaysAsRole {
        std::int32_t Id = 0;
        std::int32_t As = 0;
        bool operator==(const PaysAsRole&) const = default;
    };
    struct ScatterWeightRole {
        std::int32_t Id = 0;
        std::int32_t Weight = 1;
        bool operator==(const ScatterWeightRole&) const = default;
    };

    // Runs in portrait.
    bool Portrait = false;
    // Its bet base is the definition's bet per reel (BetData's BetItem) of the bet step.
    bool BetItems = false;
    // A special bet's total shows one decimal.
    bool DecimalBet = false;
    CoverRule Cover = CoverRule::None;
    // The word of each jackpot tier type, as broadcasts name a jackpot won on it.
    TierWords JackpotTiers = DefaultTierWords();
    // Its jackpot answer carries its own base list (the second initial list) and its pools grow at bet multiple 1.
    bool JackpotBaseList = false;
    // Its jackpot broadcasts follow the rules of a machine with a configured jackpot (they wait for its own
    // jackpot result) without a configured entry.
    bool ConfiguredJackpot = false;
    // The top bar's first-offer entrance runs its countdown while this machine is open.
    bool FirstOfferCountdown = true;

    std::vector<PaysAsRole> PaysAs;
    std::vector<ScatterWeightRole> ScatterWeights;
    std::vector<std::int32_t> Anywhere;
    std::vector<std::vector<std::int32_t>> PayGroups;
    std::vector<std::int32_t> Chips;

    // The traits of machine `code`, read once from the built-in resources (see above) and kept; any thread.
    static std::shared_ptr<const MachineTraits> Of(std::int32_t code);

    // The traits of machine `code` from its definition's text and the text of the traits file (either may be
    // empty: no such file); problems are logged.
    static MachineTraits Read(std::int32_t code, std::string_view definition, std::string_view traitsFile);

    // The tier word of a jackpot of `type`, empty outside 0..5.
    std::string TierWord(std::int32_t type) const;
    // The scatter count one cell of `id` adds (1 unless listed).
    std::int32_t ScatterWeightOf(std::int32_t id) const;
    // The most one scatter cell adds (1 when none is listed).
    std::int32_t HighestScatterWeight() const;
    // The pay group that holds `id` (its position in PayGroups, the first listed when several do); -1 when none.
    std::int32_t PayGroupOf(std::int32_t id) const;
    // Both ids are members of one pay group.
    bool SamePayGroup(std::int32_t a, std::int32_t b) const {
        const std::int32_t group = PayGroupOf(a);
        return group >= 0 && group == PayGroupOf(b);
    }
    // `id` is the first member of its pay group.
    bool LeadsPayGroup(std::int32_t id) const {
        const std::int32_t group = PayGroupOf(id);
        return group >= 0 && PayGroups[static_cast<std::size_t>(group)].front() == id;
    }

    bool operator==(const MachineTraits&) const = default;
};

}  // namespace slotdef
