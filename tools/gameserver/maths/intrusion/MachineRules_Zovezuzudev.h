#pragma once
// Machine 37, Zovezuzudev: see slotdef/intrusion/Rules_Zovezuzudev.h; on the server a line machine whose rules draw the
// reel intrusion one spin ahead: the draw is kept in the series' extension, laid onto the next spin's window as a
// column of the theme on each named reel (over its plain symbols) before it is evaluated, and listed in every spin
// reply (rhino_intrusion_result) and in the answer of "rhinoIntrusionResult". That request draws one only when none
// is kept for its feature mode, so that asking again gives the intrusion already drawn.
//
// Won free spins wait for their form, sent with the first free spin (SpinReq::feature_mode); the bonus prize plays
// one prize spin in their place, which pays the drawn prize and shows no line win. A first free spin without a form
// takes type 1. The simulation of the return picks the forms with equal chance.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "slotdef/intrusion/Rules_Zovezuzudev.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_Zovezuzudev final : public MachineRules {
public:
    MachineRules_Zovezuzudev();
    static constexpr const char* IntrusionCommand = slotdef::Rules_Zovezuzudev::IntrusionResult.Command;

    // An intrusion drawn for the next spin: its theme (0 none) and the reels it lands on.
    struct Intrusion {
        std::int32_t Theme = 0;
        std::vector<std::int32_t> Reels;
        bool operator==(const Intrusion&) const = default;
    };

    // What an intrusion is drawn from: the themes with their weights, and the per mille of spins that show one
    // outside free spins and in them.
    struct Odds {
        std::vector<std::pair<std::int32_t, std::uint32_t>> Themes;
        std::uint32_t BaseChance = 0;
        std::uint32_t FreeChance = 0;
        // The themes the intrusion may lay.
        std::vector<std::int32_t> Placed() const {
            std::vector<std::int32_t> ids;
            for (const auto& [theme, weight] : Themes) ids.push_back(theme);
            return ids;
        }
    };
    // The kept intrusion's place in the series' extension: its first IntrusionFields numbers (a kept flag, its
    // feature mode, its theme, its reels as bits). A machine that keeps more of its own puts it after them.
    static constexpr std::size_t IntrusionFields = 4;

    // The intrusion `state` keeps for its next spin; none when it keeps none.
    static std::optional<Intrusion> Kept(const SeriesState& state);
    // Keeps `intrusion`, drawn for feature mode `mode`, for the next spin.
    static void Keep(SeriesState& state, std::int32_t mode, const Intrusion& intrusion);
    // Draws an intrusion for a spin in feature mode `mode` onto a machine of `reels` reels.
    static Intrusion Draw(std::int32_t mode, int reels, SpinRandom& random);
    static Intrusion Draw(std::int32_t mode, int reels, SpinRandom& random, const Odds& odds);
    // The answer of an intrusion request in feature mode `mode`: the intrusion kept for that mode, or one drawn
    // afresh (and kept) for a new mode.
    static FeatureAnswer Answer(std::int32_t mode, const MachineDefinition& definition, SeriesState& state,
                                SpinRandom& random, const Odds& odds);
    // Lays the intrusion onto `window`: every plain symbol of a named reel turns into the theme (its wilds and
    // scatters stay).
    static void Lay(const MachineDefinition& definition, const Intrusion& intrusion, Grid& window);
    // The prize multiple of the bonus prize, 5 to 225 line bets for each free spin.
    static std::int64_t PrizeTimes(SpinRandom& random);

    std::int32_t AwardedFeatureMode() const override { return 0; }
    bool StartFreeSpins(const MachineDefinition& definition, std::int32_t requested, SeriesState& state,
                        SpinRandom& random) const override;
    void ResolveSeriesWindow(const MachineDefinition& definition, const SeriesState& state, Grid& window, bool inFree,
                             SpinRandom& random) const override;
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
