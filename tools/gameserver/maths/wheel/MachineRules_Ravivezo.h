#pragma once
// Machine 80, Ravivezo: see slotdef/wheel/Rules_Ravivezo.h; on the server the big wild's sticky wilds are drawn before
// the window is evaluated. After the evaluation every pay symbol on the reels that carry values draws its coin
// value by the machine's tables; the reply lists one value per cell (chip_mutiplier, 0 for none). A pool is paid at
// the bet's proportion, listed as a jackpot result with its cell.
//
// Super free spins: the series won in the base game are counted in the series' extension (SuperFreeSpins); a super
// series is of type 2 (a plain one is of type 1). The spin reply that wins a series lists the triggers counted
// (free_spin_count, 10 for the super one) and the super series' bet (average_bet); the room reply the same.

#include "tools/gameserver/maths/engine/MachineRules.h"
#include "tools/gameserver/maths/features/SuperFreeSpins.h"

namespace slotmaths {

class MachineRules_Ravivezo final : public MachineRules {
public:
    void ResolveWindow(const MachineDefinition& definition, Grid& window, bool inFree,
                       SpinRandom& random) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    int JackpotTiers() const override;
    std::string JackpotCommand() const override;

    FreeSpinModes Modes() const override { return {1, 2}; }
    std::int32_t OpenFreeSpins(const MachineDefinition& definition, const Grid& window,
                               SeriesState& state) const override;
    void WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;

    // The count of triggers that leads to super free spins.
    static const SuperFreeSpins& Super();
};

}  // namespace slotmaths
