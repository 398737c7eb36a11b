#pragma once
// Machine 65, VureridUvavu, as both sides count it: five reels of three rows paying 243 ways, the wild 12 on reels 1 to
// 3, the mystery symbol 13, the chip 14 with its value (the chip arts 16, 17 and 18 show its kinds), the scatter 19 (3,
// 4 or 5 anywhere pay 5, 20 or 100 times the bet) and, on the free-spin strips, the chip wild 15, a wild that also pays
// a chip's value. Each of the five bet levels (the first five bet steps; the steps above share the fifth) has its own
// strips (level 0 the definition's reels, levels 1 to 4 its BetStripSets), which the server sends with the room reply,
// and its base bet (BetItem). A spin can win the jackpot pick game; its prize is paid from the "risingJackpot" pools, a
// tier only at or above its minimum bet. Pays and chip values are multiples of the bet divided by BaseBet; lumora-rtp
// prints its return to player.
//
// A mystery symbol 13 on the strips shows the level's own symbol (the room's rand_element, one id per level). Chips 14
// carry values in units of the bet over the level's base bet; each is listed as a rising chip {type, value, index} with
// index the cell, counted row by row from the top row (cell k on reel k mod 5, row from the bottom 2 - k div 5). A
// chip's kind (its type): 0 a value chip, 1 a collector of value chips, 2 a collector of every chip but markers, 3 the
// client's marker of a re-spin added (value 0, never listed by the server).
//
// TriggerChips chips or more on a paid spin win the feature: 8 free spins offered beside 6 rising-chip re-spins, chosen
// with "risingFeature" (ChooseReSpins, ChooseFreeSpins). The re-spins hold every chip; the chips the answer names turn
// big (TurnBig) before the first; a collector that lands in a re-spin takes the values of the chips it collects
// (Gathered) as its own; the series ends when no re-spin is left or every cell holds a chip, and pays every chip's
// value (Units). In free spins each chip wild 15 is a wild that also pays a chip's value. Pure functions; any thread.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/FeatureRecord.h"
#include "slotdef/PoolRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_VureridUvavu {
public:
    static constexpr int Code = 65;
    // The feature paths its tests steer it along (FeaturePathRecord): the lowest pool alone, its top pools playing at a
    // bet above the highest a new player's level reaches; its types are drawn by the player's command, taken through
    // the client.
    static constexpr FeaturePathRecord FeaturePaths{FeaturePath::FeatureOnLastFreeSpin,
                                                    FeaturePath::LargestScatterCount, FeaturePath::LowestPoolTier,
                                                    FeaturePath::SeriesAtEveryBet, FeaturePath::EveryDrawnFreeSpinType};
    static constexpr int Reels = 5;
    static constexpr int Rows = 3;
    static constexpr int Cells = Reels * Rows;
    static constexpr int BetLevels = 5;
    static constexpr std::int32_t Wild = 12;
    static constexpr std::int32_t Mystery = 13;
    static constexpr std::int32_t Chip = 14;
    static constexpr std::int32_t ChipWild = 15;
    // The chip arts of kinds 1, 2 and 3.
    static constexpr std::int32_t CollectorArt = 16;
    static constexpr std::int32_t BigCollectorArt = 17;
    static constexpr std::int32_t MarkerArt = 18;

    static constexpr std::int32_t PlainKind = 0;
    static constexpr std::int32_t CollectorKind = 1;
    static constexpr std::int32_t BigCollectorKind = 2;
    static constexpr std::int32_t MarkerKind = 3;

    static constexpr int TriggerChips = 6;
    static constexpr int ReSpins = 6;
    static constexpr int FreeSpins = 8;
    // The values of "risingFeature", and the feature modes the replies name: 0 while the choice waits.
    static constexpr std::int32_t ChooseReSpins = 1;
    static constexpr std::int32_t ChooseFreeSpins = 2;
    static constexpr const char* FeatureCommand = "risingFeature";
    static constexpr const char* PoolCommand = "risingJackpot";
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{.Name = "vureriduvavu",
                                             .Command = PoolCommand,
                                             .Body = PoolRecord::Request::Nothing,
                                             .Answer = PoolRecord::Message::Machine,
                                             .Event = "VureridUvavuGetJackPot"};
    static constexpr const char* PickCommand = "risingJackpotSelect";
    // Its feature command (FeatureRecord): the jackpot pick (the item's index).
    static constexpr FeatureRecord JackpotSelect{.Command = PickCommand,
                                                 .Message = "JackpotSelectReq",
                                                 .Fields = {FeatureField::Number(1)},
                                                 .Logged = FeatureRecord::Log::WithParams};
    // Its feature command (FeatureRecord): the feature chosen.
    static constexpr FeatureRecord FeatureSelect{.Command = FeatureCommand,
                                                 .Message = "CommonInteger",
                                                 .Fields = {FeatureField::Number(1)},
                                                 .Logged = FeatureRecord::Log::WithParams};

    struct RisingChip {
        std::int32_t Type = 0;
        std::int32_t Value = 0;
        std::int32_t Index = 0;
        bool operator==(const RisingChip&) const = default;
    };
    using ChipList = std::vector<RisingChip>;

    static constexpr int ReelOf(int cell) { return cell % Reels; }
    static constexpr int RowOf(int cell) { return Rows - 1 - cell / Reels; }
    // The cell of a reel's row counted from the bottom.
    static constexpr int CellOf(int reel, int row) { return reel + Reels * (Rows - 1 - row); }
    // The art of a chip kind.
    static constexpr std::int32_t ArtOf(std::int32_t kind) {
        return kind >= CollectorKind && kind <= MarkerKind ? Chip + 1 + kind : Chip;
    }

    // The order chips are visited in: by kind; value chips and collectors by cell; big collectors by value, then
    // (both 0) by cell; markers unordered. Negative, 0 or positive.
    static constexpr int CompareByKind(const RisingChip& a, const RisingChip& b) {
        if (a.Type != b.Type) return a.Type < b.Type ? -1 : 1;
        if (a.Type == PlainKind || a.Type == CollectorKind) return a.Index == b.Index ? 0 : a.Index < b.Index ? -1 : 1;
        if (a.Type == BigCollectorKind) {
            if (a.Value != b.Value) return a.Value < b.Value ? -1 : 1;
            if (a.Value == 0) return a.Index == b.Index ? 0 : a.Index < b.Index ? -1 : 1;
        }
        return 0;
    }
    static void SortByKind(ChipList& chips) {
        std::stable_sort(chips.begin(), chips.end(),
                         [](const RisingChip& a, const RisingChip& b) { return CompareByKind(a, b) < 0; });
    }
    static void SortByIndex(ChipList& chips) {
        std::stable_sort(chips.begin(), chips.end(), [](const RisingChip& a, const RisingChip& b) { return a.Index < b.Index; });
    }

    // Whether a collector of kind `collector` takes the value of a chip of kind `chip`: a collector takes value chips,
    // a big collector every chip but markers; a collector never takes another collector.
    static constexpr bool Collects(std::int32_t collector, std::int32_t chip) {
        if (collector != CollectorKind && collector != BigCollectorKind) return false;
        if (chip < PlainKind || chip >= MarkerKind) return false;
        return collector >= chip && !(collector == CollectorKind && chip == CollectorKind);
    }

    // The units a collector that has just landed gathers from the board (every chip on it, the collector's own cell
    // left out): the sum of the values of the chips it collects.
    static std::int64_t Gathered(const ChipList& board, const RisingChip& collector) {
        std::int64_t sum = 0;
        for (const auto& chip : board) {
            if (chip.Index != collector.Index && Collects(collector.Type, chip.Type)) sum += chip.Value;
        }
        return sum;
    }

    // The board once the chips on `cells` (in that order) have turned big: each becomes a big collector whose value
    // is the sum of every chip of a value above 0 on the board at its turn, the big collectors turned before it
    // included (those still to turn count nothing). A cell without a chip turns nothing.
    static ChipList TurnBig(ChipList board, const std::vector<std::int32_t>& cells) {
        std::vector<std::size_t> targets;
        for (const auto cell : cells) {
            for (std::size_t at = 0; at < board.size(); ++at) {
                if (board[at].Index != cell || std::find(targets.begin(), targets.end(), at) != targets.end()) continue;
                board[at].Type = BigCollectorKind;
                targets.push_back(at);
            }
        }
        // Targets still to turn hold no value that can be collected.
        for (const auto at : targets) board[at].Value = -1;
        for (const auto at : targets) {
            std::int64_t sum = 0;
            for (std::size_t other = 0; other < board.size(); ++other) {
                if (other != at && board[other].Value > 0) sum += board[other].Value;
            }
            board[at].Value = static_cast<std::int32_t>(std::min<std::int64_t>(sum, INT32_MAX));
        }
        return board;
    }

    // The units a series' collection pays: the values of its chips but markers.
    static std::int64_t Units(const ChipList& board) {
        std::int64_t sum = 0;
        for (const auto& chip : board) {
            if (chip.Type >= PlainKind && chip.Type < MarkerKind && chip.Value > 0) sum += chip.Value;
        }
        return sum;
    }

    // A cell's chip as the player's record keeps it ("<kind>_<value>", "0" for none), and read back (none unless the
    // text is two whole numbers around one '_').
    static std::string ChipText(const RisingChip& chip) { return std::to_string(chip.Type) + "_" + std::to_string(chip.Value); }
    static std::optional<RisingChip> ParseChipText(std::string_view text) {
        const auto cut = text.find('_');
        if (cut == std::string_view::npos || text.find('_', cut + 1) != std::string_view::npos) return std::nullopt;
        const auto number = [](std::string_view part) -> std::optional<std::int32_t> {
            if (part.empty() || part.size() > 10) return std::nullopt;
            std::int64_t value = 0;
            std::size_t at = 0;
            const bool negative = part[0] == '-';
            if (negative) ++at;
            if (at == part.size()) return std::nullopt;
            for (; at < part.size(); ++at) {
                if (part[at] < '0' || part[at] > '9') return std::nullopt;
                value = value * 10 + (part[at] - '0');
            }
            if (negative) value = -value;
            if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
            return static_cast<std::int32_t>(value);
        };
        const auto kind = number(text.substr(0, cut));
        const auto value = number(text.substr(cut + 1));
        if (!kind || !value) return std::nullopt;
        return RisingChip{*kind, *value, 0};
    }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("ChipWild", ChipWild, SymbolType::Wild),
        Restated::Symbol("Mystery", Mystery, SymbolType::Plain),
        Restated::Symbol("Chip", Chip, SymbolType::Plain),
        Restated::Symbol("CollectorArt", CollectorArt, SymbolType::Plain),
        Restated::Symbol("BigCollectorArt", BigCollectorArt, SymbolType::Plain),
        Restated::Symbol("MarkerArt", MarkerArt, SymbolType::Plain),
    };
};

}  // namespace slotdef
