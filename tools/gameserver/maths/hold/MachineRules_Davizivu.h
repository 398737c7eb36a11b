#pragma once
// Machine 61, Davizivu: see slotdef/hold/Rules_Davizivu.h; on the server the chip run pays with the spin's lines; each
// jackpot is listed with its chip's cell, typed grand 0 to mini 3 (slotdef::ChipJackpotTypes). No re-spins of its own;
// the free spins' total counts their own wins alone. Immutable; any thread.

#include <cstdint>
#include <string_view>

#include "slotdef/ChipTable.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_Davizivu final : public MachineRules {
public:
    // Reads the chip table from the definition's text (DefinitionError without one).
    explicit MachineRules_Davizivu(std::string_view definitionText);

    const slotdef::ChipTable& Chips() const { return chips_; }

    using MachineRules::ResolveWindow;
    void ResolveWindow(const MachineDefinition& definition, Grid& window, bool inFree,
                       SpinRandom& random) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    std::int32_t PoolOfJackpot(const ProtoMessage::JackpotResult& listed) const override;
    int JackpotTiers() const override;
    std::string JackpotCommand() const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;

private:
    slotdef::ChipTable chips_;
};

}  // namespace slotmaths
