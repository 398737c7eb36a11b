#pragma once
// Machine 75, ZedereVarizedezo, on the server (slotdef::Rules_ZedereVarizedezo): the key meters of each bet and the
// wild reels they give. Each bet keeps its meters in the series' extension, so that a restart and a bet change keep
// them: records of RecordSize numbers, the bet, then the keys of each reel, then the wild spins each reel has left.
// A reel wild for a spin shows the wild on all its rows. The spin reply lists the meters of its bet after the spin
// (pawSitivelyInfoMsg), the room reply every bet's.

#include <cstddef>
#include <cstdint>

#include "slotdef/Rules_ZedereVarizedezo.h"
#include "tools/gameserver/maths/MachineRules.h"

namespace slotmaths {

class MachineRules_ZedereVarizedezo final : public MachineRules {
public:
    using Shared = slotdef::Rules_ZedereVarizedezo;
    static constexpr std::size_t RecordSize = 1 + 2 * Shared::Reels;
    // The bets a player's extension keeps records of (the room offers fewer bet steps); a new bet beyond them
    // takes the place of the oldest record.
    static constexpr std::size_t MaxBetRecords = 32;

    // The meters stored for `bet`; empty meters for a bet without a record.
    static Shared::Meters MetersOf(const SeriesState& state, std::int64_t bet);
    static void StoreMeters(SeriesState& state, std::int64_t bet, const Shared::Meters& meters);

    void ShapeWindow(const MachineDefinition& definition, Grid& window, SeriesState& state,
                     bool inFree) const override;
    void WriteSpinState(const SeriesState& state, ProtoMessage::SpinResp& reply) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
};

}  // namespace slotmaths
