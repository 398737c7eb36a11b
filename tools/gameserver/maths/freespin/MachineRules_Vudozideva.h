#pragma once
// Machine 23, Vudozideva: see slotdef/freespin/Rules_Vudozideva.h; on the server a cash wild's multiplier is paid at
// the series' bet and listed in the reply's wild_multipliers {multiplier, cell}. A trigger during free spins queues its
// type (the reply's feature_mode) and adds its run's spins to the series. The queue is the series' extension
// (oldest first), so that it outlives the server, and the room reply lists it in forest_free_game_types with the
// running run's spins left and type.

#include <string_view>
#include <vector>

#include "slotdef/freespin/Rules_Vudozideva.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_Vudozideva final : public MachineRules {
public:
    using Rules = slotdef::Rules_Vudozideva;

    explicit MachineRules_Vudozideva(std::string_view definitionText);

    // The queued types of `state` (none when its extension does not hold a valid queue), and the spins left of the
    // running run.
    static std::vector<std::int32_t> Queue(const SeriesState& state);
    static std::int32_t RunLeft(const SeriesState& state);
    // The type the next free spin of `state` plays: the running run's, or the first queued one's once the running
    // run is used up.
    static std::int32_t NextType(const SeriesState& state);

    bool SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree, bool freeStrips,
                    Strips& strips) const override;
    // Each scatter kind pays its own row for its own count.
    void Multiply(const MachineDefinition& definition, const Grid& window, const SeriesState& state, bool inFree,
                  const Evaluation& pays, std::int64_t& units, std::int64_t& scatterPay) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    using MachineRules::AwardedFeatureMode;
    std::int32_t AwardedFeatureMode(const MachineDefinition& definition, const Grid& window) const override;
    void WriteSpin(std::int32_t featureMode, ProtoMessage::SpinResp& reply) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;

    const Rules::CashTable& Cash() const { return cash_; }

private:
    Rules::CashTable cash_;
};

}  // namespace slotmaths
