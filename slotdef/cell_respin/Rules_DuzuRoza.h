#pragma once
// Machine 82, DuzuRoza: five reels of three rows paying 243 ways, the base grid of a host of five grids of 5 reels
// by 3 rows (grid 0 the base grid, grids 1 to 3 joining it in super spins, grid 4 the cell grid of the chip
// re-spins). The scatter 12 pays anywhere: three or more win 10 free spins on the free-spin strips. The strips' chip
// 13 shows a chip drawn by weight from the chips 15 to 25: 15 to 22 worth their multiplier times the bet, 23 to 25
// the grand, major and minor pools of "zivudirJackpot". A chip's NName holds name_multiplier_weight. Six chips or
// more open three re-spins on the cell grid, each cell spinning alone while the chips hold; a new chip sets the
// re-spins back to three; the series ends with no re-spin left or a full grid, whose chips pay and the mini pool
// besides. On reels 1 to 3 the wild 11 lies as one run of three, drawn as one tall wild; in free spins other than
// super spins a reel that shows any part of it plays all wild for the rest of the free spins (the free-spin strips
// of those reels are long, so that it is rare).
//
// The chips a paid spin shows fill a collection ladder of nine levels ("zivudirFeature"): a completed level waits
// for the player, who plays its super spins (free spins on one to four grids at once, each grid carrying the
// level's preset sticky wilds, at the average bet of the spins that filled the level) or goes on filling the next
// level (level 9 cannot go on); while a level waits or its super spins run nothing more is collected, and the
// ladder starts again from its first level once they have ended. Pays are multiples of the bet divided by BaseBet,
// scatter pays multiples of the whole bet. lumora-rtp prints its return to player.
//
// Rows count from the bottom (row 0) unless a name says otherwise; a reply's cell index counts row by row from the
// top-left cell.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "slotdef/ChipJackpotTypes.h"
#include "slotdef/FeaturePathRecord.h"
#include "slotdef/FeatureRecord.h"
#include "slotdef/PoolRecord.h"

namespace slotdef {

class Rules_DuzuRoza {
public:
    static constexpr int Code = 82;
    // The feature paths its tests steer it along (FeaturePathRecord): the lowest pool alone, the top a tier the
    // steering does not reach.
    static constexpr FeaturePathRecord FeaturePaths{
        FeaturePath::FreeSpinsWithReSpins, FeaturePath::RetriggerOnLastFreeSpin, FeaturePath::FullGridInFreeSpins,
        FeaturePath::LargestScatterCount,  FeaturePath::LowestPoolTier,          FeaturePath::SeriesAtEveryBet};
    static constexpr std::int32_t Reels = 5;
    static constexpr std::int32_t Rows = 3;
    static constexpr std::int32_t Cells = Reels * Rows;
    static constexpr std::int32_t Grids = 5;
    static constexpr std::int32_t CellGrid = 4;

    static constexpr std::int32_t WildSymbol = 11;
    static constexpr std::int32_t ScatterSymbol = 12;
    // The chip of the strips, whose kind is drawn when it lands.
    static constexpr std::int32_t StripChip = 13;
    static constexpr std::int32_t FirstChip = 15;
    static constexpr std::int32_t LastChip = 25;
    // The jackpot chips 23 to 25 name the pools the replies list as types 0 to 2 (grand, major, minor,
    // slotdef::ChipJackpotTypes); the mini is won without a chip of its own.
    static constexpr std::int32_t FirstJackpotChip = 23;
    static constexpr std::int32_t LastPlain = 10;
    // Reels 1 to 3 draw a wild as one wild three cells high.
    static constexpr std::int32_t FirstTallWildReel = 1;
    static constexpr std::int32_t LastTallWildReel = 3;
    // Chips a spin shows from which the re-spins open, and the re-spins they open with and are set back to when a
    // chip lands.
    static constexpr int TriggerChips = 6;
    static constexpr std::int32_t ReSpins = 3;
    // The spin record's feature type while super spins run.
    static constexpr std::int32_t SuperSpinType = 3;

