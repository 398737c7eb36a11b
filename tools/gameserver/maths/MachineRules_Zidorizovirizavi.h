#pragma once
// Machine 13, Zidorizovirizavi, on the server: a won series opens without a free-spin type, since the card pick
// (the command "card", CardFeature) chooses it and stores its finish as the series' type (k, or 10 + k when a 21
// was turned). The first free spin that asks for that very type plays the series of the definition's free-spin
// type k: its FreeSpinCount spins, plus ExtraFreeSpinCount for 10 + k. A spin asking for another type, or a series
// already under way, changes nothing, so a client cannot pick a type the cards did not give. The simulation of
// the machine's return plays the card pick with the cards turned in the order dealt. RURUZARO (8) and ZIVURIZU
// (11) pay by their cells anywhere on the window, never along the lines.

#include "slotdef/Rules_Zidorizovirizavi.h"
#include "tools/gameserver/maths/MachineRules.h"

namespace slotmaths {

class MachineRules_Zidorizovirizavi final : public MachineRules {
public:
    static constexpr std::int32_t WildFinish = slotdef::Rules_Zidorizovirizavi::WildFinish;
    static constexpr std::int32_t Ruruzaro = slotdef::Rules_Zidorizovirizavi::Ruruzaro;
    static constexpr std::int32_t Zivurizu = slotdef::Rules_Zidorizovirizavi::Zivurizu;

    bool StartFreeSpins(const MachineDefinition& definition, std::int32_t requested, SeriesState& state,
                        SpinRandom& random) const override;
    std::int32_t AwardedFeatureMode() const override { return 0; }
    void Pays(const MachineDefinition& definition, SymbolPays& pays) const override {
        pays.Anywhere = {Ruruzaro, Zivurizu};
    }
    void SimulateChoice(const MachineDefinition& definition, SeriesState& state, SpinRandom& random) const override;
};

}  // namespace slotmaths
