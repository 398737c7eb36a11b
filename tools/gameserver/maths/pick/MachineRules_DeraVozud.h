#pragma once
// Machine 56, DeraVozud: see slotdef/pick/Rules_DeraVozud.h; on the server: the jackpot pick game (PickMachineRules)
// that a spin wins by chance, one spin in PickOdds, free spins included, played with "queenJackpotSelect"; the pick's
// tiers are those of the spin reply's list.
//
// The window (slotdef::Rules_DeraVozud): the eight cells of reels 0 and 1 are drawn one by one, each on a place of
// its reel's strip, and the reply lists the 11 places (the cells, then reels 2 to 4). The free spins' held blocks
// are kept in the series' extension (before the pick game) from the spin that won them to the first spin after
// them, written on every free spin's window and listed in the room reply's sticky_list while free spins are left.
// The window is shown and paid with the wilds copied between the blocks (in free spins only while a block is
// held) and grown over reels 2 to 4 in free spins.

#include "slotdef/pick/Rules_DeraVozud.h"
#include "tools/gameserver/maths/features/PickMachineRules.h"

namespace slotmaths {

class MachineRules_DeraVozud final : public PickMachineRules {
public:
    using Shared = slotdef::Rules_DeraVozud;
    // One spin in this many wins the pick game.
    static constexpr std::uint32_t PickOdds = 700;
    static constexpr const char* PickCommand = slotdef::Rules_DeraVozud::JackpotSelect.Command;
    static constexpr const char* PoolCommand = slotdef::Rules_DeraVozud::JackpotPools.Command;
    // The extension's own numbers: the held block ids.
    static constexpr std::size_t OwnNumbers = Shared::BlockCells;

    static PickGame::Settings Settings();

    MachineRules_DeraVozud();

    // The held block ids of a state (all 0 when none is held).
    static Shared::BlockIds Held(const SeriesState& state);
    // The block cells of a window, row by row from the top.
    static Shared::BlockIds BlockCells(const Grid& window);
    // Draws the eight cells of reels 0 and 1 on their strips (free strips in free spins) into `window`, whose
    // Stops become the spin's 11 places; with given stops each cell keeps its place in its reel's window.
    static void DrawCells(const MachineDefinition& definition, Grid& window, bool inFree, SpinRandom& random);
    // A drawn window as it is shown and paid: in free spins the held blocks written over their cells, then the
    // copies and grown wilds.
    static void Shape(Grid& window, bool inFree, const Shared::BlockIds& held);

    void ResolveSeriesWindow(const MachineDefinition& definition, const SeriesState& state, Grid& window, bool inFree,
                             SpinRandom& random) const override;
    using PickMachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
};

}  // namespace slotmaths
