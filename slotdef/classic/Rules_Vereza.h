#pragma once
// Machine 6, Vereza: five reels of three rows, 25 pay lines, wild-scatters 11 and 12 (wild on the lines; 3, 4 or 5
// of them from the first reel on start 8, 10 or 12 free spins and pay as symbol 15's rows), a pyramid 13 on the
// second reel and symbol 14 of the pay table, whose wins are "any" of the wild-scatters. A pyramid that the second
// reel's strip shows in the window stands for a symbol drawn from the rest of that reel's strip (the strip in
// play), which the spin shows and pays in its place. Every win of a free spin, the scatter pay included, pays
// twice. Pays are multiples of the line bet (the bet divided by BaseBet), scatter pays multiples of the whole bet.

#include <cstdint>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Vereza {
public:
    static constexpr int Code = 6;
    // The feature paths its tests steer it along (FeaturePathRecord).
    static constexpr FeaturePathRecord FeaturePaths{FeaturePath::RetriggerOnLastFreeSpin,
                                                    FeaturePath::SeriesAtEveryBet};
    static constexpr std::int32_t WildScatter1 = 11;
    static constexpr std::int32_t WildScatter2 = 12;
    static constexpr std::int32_t Pyramid = 13;
    static constexpr std::int32_t AnyPaySymbol = 14;
    // The symbol whose pay rows the scatter pay takes.
    static constexpr std::int32_t ScatterPaySymbol = 15;
    // The reel (from 0) whose strip holds the pyramid.
    static constexpr std::int32_t PyramidReel = 1;
    static constexpr std::int64_t FreeSpinMultiplier = 2;

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("WildScatter1", WildScatter1, SymbolType::WildScatter),
        Restated::Symbol("WildScatter2", WildScatter2, SymbolType::WildScatter),
        Restated::Symbol("Pyramid", Pyramid, SymbolType::Plain),
        Restated::Symbol("AnyPaySymbol", AnyPaySymbol, SymbolType::Plain),
        Restated::Symbol("ScatterPaySymbol", ScatterPaySymbol, SymbolType::Scatter),
    };
};

}  // namespace slotdef
