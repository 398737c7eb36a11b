#pragma once
// Machine 30, Vazoduzova: see slotdef/freespin/Rules_Vazoduzova.h; on the server the stacks' positions are drawn with
// each spin for the next, kept in the series' extension (one client position per reel, 0 for none; empty before the
// first spin, which plays no stacks) and listed in each reply and the room reply as africa_insert_result. The
// lion-change type is drawn from the spin's stops. The reply lists each line with its doubled pay and the
// lion-change type as its feature_mode.

#include <string_view>

#include "tools/gameserver/maths/engine/MachineRules.h"
#include "tools/gameserver/maths/engine/OwnEvaluator.h"

namespace slotmaths {

class MachineRules_Vazoduzova final : public MachineRules {
public:
    MachineRules_Vazoduzova();
    // One spin in ChangeOdds plays the lion change; a reel gets a stack for the next spin one time in StackOdds.
    static constexpr std::uint32_t ChangeOdds = 30;
    static constexpr std::uint32_t StackOdds = 2;

    // The lion-change type of a spin whose reels stopped at `stops`; 0 for none.
    static std::int32_t ChangeType(const std::vector<std::int32_t>& stops);
    // The definition's strips with the stacks of `positions` inserted (a list of another length inserts none).
    static void StackedStrips(const MachineDefinition& definition, const std::vector<std::int64_t>& positions,
                              Strips& strips);

    bool SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree, bool freeStrips,
                    Strips& strips) const override;
    using MachineRules::ResolveWindow;
    void ResolveWindow(const MachineDefinition& definition, Grid& window, SpinRandom& random) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;

    // Doubles each line win of `pays` on `window` for the low members and wilds of its run; the units it added.
    static std::int64_t DoubleRuns(const MachineDefinition& definition, const Grid& window, Evaluation& pays);

private:
    // For pools that expect their draws' means: the spin's win when it plays the lion change, at its mean over
    // every stop of the last reel with the other reels' stops as drawn. The change hangs on the stops alone and
    // changes nothing but the pay, so that the mean keeps the spin's expectation while a trial counts about two
    // changed windows where the draw gives one in thirty.
    void ReckonChange(const MachineDefinition& definition, ChipJackpots& pools, const SpinOutcome& out) const;
    OwnEvaluator evaluator_;
};

}  // namespace slotmaths
