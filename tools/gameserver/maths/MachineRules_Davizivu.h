#pragma once
// Machine 61, Davizivu, on the server (slotdef::Rules_Davizivu): a line machine whose chips pay only when its first
// two reels match. The strips' chip blank 13 shows a chip drawn by weight from the chip table of the definition's
// ids 14 to 27 (14 to 23 worth their multiplier x the bet, a fraction rounded half to even; 24 to 27 the mini,
// minor, major and grand pools of "egyptJackpot", paid in proportion to the bet). A spin whose reels 0 and 1 both
// show one of the symbols 1 to 4 stops reel 2 on its break strip (its third strip) and pays, with its lines, every
// chip on the reels before the first reel from reel 2 on that shows none, once reel 2 shows one; each jackpot is
// listed with its chip's cell, typed grand 0 to mini 3 (slotdef::ChipJackpotTypes). In free spins reel 1 shows the
// column of reel 0 (their free-spin strips are one). No re-spins of its own; the free spins' total counts their own wins alone. Immutable; any thread.

#include <cstdint>
#include <string_view>

#include "slotdef/ChipTable.h"
#include "tools/gameserver/maths/MachineRules.h"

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
