#pragma once
// Machine 21, DirivovEroza: see slotdef/wilds/Rules_DirivovEroza.h; on the server the sticky reels shape the window
// (ShapeWindow). Each bet keeps its counters in the series' extension, so that a restart and a bet change keep them:
// records of RecordSize numbers, the bet then one counter per reel. The spin reply lists the counters of its bet after
// the spin (zindraInfoMsg), the room reply every bet's.

#include <cstdint>
#include <optional>

#include "slotdef/wilds/Rules_DirivovEroza.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_DirivovEroza final : public MachineRules {
public:
    using Shared = slotdef::Rules_DirivovEroza;
    static constexpr std::size_t RecordSize = 1 + Shared::Reels;
    // The bets a player's extension keeps records of (the room offers fewer bet steps); a new bet beyond them
    // takes the place of the oldest record.
    static constexpr std::size_t MaxBetRecords = 32;

    // The counters stored for `bet`; zeros for a bet without a record.
    static Shared::Counters CountersOf(const SeriesState& state, std::int64_t bet);
    static void StoreCounters(SeriesState& state, std::int64_t bet, const Shared::Counters& counters);

    void ShapeWindow(const MachineDefinition& definition, Grid& window, SeriesState& state,
                     bool inFree) const override;
    void WriteSpinState(const SeriesState& state, ProtoMessage::SpinResp& reply) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
};

}  // namespace slotmaths