    static constexpr bool IsChip(std::int32_t id) { return id >= FirstChip && id <= LastChip; }
    static constexpr bool IsJackpotChip(std::int32_t id) { return id >= FirstJackpotChip && id <= LastChip; }
    static constexpr bool IsTallWildReel(std::int32_t reel) {
        return reel >= FirstTallWildReel && reel <= LastTallWildReel;
    }
    // The listed jackpot type of a jackpot chip (0 grand, 1 major, 2 minor); -1 for any other id.
    static constexpr std::int32_t TypeOfChip(std::int32_t id) { return IsJackpotChip(id) ? id - FirstJackpotChip : -1; }
    // The pool tier of a jackpot chip (the pools' own order: 3 grand, 2 major, 1 minor); -1 for any other id.
    static constexpr int TierOfChip(std::int32_t id) { return ChipJackpotTypes::TierOfType(TypeOfChip(id)); }

    // ---- cells
    struct Cell {
        std::int32_t Reel = 0;
        std::int32_t Row = 0;  // from the bottom
        bool operator==(const Cell&) const = default;
    };
    // The cell a reply's index names (row by row from the top-left); none outside the grid.
    static constexpr std::optional<Cell> CellOfIndex(std::int32_t index) {
        if (index < 0 || index >= Cells) return std::nullopt;
        return Cell{index % Reels, Rows - 1 - index / Reels};
    }
    static constexpr std::int32_t IndexOfCell(Cell cell) { return (Rows - 1 - cell.Row) * Reels + cell.Reel; }

    // ---- the collection ladder
    static constexpr std::int32_t Levels = 9;
    // Per level (index = level - 1): the symbols collected to complete it, the super spins it grants and the grids
    // that play them. A level's need follows what its super spins pay (its grids and sticky wilds): each level
    // returns about alike on the symbols collected for it, the ladder about 4 % of the machine's return.
    static constexpr std::array<std::int32_t, Levels> NeedElements = {430, 2350, 3080, 6000, 12000, 20000, 20000, 35000, 35000};
    static constexpr std::array<std::int32_t, Levels> SuperSpins = {5, 5, 6, 6, 7, 7, 8, 8, 10};
    static constexpr std::array<std::int32_t, Levels> LevelGrids = {1, 1, 2, 2, 2, 2, 3, 3, 4};

    // The ladder's three lists as a room reply carries them: each must hold one entry per level, else the ladder
    // offers nothing and a level's grids fall back to LevelGrids.
    struct Constants {
        std::vector<std::int32_t> NeedElements, SuperSpins, Games;
        bool Complete() const {
            return NeedElements.size() == Levels && SuperSpins.size() == Levels && Games.size() == Levels;
        }
    };

    static constexpr bool IsLevel(std::int32_t level) { return level >= 1 && level <= Levels; }

    // The level reached by `elements` collected while `filling` (0 to 8; 9 when the ladder is full) is filled: that
    // level (filling + 1) once the elements reach its need; none before, for a full ladder or for constants that
    // do not hold nine levels.
    static std::optional<std::int32_t> LevelReached(const Constants& constants, std::int32_t filling,
                                                    std::int32_t elements) {
        if (!constants.Complete() || filling < 0 || filling >= Levels) return std::nullopt;
        if (elements < constants.NeedElements[static_cast<std::size_t>(filling)]) return std::nullopt;
        return filling + 1;
    }

    // How full a ladder step shows, 0 to 1: a step whose need is 0 (or below) shows full.
    static constexpr double StepFill(std::int32_t need, std::int32_t elements) {
        if (need <= 0) return 1.0;
        if (elements <= 0) return 0.0;
        return elements >= need ? 1.0 : static_cast<double>(elements) / static_cast<double>(need);
    }

    // The grids that play a level's super spins: the room's constants when they are complete, else LevelGrids;
    // 1 to 4 (a listed count outside is held to that range); 1 for a level outside the ladder.
    static std::int32_t GridsOfLevel(const Constants* constants, std::int32_t level) {
        if (!IsLevel(level)) return 1;
        const auto at = static_cast<std::size_t>(level - 1);
        const std::int32_t count = constants != nullptr && constants->Complete() ? constants->Games[at] : LevelGrids[at];
        return std::clamp(count, 1, 4);
    }
    // The super spins a level grants: the room's constants when complete, else SuperSpins; 0 outside the ladder.
    static std::int32_t SuperSpinsOfLevel(const Constants* constants, std::int32_t level) {
        if (!IsLevel(level)) return 0;
        const auto at = static_cast<std::size_t>(level - 1);
        return constants != nullptr && constants->Complete() ? constants->SuperSpins[at] : SuperSpins[at];
    }

