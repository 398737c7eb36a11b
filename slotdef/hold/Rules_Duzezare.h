#pragma once
// Machine 46, Duzezare, as both sides count it: five reels of four rows paying 1,024 ways. The wild 10 (reels 2 to 4)
// pays as any symbol but the scatter and the chips; the scatter 11 pays anywhere, and three or more win 8 free spins on
// the same strips, whose chips open series too. Symbol 12 on the strips is the chip blank, shown as a chip drawn by
// weight (a chip's NName holds name_multiplier_weight_respinweight); 14 to 27 are value chips (a multiple of the whole
// bet), 28 the unknown chip (worth nothing until the wheel of a series' opening turns it into a value chip), 29 to 32
// the mini, minor, major and grand jackpot chips (on a board the mini and minor pay their pools of "duzEzareJackpot",
// in proportion to the bet over the first bet step, the major and grand their table multiplier x the bet; the all-chips
// wheel pays the major or grand pool). Pays are multiples of the bet divided by BaseBet, scatter pays multiples of the
// whole bet; lumora-rtp prints its return to player.
//
// Six chips or more open three re-spins in which the chips hold; a new chip sets them back to three; the series ends
// with no re-spin left or a full grid. A series that opens holding the unknown chip 28 opens with its wheel, which
// turns every unknown chip into a value chip; a full grid's collection pays 2, 3 or 5 times as the all-chips wheel
// lands. Its pools run mini 0 to grand 3, the jackpots a reply lists grand 0 to mini 3 (ChipJackpotTypes).

#include <array>
#include <cstdint>

#include "slotdef/ChipJackpotTypes.h"
#include "slotdef/FeaturePathRecord.h"
#include "slotdef/FeatureRecord.h"
#include "slotdef/PoolRecord.h"
#include "slotdef/ReplyChipRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Duzezare : public ChipJackpotTypes {
public:
    static constexpr int Code = 46;
    // The feature paths its tests steer it along (FeaturePathRecord): the lowest pool alone, its top pools paid by its
    // all-chips wheel alone.
    static constexpr FeaturePathRecord FeaturePaths{FeaturePath::RetriggerOnLastFreeSpin,
                                                    FeaturePath::FullGridInFreeSpins, FeaturePath::LargestScatterCount,
                                                    FeaturePath::LowestPoolTier, FeaturePath::SeriesAtEveryBet};
    static constexpr int Reels = 5;
    static constexpr int Rows = 4;
    static constexpr int Cells = Reels * Rows;
    static constexpr std::int32_t Wild = 10;
    static constexpr std::int32_t Scatter = 11;
    static constexpr std::int32_t ChipBlank = 12;
    static constexpr std::int32_t FirstChip = 14;
    static constexpr std::int32_t LastChip = 32;
    static constexpr std::int32_t UnknownChip = 28;
    // The jackpot chips, smallest tier first (the pools' order: mini, minor, major, grand).
    static constexpr std::array<std::int32_t, 4> JackpotChips = {{29, 30, 31, 32}};
    // The jackpot chips that pay their pool where they lie on a board (mini and minor); the major and the grand chip
    // on a board pay their table multiplier x the bet like a value chip, their pools paid by the all-chips wheel.
    static constexpr int BoardPoolTiers = 2;
    static constexpr const char* PoolCommand = "duzEzareJackpot";
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{.Name = "duzezare", .Command = PoolCommand, .Event = "DuzezareGetJackPot"};
    // Chips a spin shows from which a series opens, and the re-spins it opens with.
    static constexpr int TriggerChips = 6;
    static constexpr int ReSpins = 3;
    // The wheels' command: with the unknown chips' cells it answers the unknown wheel, without the all-chips wheel.
    static constexpr const char* WheelCommand = "duzEzareFeature";
    // Its feature command (FeatureRecord): a wheel's chip (the positions of an unknown wheel, else none).
    static constexpr FeatureRecord Feature{.Command = WheelCommand,
                                           .Message = "DuzEzareFeatureReq",
                                           .Fields = {FeatureField::Numbers(1)},
                                           .Logged = FeatureRecord::Log::WithParams};
    // A wheel's segment: the chip it lands on and its weight.
    struct Segment {
        std::int32_t Chip;
        std::uint32_t Weight;
    };
    // What every unknown chip of a series' opening turns into (value chips worth 3 to 15 times the bet).
    static constexpr std::array<Segment, 5> Reveals = {{{16, 40}, {18, 30}, {20, 15}, {21, 10}, {23, 5}}};
    // What a full grid's collection pays: the table multiplier of the chip the all-chips wheel lands on (2, 3, 5)
    // times, or once and the major or the grand jackpot.
    static constexpr std::array<Segment, 5> Multipliers = {{{15, 60}, {16, 30}, {18, 10}, {31, 4}, {32, 1}}};
    // The wheels' faces, segment by segment around the wheel from angle 0 (each chip on every segment it names).
    static constexpr std::array<std::int32_t, 10> UnknownFace = {{16, 18, 20, 16, 21, 18, 23, 16, 20, 18}};
    static constexpr std::array<std::int32_t, 10> AllChipsFace = {{15, 16, 15, 31, 18, 15, 16, 32, 15, 16}};

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("ChipBlank", ChipBlank, SymbolType::Plain),
        Restated::Symbol("FirstChip", FirstChip, SymbolType::Plain),
        Restated::Symbol("UnknownChip", UnknownChip, SymbolType::Plain),
        Restated::Symbol("JackpotChips[0]", JackpotChips[0], SymbolType::Plain),
        Restated::Symbol("JackpotChips[3]", JackpotChips[3], SymbolType::Plain),
    };

    // The chips its replies show (ReplyChipRecord): four rows, the server lists the mini as 3; its major and grand
    // chips on a board pay their table multiplier, their pools the all-chips wheel's alone.
    static constexpr ReplyChipRecord ReplyChips{.ValueChip = FirstChip,
                                                .Jackpots = {{{JackpotChips[0], 3}, {JackpotChips[1], 2}}}};
};

}  // namespace slotdef
