#pragma once
// Machine 36, Ridazizu: five reels of three rows, 20 pay lines, eleven pay symbols (1 to 11), the wilds 12, 13 and 14
// that feed the collector with 1, 2 and 3 steps, and a scatter (15) that counts and pays anywhere. Line pays are
// multiples of the line bet, scatter pays multiples of the whole bet.
//
// The wilds are worth 1, 2 and 3 steps of the collector's multiplier; the plain symbols 1 to 11 stand in for a cell
// that a sticky wild covers. A spin's line wins and its scatter pay pay their pay times the collected multiplier: in
// the base game 1 plus the values of every wild on a winning window (a losing window collects nothing), in free spins 1
// plus the values of every sticky wild, each wild that lands on a free cell staying sticky with its id for the rest of
// the series.
//
// Free spins are won by three scatters or more anywhere and opened by a ladder of four rungs, 11, 14, 17 and 20 free
// spins; the trigger's scatter count sets the starting rung (3: the first, 4: the second, 5 or more: the third). The
// player collects the rung or gambles for the next one on a wheel of twelve segments whose winning share falls with the
// rung (Segments); a lost gamble forfeits the free spins, and reaching the top rung collects it. A trigger during free
// spins adds the definition's count (11) without the ladder.

#include <array>
#include <cstdint>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/FeatureRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Ridazizu {
public:
    static constexpr int Code = 36;
    // The feature paths its tests steer it along (FeaturePathRecord): its types are drawn by the player's command,
    // taken through the client.
    static constexpr FeaturePathRecord FeaturePaths{FeaturePath::RetriggerOnLastFreeSpin,
                                                    FeaturePath::LargestScatterCount, FeaturePath::SeriesAtEveryBet,
                                                    FeaturePath::EveryDrawnFreeSpinType};
    // Its feature command (FeatureRecord): the ladder gambled on (true) or collected (false).
    static constexpr FeatureRecord Feature{.Command = "markFeature",
                                           .Message = "CommonBoolean",
                                           .Fields = {FeatureField::Flag(1)},
                                           .Logged = FeatureRecord::Log::Own,
                                           .OwnLine = "Ridazizu markFeature ExtensionRequest params {0}"};
    static constexpr int Reels = 5;
    static constexpr int Rows = 3;
    static constexpr int Cells = Reels * Rows;
    static constexpr std::int32_t FirstWild = 12;
    static constexpr std::int32_t LastWild = 14;
    // The fillers of a cell under a sticky wild are drawn from 1 to LastFiller.
    static constexpr std::int32_t LastFiller = 11;

    static constexpr bool IsCollectorWild(std::int32_t id) { return id >= FirstWild && id <= LastWild; }
    // The steps a wild adds to the multiplier: 1, 2 or 3; 0 for any other symbol.
    static constexpr std::int32_t WildValue(std::int32_t id) { return IsCollectorWild(id) ? id - FirstWild + 1 : 0; }

    // ---- the free-spin ladder
    static constexpr std::array<std::int32_t, 4> LadderCounts = {11, 14, 17, 20};
    static constexpr std::int32_t TopLevel = 3;
    static constexpr int Segments = 12;
    // Per level (the last row serves every level from 2 up) the kind of each wheel segment: 1 wins, 0 loses.
    static constexpr std::array<std::array<std::int32_t, Segments>, 3> SegmentKinds = {{
        {1, 0, 1, 1, 0, 1, 1, 1, 0, 1, 1, 0},
        {0, 1, 0, 1, 0, 1, 1, 0, 1, 1, 0, 1},
        {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1},
    }};

    static constexpr const std::array<std::int32_t, Segments>& KindsOf(std::int32_t level) {
        return SegmentKinds[static_cast<std::size_t>(level < 1 ? 0 : level == 1 ? 1 : 2)];
    }
    // The winning segments of the wheel at `level`: 8, 7 or 6 of 12.
    static constexpr int WinSegments(std::int32_t level) {
        int wins = 0;
        for (const auto kind : KindsOf(level)) wins += kind;
        return wins;
    }
    // The free spins of a rung; a level outside the ladder is taken as its nearest rung.
    static constexpr std::int32_t CountOf(std::int32_t level) {
        return LadderCounts[static_cast<std::size_t>(level < 0 ? 0 : level > TopLevel ? TopLevel : level)];
    }
    // The starting rung of `scatters` scatters; fewer than three leave `current` as it is.
    static constexpr std::int32_t LevelForScatters(int scatters, std::int32_t current) {
        return scatters > 4 ? 2 : scatters == 4 ? 1 : scatters == 3 ? 0 : current;
    }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("FirstWild", FirstWild, SymbolType::Wild),
        Restated::Symbol("LastWild", LastWild, SymbolType::Wild),
        Restated::Symbol("LastFiller", LastFiller, SymbolType::Plain),
    };
};

}  // namespace slotdef
