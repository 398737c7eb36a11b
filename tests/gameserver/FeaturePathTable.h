#pragma once
// The feature paths each machine's definition and rules take when steered (FeaturePaths.h), one row a machine of
// the registry: the round check plays each of them through the client (FeaturePathRoundCheck), and the walk on the
// serving code alone holds every machine to its row (FeaturePathWalk). A path a machine's maths cannot take is
// left out of its row: no series of free spins and re-spins together, no re-spins inside free spins, no pick or
// wheel, no pools. A pool tier is left out where the steering does not reach it: 46, 51, 54, 71, 82 and 86 take
// the lowest alone, 62 the top alone (51's, 71's and 86's top pools are a step beyond the nearest any one changed
// draw reaches; 46's top pools are paid by its all-chips wheel alone); 17, 58 and 65 the lowest alone too, their
// top pools playing at a bet above the highest a new player's level reaches; 41, 69 and 81 neither (41's player
// asks for its step wheel but does not spin it). A path a player's command takes is listed where the round check takes it through the
// client: the walk starts a series as a spin does and sends no feature command (11, 18, 36 and 65 draw their types
// by the player's command; 48's and 74's collects pay their lowest pool).

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "tests/gameserver/FeaturePaths.h"

namespace featurepaths {

struct MachinePaths {
    int Code = 0;
    std::vector<Path> Takes;
};

inline const std::vector<MachinePaths>& PathTable() {
    static const std::vector<MachinePaths> table = {
        {1, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {2, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {3, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {4, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {6, {Path::RetriggerOnLastFreeSpin, Path::SeriesAtEveryBet}},
        {7, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {8, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {9, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {10, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {11,
         {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet,
          Path::EveryDrawnFreeSpinType}},
        {12, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {13, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {14, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {15, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {16,
         {Path::RetriggerOnLastFreeSpin, Path::FeatureOnLastFreeSpin, Path::LargestScatterCount, Path::TopPoolTier,
          Path::LowestPoolTier, Path::SeriesAtEveryBet}},
        {17,
         {Path::RetriggerOnLastFreeSpin, Path::FeatureOnLastFreeSpin, Path::LargestScatterCount, Path::LowestPoolTier,
          Path::SeriesAtEveryBet}},
        {18,
         {Path::RetriggerOnLastFreeSpin, Path::FeatureOnLastFreeSpin, Path::LargestScatterCount, Path::TopPoolTier,
          Path::LowestPoolTier, Path::SeriesAtEveryBet, Path::EveryDrawnFreeSpinType}},
        {19,
         {Path::RetriggerOnLastFreeSpin, Path::FeatureOnLastFreeSpin, Path::LargestScatterCount, Path::TopPoolTier,
          Path::LowestPoolTier, Path::SeriesAtEveryBet}},
        {20, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {21, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {22,
         {Path::FreeSpinsWithReSpins, Path::ReSpinWinsFreeSpins, Path::RetriggerOnLastFreeSpin,
          Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {23, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {24, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {25,
         {Path::FreeSpinsWithReSpins, Path::ReSpinWinsFreeSpins, Path::RetriggerOnLastFreeSpin,
          Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {26, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {27, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {28, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {29, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {30, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {31, {Path::RetriggerOnLastFreeSpin, Path::SeriesAtEveryBet}},
        {32, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {33,
         {Path::RetriggerOnLastFreeSpin, Path::FullGridInFreeSpins, Path::JackpotInSeries, Path::LargestScatterCount,
          Path::TopPoolTier, Path::LowestPoolTier, Path::SeriesAtEveryBet, Path::EveryDrawnFreeSpinType}},
        {34,
         {Path::JackpotInSeries, Path::LargestScatterCount, Path::TopPoolTier, Path::LowestPoolTier,
          Path::SeriesAtEveryBet}},
        {35,
         {Path::RetriggerOnLastFreeSpin, Path::JackpotInSeries, Path::LargestScatterCount, Path::TopPoolTier,
          Path::LowestPoolTier, Path::SeriesAtEveryBet}},
        {36,
         {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet,
          Path::EveryDrawnFreeSpinType}},
        {37, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {38,
         {Path::FreeSpinsWithReSpins, Path::RetriggerOnLastFreeSpin, Path::JackpotInSeries, Path::LargestScatterCount,
          Path::TopPoolTier, Path::LowestPoolTier, Path::SeriesAtEveryBet}},
        {39, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {40, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {41, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {42, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {43, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {44, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {45, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {46,
         {Path::RetriggerOnLastFreeSpin, Path::FullGridInFreeSpins, Path::LargestScatterCount, Path::LowestPoolTier,
          Path::SeriesAtEveryBet}},
        {47, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {48, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::LowestPoolTier, Path::SeriesAtEveryBet}},
        {49,
         {Path::RetriggerOnLastFreeSpin, Path::JackpotInSeries, Path::LargestScatterCount, Path::TopPoolTier,
          Path::LowestPoolTier, Path::SeriesAtEveryBet}},
        {50,
         {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::TopPoolTier, Path::LowestPoolTier,
          Path::SeriesAtEveryBet}},
        {51,
         {Path::RetriggerOnLastFreeSpin, Path::JackpotInSeries, Path::LargestScatterCount, Path::LowestPoolTier,
          Path::SeriesAtEveryBet}},
        {52, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {53,
         {Path::RetriggerOnLastFreeSpin, Path::FullGridInFreeSpins, Path::JackpotInSeries, Path::LargestScatterCount,
          Path::TopPoolTier, Path::LowestPoolTier, Path::SeriesAtEveryBet}},
        {54,
         {Path::RetriggerOnLastFreeSpin, Path::FullGridInFreeSpins, Path::LargestScatterCount, Path::LowestPoolTier,
          Path::SeriesAtEveryBet}},
        {55,
         {Path::RetriggerOnLastFreeSpin, Path::FeatureOnLastFreeSpin, Path::LargestScatterCount, Path::TopPoolTier,
          Path::LowestPoolTier, Path::SeriesAtEveryBet}},
        {56,
         {Path::RetriggerOnLastFreeSpin, Path::FeatureOnLastFreeSpin, Path::LargestScatterCount, Path::TopPoolTier,
          Path::LowestPoolTier, Path::SeriesAtEveryBet}},
        {57,
         {Path::RetriggerOnLastFreeSpin, Path::JackpotInSeries, Path::LargestScatterCount, Path::TopPoolTier,
          Path::LowestPoolTier, Path::SeriesAtEveryBet}},
        {58,
         {Path::RetriggerOnLastFreeSpin, Path::FeatureOnLastFreeSpin, Path::LargestScatterCount, Path::LowestPoolTier,
          Path::SeriesAtEveryBet}},
        {59, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {60,
         {Path::FreeSpinsWithReSpins, Path::RetriggerOnLastFreeSpin, Path::FullGridInFreeSpins, Path::JackpotInSeries,
          Path::LargestScatterCount, Path::TopPoolTier, Path::LowestPoolTier, Path::SeriesAtEveryBet}},
        {61,
         {Path::RetriggerOnLastFreeSpin, Path::JackpotInSeries, Path::LargestScatterCount, Path::TopPoolTier,
          Path::LowestPoolTier, Path::SeriesAtEveryBet}},
        {62,
         {Path::RetriggerOnLastFreeSpin, Path::JackpotInSeries, Path::LargestScatterCount, Path::TopPoolTier,
          Path::SeriesAtEveryBet}},
        {63,
         {Path::ReSpinWinsFreeSpins, Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::TopPoolTier,
          Path::LowestPoolTier, Path::SeriesAtEveryBet}},
        {64,
         {Path::RetriggerOnLastFreeSpin, Path::FeatureOnLastFreeSpin, Path::LargestScatterCount, Path::TopPoolTier,
          Path::LowestPoolTier, Path::SeriesAtEveryBet}},
        {65,
         {Path::FeatureOnLastFreeSpin, Path::LargestScatterCount, Path::LowestPoolTier, Path::SeriesAtEveryBet,
          Path::EveryDrawnFreeSpinType}},
        {66,
         {Path::RetriggerOnLastFreeSpin, Path::JackpotInSeries, Path::LargestScatterCount, Path::TopPoolTier,
          Path::LowestPoolTier}},
        {67,
         {Path::RetriggerOnLastFreeSpin, Path::JackpotInSeries, Path::LargestScatterCount, Path::TopPoolTier,
          Path::LowestPoolTier, Path::SeriesAtEveryBet}},
        {68,
         {Path::RetriggerOnLastFreeSpin, Path::FullGridInFreeSpins, Path::FeatureOnLastFreeSpin,
          Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {69,
         {Path::RetriggerOnLastFreeSpin, Path::FeatureOnLastFreeSpin, Path::LargestScatterCount,
          Path::SeriesAtEveryBet}},
        {70, {Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {71,
         {Path::RetriggerOnLastFreeSpin, Path::JackpotInSeries, Path::LargestScatterCount, Path::LowestPoolTier,
          Path::SeriesAtEveryBet}},
        {72, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {73,
         {Path::RetriggerOnLastFreeSpin, Path::JackpotInSeries, Path::LargestScatterCount, Path::TopPoolTier,
          Path::LowestPoolTier, Path::SeriesAtEveryBet}},
        {74, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::LowestPoolTier, Path::SeriesAtEveryBet}},
        {75, {Path::RetriggerOnLastFreeSpin, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {76,
         {Path::RetriggerOnLastFreeSpin, Path::JackpotInSeries, Path::LargestScatterCount, Path::TopPoolTier,
          Path::LowestPoolTier, Path::SeriesAtEveryBet}},
        {77,
         {Path::RetriggerOnLastFreeSpin, Path::FeatureOnLastFreeSpin, Path::LargestScatterCount, Path::TopPoolTier,
          Path::LowestPoolTier, Path::SeriesAtEveryBet}},
        {78,
         {Path::RetriggerOnLastFreeSpin, Path::JackpotInSeries, Path::LargestScatterCount, Path::TopPoolTier,
          Path::LowestPoolTier, Path::SeriesAtEveryBet}},
        {79,
         {Path::FreeSpinsWithReSpins, Path::RetriggerOnLastFreeSpin, Path::FullGridInFreeSpins,
          Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {80,
         {Path::RetriggerOnLastFreeSpin, Path::JackpotInSeries, Path::LargestScatterCount, Path::TopPoolTier,
          Path::LowestPoolTier, Path::SeriesAtEveryBet}},
        {81,
         {Path::RetriggerOnLastFreeSpin, Path::FeatureOnLastFreeSpin, Path::LargestScatterCount,
          Path::SeriesAtEveryBet}},
        {82,
         {Path::FreeSpinsWithReSpins, Path::RetriggerOnLastFreeSpin, Path::FullGridInFreeSpins,
          Path::LargestScatterCount, Path::LowestPoolTier, Path::SeriesAtEveryBet}},
        {83,
         {Path::RetriggerOnLastFreeSpin, Path::FullGridInFreeSpins, Path::LargestScatterCount, Path::SeriesAtEveryBet}},
        {84,
         {Path::RetriggerOnLastFreeSpin, Path::JackpotInSeries, Path::LargestScatterCount, Path::TopPoolTier,
          Path::LowestPoolTier, Path::SeriesAtEveryBet}},
        {85,
         {Path::RetriggerOnLastFreeSpin, Path::JackpotInSeries, Path::LargestScatterCount, Path::TopPoolTier,
          Path::LowestPoolTier, Path::SeriesAtEveryBet}},
        {86,
         {Path::RetriggerOnLastFreeSpin, Path::JackpotInSeries, Path::LargestScatterCount, Path::LowestPoolTier,
          Path::SeriesAtEveryBet}},
    };
    return table;
}

inline const MachinePaths* PathsOf(int code) {
    const auto& table = PathTable();
    const auto found =
        std::find_if(table.begin(), table.end(), [code](const MachinePaths& m) { return m.Code == code; });
    return found == table.end() ? nullptr : &*found;
}

// A path on which a machine shows a fault whose fix is under way elsewhere: played, and the fault expected where
// it shows (a round that does not replay, or a screen that differs from the round), so that its fix shows too.
struct KnownFault {
    enum class Shows { Replay, Screen };
    int Code = 0;
    Path Which;
    Shows Where;
    std::string_view Fault;
};
// None today; an entry reads {code, path, where it shows, what the fault is}.
inline constexpr std::array<KnownFault, 0> KnownFaults{};

inline const KnownFault* KnownFaultOf(int code, Path path) {
    for (const auto& known : KnownFaults) {
        if (known.Code == code && known.Which == path) return &known;
    }
    return nullptr;
}

}  // namespace featurepaths
