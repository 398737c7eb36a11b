#pragma once
// Machine 52, VezidaDirudu: see slotdef/intrusion/Rules_VezidaDirudu.h; on the server every mystery symbol of a spin's
// window shows the theme drawn for it one spin ahead, kept in the series' extension and listed as
// rudev_intrusion_result. The window then pays with its full-reel wilds and their mirror copies, and in free spins with
// its shifted stacks made full-reel wilds, as the client lays them.

#include <cstdint>
#include <optional>

#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_VezidaDirudu final : public MachineRules {
public:
    MachineRules_VezidaDirudu();
    // The theme of a series that keeps none yet (a player who has never spun).
    static constexpr std::int32_t FirstTheme = 1;

    // The theme `state` keeps for its next spin; none when it keeps none.
    static std::optional<std::int32_t> Kept(const SeriesState& state);
    // The theme of the next spin of `state`: the kept one, else FirstTheme.
    static std::int32_t ThemeOf(const SeriesState& state);
    // Draws a theme: a plain symbol, the high ones rarer.
    static std::int32_t Draw(SpinRandom& random);

    void ResolveSeriesWindow(const MachineDefinition& definition, const SeriesState& state, Grid& window, bool inFree,
                             SpinRandom& random) const override;
    bool OwnStickyCells() const override { return true; }
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    void WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
};

}  // namespace slotmaths
