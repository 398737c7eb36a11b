#pragma once
// Machine 81, ZirudarAvidozaru: see slotdef/wheel/Rules_ZirudarAvidozaru.h; on the server the bowl's count is kept in
// the series' extension (Extension[0]), so that it survives a restart. After the evaluation the rules draw the spin's
// wheels: the jackpot wheel's pool is won with the spin and listed as its jackpot result (type the tier). The reply
// lists the wheel values in order (rand_element) and the wheel feature's mode (feature_mode). The pool is in the
// spin's win and its reply's win_sum, but its coins come in a coin update of their own ("wheelJackpot", after the
// spin's and before its reply), which the client files with the spin's coins and shows when the wheels are over.

#include <cstdint>

#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_ZirudarAvidozaru final : public MachineRules {
public:
    // The bowl's count as the series keeps it.
    static std::int32_t BowlOf(const SeriesState& state);

    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    int JackpotTiers() const override;
    std::string JackpotCommand() const override;
    std::int32_t PoolOfJackpot(const ProtoMessage::JackpotResult& listed) const override;
    JackpotPayout PaysJackpots() const override;
};

}  // namespace slotmaths
