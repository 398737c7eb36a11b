#pragma once
// Machine 78, DareVazezOvu: five reels of three rows, 25 pay lines, a wild (WildId) and a scatter (ScatterId: 3,
// 4 or 5 anywhere win 8, 12 or 15 free spins, also inside free spins). Pays are multiples of the line bet, scatter
// pays multiples of the whole bet.
//
// Chips: the strips carry the generic chip (ChipId). The server shows each generic chip of the window as a chip of
// its chip table (ids FirstChip to LastChip, drawn by weight: a chip's NName holds name_multiplier_weight_freeweight,
// the first weight in normal spins, the second in free spins): 16 to 23 are value chips worth their multiplier
// times the bet, 24 to 27 the jackpot chips of the mini, minor, major and grand pools of "northKingJackpot", 28 a
// chip for wheel 1 and 29 one for wheel 2. When MinChips chips or more show, every chip rises and pays in the
// spin's win: the reply lists one rising chip per chip cell (index = the cell, top row first), typed ValueType for
// a value chip, 1 to 4 for a jackpot chip (JackpotChipType), and for a wheel chip the wheel's segment the server
// drew (WheelSegments: types 10 to 17 on wheel 1, 20 to 27 on wheel 2), each with the coins it pays (winSum). A
// coin segment pays its base times the bet over the definition's base bet (whole division), a free-spin segment
// its free spins (added to the spin's), a jackpot segment its pool, twice on wheel 2. The pools are listed mini
// first, and the reply's jackpot results name the pool paid (0 the mini) with its coins; the client's award counts
// the tiers from the grand down (TierOfName).
//
// Bet types: each bet type (BetTypeOf the bet step) turns its own strips: type 0 the definition's reels, types 1 to
// 4 its BetStripSets (the same symbols turned round or read upwards); bet steps from 4 up play type 4.
//
// The random symbol 15 shows and pays as the ordinary symbol (1 to 11) that the reply before named in
// rand_element.
//
// Free-spin slides: in free spins a column holding one or two chips slides them to its edge (SlideRows) along its
// strip, and the chips rise from the slid window.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/PoolRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_DareVazezOvu {
public:
    static constexpr int Code = 78;
    // The feature paths its tests steer it along (FeaturePathRecord).
    static constexpr FeaturePathRecord FeaturePaths{
        FeaturePath::RetriggerOnLastFreeSpin, FeaturePath::JackpotInSeries,
        FeaturePath::LargestScatterCount,     FeaturePath::TopPoolTier,
        FeaturePath::LowestPoolTier,          FeaturePath::SeriesAtEveryBet};
    static constexpr std::int32_t WildId = 12;
    static constexpr std::int32_t ScatterId = 13;
    static constexpr std::int32_t ChipId = 14;
    static constexpr std::int32_t FirstChip = 16;
    static constexpr std::int32_t LastChip = 29;
    static constexpr std::int32_t FirstValueChip = 16;
    static constexpr std::int32_t LastValueChip = 23;
    static constexpr std::int32_t FirstJackpotChip = 24;
    static constexpr std::int32_t LastJackpotChip = 27;
    static constexpr std::int32_t Wheel1Chip = 28;
    static constexpr std::int32_t Wheel2Chip = 29;
    static constexpr const char* PoolCommand = "northKingJackpot";
    static constexpr int Tiers = 4;
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{.Name = "DareVazezOvu",
                                             .Command = PoolCommand,
                                             .Body = PoolRecord::Request::Nothing,
                                             .Answer = PoolRecord::Message::Machine,
                                             .Event = "DareVazezOvu_GetJackPot",
                                             .Tiers = Tiers};
    static constexpr int Reels = 5;
    static constexpr int Rows = 3;
    static constexpr int Cells = Reels * Rows;
    // Chips on the window from which they rise.
    static constexpr int MinChips = 3;
    static constexpr std::int32_t ValueType = 0;

    // One wheel segment: the rising chip's type that names it, its name on the wheel, and what it pays.
    struct Segment {
        std::int32_t Type = 0;
        const char* Name = "";
        std::int64_t Coins = 0;      // a coin segment's base
        std::int32_t FreeSpins = 0;  // a free-spin segment's spins
        std::int32_t Pool = -1;      // a jackpot segment's pool, 0 the mini
        std::int32_t Weight = 0;     // the server's draw
    };
    static constexpr std::size_t SegmentsPerWheel = 8;
    using Wheel = std::array<Segment, SegmentsPerWheel>;

    // The wheel of a wheel chip (1 or 2); 0 for any other id.
    static constexpr int WheelOf(std::int32_t chip) { return chip == Wheel1Chip ? 1 : chip == Wheel2Chip ? 2 : 0; }
    static const Wheel& WheelSegments(int wheel) {
        static constexpr Wheel first = {{{10, "250", 250, 0, -1, 400},
                                         {11, "300", 300, 0, -1, 300},
                                         {12, "8FS", 0, 8, -1, 150},
                                         {13, "12FS", 0, 12, -1, 80},
                                         {14, "MINI", 0, 0, 0, 50},
                                         {15, "MINOR", 0, 0, 1, 15},
                                         {16, "MAJOR", 0, 0, 2, 4},
                                         {17, "GRAND", 0, 0, 3, 1}}};
        static constexpr Wheel second = {{{20, "500", 500, 0, -1, 400},
                                          {21, "600", 600, 0, -1, 300},
                                          {22, "12FS", 0, 12, -1, 150},
                                          {23, "20FS", 0, 20, -1, 80},
                                          {24, "MINI", 0, 0, 0, 50},
                                          {25, "MINOR", 0, 0, 1, 15},
                                          {26, "MAJOR", 0, 0, 2, 4},
                                          {27, "GRAND", 0, 0, 3, 1}}};
        return wheel == 2 ? second : first;
    }
    // The segment a rising chip's type names on a wheel; none for a type of neither wheel.
    static const Segment* SegmentOf(std::int32_t type) {
        for (int wheel = 1; wheel <= 2; ++wheel) {
            for (const auto& segment : WheelSegments(wheel)) {
                if (segment.Type == type) return &segment;
            }
        }
        return nullptr;
    }
    // The wheel a rising chip's type opens: 1 for the special types up to 19, 2 for 20 to 29, 0 for none (value
    // and jackpot chips, types above 29).
    static constexpr int WheelOfType(std::int32_t type) {
        return type >= 5 && type <= 19 ? 1 : type >= 20 && type <= 29 ? 2 : 0;
    }
    // A jackpot chip's rising type (1 mini to 4 grand) and its pool (0 mini).
    static constexpr std::int32_t JackpotChipType(std::int32_t chip) { return chip - FirstJackpotChip + 1; }
    static constexpr std::int32_t PoolOfType(std::int32_t type) { return type - 1; }
    static constexpr bool IsChip(std::int32_t id) { return id == ChipId || (id >= FirstChip && id <= LastChip); }
    static constexpr bool IsValueChip(std::int32_t id) { return id >= FirstValueChip && id <= LastValueChip; }
    static constexpr bool IsJackpotChip(std::int32_t id) { return id >= FirstJackpotChip && id <= LastJackpotChip; }

    // A coin segment's coins at a bet: its base times the bet over the base bet (whole division; 0 without one).
    static constexpr std::int64_t SegmentCoins(std::int64_t base, std::int64_t bet, std::int64_t baseBet) {
        return baseBet > 0 ? base * (bet / baseBet) : 0;
    }
    // The tier a jackpot segment's name names (0 grand .. 3 mini, as a jackpot result's type); none for another.
    static std::optional<std::int32_t> TierOfName(std::string_view name) {
        constexpr std::array<std::string_view, Tiers> names = {"GRAND", "MAJOR", "MINOR", "MINI"};
        for (std::size_t k = 0; k < names.size(); ++k) {
            if (names[k] == name) return static_cast<std::int32_t>(k);
        }
        return std::nullopt;
    }
    // The strip sets: one pair (normal, free-spin) per bet type; bet steps from BetTypes - 1 up share the last.
    static constexpr int BetTypes = 5;
    static constexpr int BetTypeOf(std::int32_t betIndex) {
        return betIndex < 0 ? 0 : betIndex >= BetTypes ? BetTypes - 1 : betIndex;
    }
    // The random symbol, which shows (and pays as) one ordinary symbol of 1 to LastRandomFace for a whole spin:
    // the one the reply before named (rand_element), FirstRandomFace before any.
    static constexpr std::int32_t RandomId = 15;
    static constexpr std::int32_t LastRandomFace = 11;
    static constexpr std::int32_t FirstRandomFace = 11;
    // A drawn chip (16 to 29), as the free-spin slide counts chips; the generic 14 is not one.
    static constexpr bool IsDrawnChip(std::int32_t id) { return id >= FirstChip && id <= LastChip; }
    // The rows a free-spin column slides (up when positive) so that its chips gather at one edge, from its ids
    // bottom row first: with a chip at the bottom, from the highest chip row to the highest other row; otherwise
    // from the lowest chip row down to the bottom. 0 for a column of chips only or of none.
    static constexpr int SlideRows(const std::array<std::int32_t, Rows>& fromBottom) {
        const bool bottomChip = IsDrawnChip(fromBottom[0]);
        int a = -1, b = -1;
        for (int i = 0; i < Rows; ++i) {
            if (IsDrawnChip(fromBottom[static_cast<std::size_t>(i)])) {
                if (bottomChip || b < 0) b = i;
            } else if (bottomChip || a < 0) {
                a = i;
            }
        }
        return a < 0 || b < 0 ? 0 : a - b;
    }
    // The reel and the row from the bottom of a reply's cell index; none outside the window.
    struct Cell {
        int Reel = 0;
        int RowFromBottom = 0;
    };
    static std::optional<Cell> CellOf(std::int32_t index) {
        if (index < 0 || index >= Cells) return std::nullopt;
        return Cell{index % Reels, Rows - 1 - index / Reels};
    }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("ChipId", ChipId, SymbolType::Plain),
        Restated::Symbol("FirstChip", FirstChip, SymbolType::Plain),
        Restated::Symbol("LastChip", LastChip, SymbolType::Plain),
        Restated::Symbol("FirstValueChip", FirstValueChip, SymbolType::Plain),
        Restated::Symbol("LastValueChip", LastValueChip, SymbolType::Plain),
        Restated::Symbol("FirstJackpotChip", FirstJackpotChip, SymbolType::Plain),
        Restated::Symbol("LastJackpotChip", LastJackpotChip, SymbolType::Plain),
        Restated::Symbol("Wheel1Chip", Wheel1Chip, SymbolType::Plain),
        Restated::Symbol("Wheel2Chip", Wheel2Chip, SymbolType::Plain),
        Restated::Symbol("RandomId", RandomId, SymbolType::Plain),
        Restated::Count("BetTypes", BetTypes, Restated::Holds::BetStripTypes),
    };
};

}  // namespace slotdef