    // ---- super-spin layouts
    struct Place {
        float X = 0.0f, Y = 0.0f;
    };
    struct GridLayout {
        std::vector<Place> Places;  // in grid order
        float Scale = 1.0f;
    };
    // Where the playing grids stand in the grid area for 1 to 4 playing grids (a count outside: one grid).
    static GridLayout LayoutOf(std::int32_t grids) {
        switch (grids) {
            case 2: return {{{-305.0f, 0.0f}, {305.0f, 0.0f}}, 0.6f};
            case 3: return {{{0.0f, 165.0f}, {-290.0f, -120.0f}, {290.0f, -120.0f}}, 0.55f};
            case 4: return {{{-290.0f, 165.0f}, {290.0f, 165.0f}, {-290.0f, -120.0f}, {290.0f, -120.0f}}, 0.55f};
            default: return {{{0.0f, 0.0f}}, 1.0f};
        }
    }

    // A level's sticky wilds on every playing grid: per reel, per row from the bottom, 0 none, 1 a one-cell wild,
    // 2 a wild covering the whole reel (written on the middle row).
    enum StickyCode : std::int32_t { NoWild = 0, CellWild = 1, ReelWild = 2 };
    using StickyLayout = std::array<std::array<std::int32_t, Rows>, Reels>;
    static StickyLayout StickyWildsOf(std::int32_t level) {
        static constexpr std::array<StickyLayout, Levels> layouts = {{
            {{{0, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 0}}},
            {{{0, 0, 0}, {0, 2, 0}, {0, 0, 0}, {0, 2, 0}, {0, 0, 0}}},
            {{{0, 0, 0}, {1, 0, 1}, {0, 0, 0}, {1, 0, 1}, {0, 0, 0}}},
            {{{0, 0, 0}, {0, 2, 0}, {0, 0, 0}, {0, 2, 0}, {0, 0, 0}}},
            {{{1, 0, 1}, {0, 0, 0}, {0, 1, 0}, {0, 0, 0}, {1, 0, 1}}},
            {{{1, 0, 1}, {0, 0, 0}, {1, 0, 1}, {0, 0, 0}, {1, 0, 1}}},
            {{{0, 1, 0}, {0, 0, 0}, {0, 2, 0}, {0, 0, 0}, {0, 1, 0}}},
            {{{1, 0, 1}, {0, 0, 0}, {1, 0, 1}, {0, 0, 0}, {1, 0, 1}}},
            {{{0, 1, 0}, {0, 0, 0}, {0, 2, 0}, {0, 0, 0}, {0, 1, 0}}},
        }};
        return IsLevel(level) ? layouts[static_cast<std::size_t>(level - 1)] : StickyLayout{};
    }
    // The cells a layout covers with a wild (a reel wild: all three rows), reels from the left, rows from the
    // bottom.
    static std::vector<Cell> WildCells(const StickyLayout& layout) {
        std::vector<Cell> cells;
        for (std::int32_t reel = 0; reel < Reels; ++reel) {
            const auto& rows = layout[static_cast<std::size_t>(reel)];
            const bool whole = std::find(rows.begin(), rows.end(), ReelWild) != rows.end();
            for (std::int32_t row = 0; row < Rows; ++row) {
                if (whole || rows[static_cast<std::size_t>(row)] == CellWild) cells.push_back({reel, row});
            }
        }
        return cells;
    }

    // ---- the jackpot pool
    static constexpr std::int32_t Tiers = 4;
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{.Name = "duzuroza",
                                             .Command = "zivudirJackpot",
                                             .Body = PoolRecord::Request::Nothing,
                                             .Answer = PoolRecord::Message::Machine,
                                             .AnswerCode = 82,
                                             .Event = "DuzuRoza_GetJackPot",
                                             .Tiers = Tiers};
    // Its feature command (FeatureRecord): the ladder's level played (true) or gone on from, and its mode.
    static constexpr FeatureRecord FeatureReq{.Command = "zivudirFeature",
                                              .Message = "ZivudirFeatureReq",
                                              .Fields = {FeatureField::Flag(1), FeatureField::Number(2)}};
    // A pool list (mini first) as four values: a list shorter than four reads 0 for the tiers it lacks.
    template <class List>
    static std::array<std::int64_t, Tiers> PoolValues(const List& list) {
        std::array<std::int64_t, Tiers> values{};
        const std::size_t n = std::min<std::size_t>(list.size(), Tiers);
        for (std::size_t i = 0; i < n; ++i) values[i] = static_cast<std::int64_t>(list[i]);
        return values;
    }
};

}  // namespace slotdef
