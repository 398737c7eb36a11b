#pragma once
// Machine 32, Zoveziz: see slotdef/freespin/Rules_Zoveziz.h; on the server the trigger count's scatter pay row gives
// the scatter win and the definition's scatter rules the free spins, as for scatters alone. In free spins the reply
// lists each way's multipliers, one per wild of the way in reel order, a single 15 for the two. Nothing is kept
// beyond the series' counts, so a resume and a restart need no state of the machine's own.

#include <cstdint>
#include <vector>

#include "slotdef/freespin/Rules_Zoveziz.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_Zoveziz final : public MachineRules {
public:
    MachineRules_Zoveziz();
    // The parts of its spins' steps: the free spins' ways list their wilds' multipliers.
    static PlayParts StepParts();

    // The trigger's count of `window`, and the multiple of its scatter win in a free spin (1 in a base spin).
    struct Trigger {
        int Count = 0;
        std::int64_t Multiple = 1;
    };
    static Trigger TriggerOf(const MachineDefinition& definition, const Grid& window, bool inFree);
    // The multiplier of one way in a free spin (1 in a base spin): `rows` from the top, one per reel of its run.
    static std::int64_t WayMultiplier(const MachineDefinition& definition, const Grid& window, bool inFree, int count,
                                      const int* rows);

    void Multiply(const MachineDefinition& definition, const Grid& window, const SeriesState& state, bool inFree,
                  const Evaluation& pays, std::int64_t& units, std::int64_t& scatterPay) const override;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;

    // The multipliers the reply lists with one way of a free spin's ways win (PlayParts::WayMultipliers): one per
    // wild of the way in reel order, a single product for the two.
    static std::vector<std::int32_t> ListedWayMultipliers(const MachineDefinition& definition,
                                                          const SpinOutcome& outcome, const Evaluation::WayWin& win,
                                                          const int* rows);
};

}  // namespace slotmaths
