#pragma once
// Machine 76, VaraVaviv, as both sides compute it: a window of 5 reels of 5 rows on 20 pay lines whose centre is always
// the wild (12), scatters (13: 3, 4 or 5 anywhere start 8, 12 or 15 free spins, also inside free spins), and a bingo
// card of the same 25 cells behind the reels, one per bet amount. The chip placeholder (11) lands as a chip of 15 to 28
// drawn by the weight of the definition's chip table (NName name_multiplier_weight): value chips (15 to 26, multiplier
// x bet) and jackpot chips (27 mini, 28 minor). Pays are multiples of the line bet (the bet divided by BaseBet),
// scatter pays multiples of the whole bet; lumora-rtp prints its return to player.
//
// A chip that lands marks the card cell under it (a higher value replaces a lower one, a better tier a worse one); a
// card line (a reel, a row or a diagonal) with all five cells marked is a bingo, the centre counting as marked. The
// cells of the completed lines are collected in the order of the lines and of their cells and pay their values and the
// pools of their tiers; a completed line through the centre spins the bingo wheel, whose prizes are coin multiples of
// the bet or a jackpot tier; the card then starts afresh. Every spin draws the centre wild's multiplier (1, 2, 3 or 5):
// the line wins whose runs count the centre pay it.
//
// Card cells use the index of the spin reply's cells: index i is reel i mod 5, row 4 - (i div 5) counted from the
// bottom (row 0 lowest); 12 is the centre. Tiers are the card's: 0 grand, 1 major, 2 minor, 3 mini, -1 none; the pools
// of "vuzadOredeJackpot" list them the other way round (mini first).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/PoolRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_VaraVaviv {
public:
    static constexpr int Code = 76;
    // The feature paths its tests steer it along (FeaturePathRecord).
    static constexpr FeaturePathRecord FeaturePaths{
        FeaturePath::RetriggerOnLastFreeSpin, FeaturePath::JackpotInSeries,
        FeaturePath::LargestScatterCount,     FeaturePath::TopPoolTier,
        FeaturePath::LowestPoolTier,          FeaturePath::SeriesAtEveryBet};
    static constexpr int Reels = 5;
    static constexpr int Rows = 5;
    static constexpr int Cells = Reels * Rows;
    static constexpr int Centre = 12;
    static constexpr int LineCells = 5;
    static constexpr int LineCount = 12;

    static constexpr std::int32_t ChipPlaceholder = 11;
    static constexpr std::int32_t WildId = 12;
    static constexpr std::int32_t ScatterId = 13;
    static constexpr std::int32_t RandomId = 14;
    static constexpr std::int32_t FirstChip = 15;
    static constexpr std::int32_t LastValueChip = 26;
    static constexpr std::int32_t FirstJackpotChip = 27;
    static constexpr std::int32_t LastChip = 28;

    static constexpr int Tiers = 4;
    static constexpr std::int32_t NoTier = -1;
    static constexpr const char* PoolCommand = "vuzadOredeJackpot";
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{.Name = "vuzadOrede",
                                             .Command = PoolCommand,
                                             .Body = PoolRecord::Request::Nothing,
                                             .Answer = PoolRecord::Message::Machine,
                                             .Event = "VuzadOredeGetJackPot",
                                             .Tiers = Tiers};

    static constexpr bool IsChip(std::int32_t id) { return id >= FirstChip && id <= LastChip; }
    static constexpr bool IsJackpotChip(std::int32_t id) { return id >= FirstJackpotChip && id <= LastChip; }
    // The card tier a jackpot chip marks: 27 mini, 28 minor; -1 for any other id.
    static constexpr std::int32_t TierOfChip(std::int32_t id) {
        return id == FirstJackpotChip ? 3 : id == LastChip ? 2 : NoTier;
    }
    // The pool (0 the smallest, the server's order) of a card tier.
    static constexpr std::int32_t PoolOfTier(std::int32_t tier) { return Tiers - 1 - tier; }
    static constexpr std::int32_t TierOfPool(std::int32_t pool) { return Tiers - 1 - pool; }
    // The card's label of a tier ("grand" .. "mini"); empty for any other tier.
    static std::string_view TierLabel(std::int32_t tier);
    // The wheel's name of a tier ("GRAND" .. "MINI"), and the tier of such a name (-1 for another text).
    static std::string_view WheelTierName(std::int32_t tier);
    static std::int32_t TierOfWheelName(std::string_view name);

    // The centre wild's multiplier of a spin, which the server draws by these weights and the spin reply names
    // (feature_mode, below 2 none): a line win whose run counts the centre pays that many times its pay.
    struct CentreMultiplier {
        std::int32_t Times;
        std::int32_t Weight;
    };
    static constexpr std::array<CentreMultiplier, 4> CentreMultipliers{{{1, 880}, {2, 70}, {3, 35}, {5, 15}}};
    // Whether a line win's run of `count` cells, whose row on the centre's reel is `centreReelRow` (the centre's
    // row counts alike from the top and from the bottom), counts the centre.
    static constexpr bool CountsCentre(int count, int centreReelRow) {
        return count > ReelOf(Centre) && centreReelRow == Rows / 2;
    }

    static constexpr int ReelOf(int index) { return index % Reels; }
    static constexpr int RowOf(int index) { return Rows - 1 - index / Reels; }
    static constexpr int IndexOf(int reel, int row) { return reel + Reels * (Rows - 1 - row); }

    using Line = std::array<int, LineCells>;
    // The card lines in their order: the 5 reels (rows 0 to 4), the 5 rows (reels 0 to 4), then the diagonal
    // through (0,4) .. (4,0) and the one through (4,4) .. (0,0).
    static const std::array<Line, LineCount>& Lines();

    // A card as both sides keep it: a coin value (0 none) and a tier per cell.
    struct Card {
        std::int64_t Bet = 0;
        std::array<std::int64_t, Cells> Values{};
        std::array<std::int32_t, Cells> TierMarks;
        Card() { TierMarks.fill(NoTier); }
        bool Marked(int index) const {
            return index == Centre || Values[static_cast<std::size_t>(index)] > 0 ||
                   TierMarks[static_cast<std::size_t>(index)] >= 0;
        }
    };

    // The merge of a mark into a card cell: a higher value is newer; a tier is newer on an unmarked cell, or
    // when it is a better tier (a lower number) than the cell's.
    static constexpr bool ValueNewer(std::int64_t held, std::int64_t mark) { return held < mark; }
    static constexpr bool TierNewer(std::int32_t held, std::int32_t mark) {
        return (held == NoTier && mark > held) || (held >= 0 && mark >= 0 && mark < held);
    }
    // Every cell that is the one unmarked cell of a line, in the order of the lines, each once.
    static std::vector<int> NearMisses(const Card& card);
    // The cells of every line with all five marked, in the order of the lines and their cells, each once; empty
    // when no line is complete. The centre is among them when a completed line runs through it.
    static std::vector<int> Completed(const Card& card);

    // The bingo wheel's prizes as the room reply sends them ("." between entries): a whole number is a coin
    // prize of that many bets, a tier's wheel name a jackpot.
    struct WheelPrize {
        std::string_view Text;
        std::int32_t Weight;
    };
    static const std::vector<WheelPrize>& WheelPrizes();
    static std::string WheelStrip();

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("ChipPlaceholder", ChipPlaceholder, SymbolType::Plain),
        Restated::Symbol("RandomId", RandomId, SymbolType::Plain),
        Restated::Symbol("FirstChip", FirstChip, SymbolType::Plain),
        Restated::Symbol("LastValueChip", LastValueChip, SymbolType::Plain),
        Restated::Symbol("FirstJackpotChip", FirstJackpotChip, SymbolType::Plain),
        Restated::Symbol("LastChip", LastChip, SymbolType::Plain),
    };
};

}  // namespace slotdef
