#pragma once
// Machine 75, ZedereVarizedezo: see slotdef/wheel/Rules_ZedereVarizedezo.h; on the server each bet keeps its meters in
// the series' extension, so that a restart and a bet change keep them: records of RecordSize numbers, the bet,
// then the keys of each reel, then the wild spins each reel has left. A reel wild for a spin shows the wild on all
// its rows. The spin reply lists the meters of its bet after the spin (pawSitivelyInfoMsg), the room reply every
// bet's.
//
// Super free spins: the series won are counted ahead of the bet records in the extension (SuperFreeSpins); a super
// series is of type 1 (a plain one of type 0). The room reply lists six strip sets (normal, wild, free, free wild,
// super, super wild; a wild reel's window is all wild, so the wild sets are those of their kind), the hearts lit
// (bonus), the super key (pepper_count) and the average bet; the spin reply that wins the super series lists its
// average bet.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "slotdef/wheel/Rules_ZedereVarizedezo.h"
#include "tools/gameserver/maths/engine/MachineRules.h"
#include "tools/gameserver/maths/features/SuperFreeSpins.h"

namespace slotmaths {

class MachineRules_ZedereVarizedezo final : public MachineRules {
public:
    using Shared = slotdef::Rules_ZedereVarizedezo;
    static constexpr std::size_t RecordSize = 1 + 2 * Shared::Reels;
    // The bets a player's extension keeps records of (the room offers fewer bet steps); a new bet beyond them
    // takes the place of the oldest record.
    static constexpr std::size_t MaxBetRecords = 32;

    explicit MachineRules_ZedereVarizedezo(std::string_view definitionText);

    // The count of series that leads to super free spins.
    static const SuperFreeSpins& Super();
    // The bet whose meters a spin of `state` plays: the bet before the average in super free spins.
    static std::int64_t MeterKey(const SeriesState& state);

    // The meters stored for `bet`; empty meters for a bet without a record.
    static Shared::Meters MetersOf(const SeriesState& state, std::int64_t bet);
    static void StoreMeters(SeriesState& state, std::int64_t bet, const Shared::Meters& meters);

    void ShapeWindow(const MachineDefinition& definition, Grid& window, SeriesState& state, bool inFree) const override;
    void WriteSpinState(const SeriesState& state, ProtoMessage::SpinResp& reply) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
    FreeSpinModes Modes() const override { return {Shared::PlainFreeSpins, Shared::SuperFreeSpins}; }
    std::int32_t OpenFreeSpins(const MachineDefinition& definition, const Grid& window,
                               SeriesState& state) const override;
    bool SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree, bool freeStrips,
                    Strips& strips) const override;

private:
    Strips superStrips_;
};

}  // namespace slotmaths
