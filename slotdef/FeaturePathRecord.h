#pragma once
// The feature paths a machine's maths takes when its spins are steered (the tests' steering,
// tests/gameserver/FeaturePaths.h): the round check plays each of them through the client, and the walk on the
// serving code alone holds the machine to them. Most machines take the usual three (UsualFeaturePaths: a retrigger
// on the last free spin, the most scatters their strips show, a series at every bet step) and write nothing; a
// machine that takes others writes its record once, in its own rules header (slotdef/<family>/Rules_<Name>.h), as
//
//   static constexpr FeaturePathRecord FeaturePaths{FeaturePath::RetriggerOnLastFreeSpin,
//                                                   FeaturePath::LargestScatterCount, FeaturePath::TopPoolTier};
//
// at the start of a line inside its class Rules_<Name>, with a comment for what it leaves out and why; the build
// finds every such line (cmake/RulesRecords.cmake) and lists the records for the tests, a variant taking its
// machine's. A path the maths cannot take is left out (no series of free spins and re-spins together, no re-spins
// inside free spins, no pick or wheel, no pools), and so is a pool tier the steering does not reach. A path a
// player's command takes is listed where the round check takes it through the client (the walk sends no feature
// command). Pure data; any thread.

#include <cstdint>
#include <initializer_list>

namespace slotdef {

enum class FeaturePath : std::uint8_t {
    FreeSpinsWithReSpins,     // a base spin wins free spins and re-spins together
    ReSpinWinsFreeSpins,      // a re-spin of a series opened by a win wins free spins
    RetriggerOnLastFreeSpin,  // the last free spin of a series wins more
    FullGridInFreeSpins,      // re-spins inside free spins end on a full grid, before their count runs out
    FeatureOnLastFreeSpin,    // the last free spin wins a pick or a wheel
    JackpotInSeries,          // a spin of a series pays a jackpot
    LargestScatterCount,      // a base spin shows the most scatters its strips can
    TopPoolTier,              // a spin pays the machine's top pool
    LowestPoolTier,           // a spin pays the machine's lowest pool
    SeriesAtEveryBet,         // a series opens at every bet step
    EveryDrawnFreeSpinType,   // every type (or re-spins in its place) that a series' drawn start gives
};

class FeaturePathRecord {
public:
    constexpr FeaturePathRecord(std::initializer_list<FeaturePath> paths) {
        for (const FeaturePath path : paths) bits_ |= Bit(path);
    }

    constexpr bool Takes(FeaturePath path) const { return (bits_ & Bit(path)) != 0; }
    constexpr bool operator==(const FeaturePathRecord&) const = default;

private:
    static constexpr std::uint32_t Bit(FeaturePath path) { return std::uint32_t{1} << static_cast<unsigned>(path); }

    std::uint32_t bits_ = 0;
};

// The paths of a machine that writes no record.
inline constexpr FeaturePathRecord UsualFeaturePaths{FeaturePath::RetriggerOnLastFreeSpin,
                                                     FeaturePath::LargestScatterCount, FeaturePath::SeriesAtEveryBet};

}  // namespace slotdef
