#pragma once
// Machine 39, Zuvazidozud: see slotdef/intrusion/Rules_Zuvazidozud.h; on the server the reel intrusion of Zovezuzudev
// (the theme and its reels drawn one spin ahead, kept in the series' extension, laid over the named reels' plain
// symbols before the window is evaluated and listed in every reply and in the answer of "sandsIntrusionResult"), and
// the gold draw: before a spin is evaluated up to three plain cells of reel 0 may turn into their gold form, which the
// definition makes wild. Gold comes more often in free spins, and the more so the fewer free spins the form plays.
//
// Won free spins wait for their form, sent with the first free spin (SpinReq::feature_mode); a first free spin
// without a form takes type 1. The simulation of the return picks the forms with equal chance.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "slotdef/intrusion/Rules_Zuvazidozud.h"
#include "tools/gameserver/maths/engine/MachineRules.h"
#include "tools/gameserver/maths/intrusion/MachineRules_Zovezuzudev.h"

namespace slotmaths {

class MachineRules_Zuvazidozud final : public MachineRules {
public:
    MachineRules_Zuvazidozud();
    static constexpr const char* IntrusionCommand = slotdef::Rules_Zuvazidozud::IntrusionResult.Command;
    using Intrusion = MachineRules_Zovezuzudev::Intrusion;

    // The intrusion `state` keeps for its next spin; none when it keeps none.
    static std::optional<Intrusion> Kept(const SeriesState& state) { return MachineRules_Zovezuzudev::Kept(state); }
    // The gold rows of reel 0 that the last spin showed (0 the top row), ascending.
    static std::vector<std::int32_t> GoldRows(const SeriesState& state);
    // Turns plain cells of reel 0 of `window` into their gold form, by the chance of feature mode `mode`.
    static void Gild(const MachineDefinition& definition, std::int32_t mode, Grid& window, SpinRandom& random);

    std::int32_t AwardedFeatureMode() const override { return 0; }
    bool StartFreeSpins(const MachineDefinition& definition, std::int32_t requested, SeriesState& state,
                        SpinRandom& random) const override;
    void ResolveSeriesWindow(const MachineDefinition& definition, const SeriesState& state, Grid& window, bool inFree,
                             SpinRandom& random) const override;
    void ShapeWindow(const MachineDefinition& definition, Grid& window, SeriesState& state, bool inFree) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    void WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const override;
    std::vector<std::string> FeatureCommands() const override { return {IntrusionCommand}; }
    FeatureAnswer Feature(const FeatureCall& call, const MachineDefinition& definition,
                          SeriesState& state) const override;
    void SimulateChoice(const MachineDefinition& definition, SeriesState& state, SpinRandom& random) const override;
};

}  // namespace slotmaths
