#pragma once
// Machine 41, Virada: see slotdef/intrusion/Rules_Virada.h; on the server a line machine whose rules draw the wild
// columns one spin ahead: the draw is kept in the series' extension, laid over every cell of the named reels before the
// spin is evaluated, and listed in every spin reply and in the room reply (the first theme reels of
// rudev_intrusion_result_list). The extra row is drawn into extra_row; a scatter pay is listed as the line pay of
// index -1 (its value times the whole bet).
//
// The step wheel is kept in the extension until it is settled: "viradaFeatureConfig" answers the map, step and
// feature win; "viradaFeature" draws a sector of the step's wheel. Free spins set the series' count; a jackpot pays
// its tier's pool ("viradaJackpot") with the feature's win and ends the series, the coins sent as "viradaJackpot". A
// wheel settled by free spins, or by a multiplier on the last step (the trigger's spins), pays the feature's win
// with that answer and opens the free spins with type 1; a free spin played while the wheel is open settles it with
// the trigger's spins. The simulated player spins to the end.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "slotdef/intrusion/Rules_Virada.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_Virada final : public MachineRules {
public:
    MachineRules_Virada();
    using Shared = slotdef::Rules_Virada;
    static constexpr const char* ConfigCommand = slotdef::Rules_Virada::FeatureConfig.Command;
    static constexpr const char* WheelCommand = slotdef::Rules_Virada::Feature.Command;
    static constexpr const char* JackpotCause = "viradaJackpot";

    // The wheel a series keeps open: its step and the feature's win so far.
    struct Wheel {
        std::int32_t Step = 0;
        std::int64_t Win = 0;
    };
    // One spin of the wheel: the sector, the step it was played on, and the feature's win after it; Paid is the
    // coins it pays (none while the wheel stays open).
    struct WheelSpin {
        std::int32_t Index = 0;
        std::int32_t Step = 0;
        std::int64_t Win = 0;
        std::optional<std::int64_t> Paid;
        bool Jackpot = false;
    };

    // The reels the next spin of `state` covers with wild columns (ascending).
    static std::vector<std::int32_t> NextColumns(const SeriesState& state);
    // The extra row the last spin of `state` showed.
    static std::vector<std::int32_t> ExtraRow(const SeriesState& state);
    static std::optional<Wheel> OpenWheel(const SeriesState& state);
    // Spins the open wheel at bet `bet`, moving `state` on; a jackpot pays from `pools`. Throws FeatureRefused
    // without an open wheel.
    static WheelSpin SpinWheel(SeriesState& state, std::int64_t bet, SpinRandom& random, ChipJackpots& pools);
    // What the open wheel of `state` pays on average when spun to its end at the series' bet (SpinWheel's Paid);
    // none without an open wheel with free spins behind it.
    static std::optional<double> ExpectedWheelPay(const SeriesState& state, ChipJackpots& pools);

    int JackpotTiers() const override { return Shared::Tiers; }
    std::string JackpotCommand() const override { return JackpotCause; }

    std::int32_t AwardedFeatureMode() const override { return 0; }
    bool StartFreeSpins(const MachineDefinition& definition, std::int32_t requested, SeriesState& state,
                        SpinRandom& random) const override;
    void ResolveSeriesWindow(const MachineDefinition& definition, const SeriesState& state, Grid& window, bool inFree,
                             SpinRandom& random) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    void WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
    std::vector<std::string> FeatureCommands() const override { return {ConfigCommand, WheelCommand}; }
    FeatureAnswer Feature(const FeatureCall& call, const MachineDefinition& definition,
                          SeriesState& state) const override;
    std::int64_t SimulateFeatureGame(const MachineDefinition& definition, SeriesState& state, SpinRandom& random,
                                     ChipJackpots& pools) const override;
};

}  // namespace slotmaths
