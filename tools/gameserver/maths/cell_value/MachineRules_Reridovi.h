#pragma once
// Machine 35, Reridovi: see slotdef/cell_value/Rules_Reridovi.h; on the server the wild columns are played in the
// reply's symbols, all their cells wild; the reply's stops are those of the drawn window, which the client shows. In
// free spins the series' sticky list (SeriesState::Sticky, reel indexes on this machine) holds the columns standing,
// from the first free spin on (the spin that won them leaves none), and the room reply of a player in free spins lists
// them. The pools are paid at the bet's proportion; the room reply's jackpot record gives the client the pools'
// multiple for each of the room's bets.

#include <array>
#include <vector>

#include "tools/gameserver/maths/engine/MachineRules.h"
#include "tools/gameserver/maths/engine/MadeOnce.h"

namespace slotmaths {

class MachineRules_Reridovi final : public MachineRules {
public:
    void ShapeWindow(const MachineDefinition& definition, Grid& window, SeriesState& state, bool inFree) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    int JackpotTiers() const override;
    std::string JackpotCommand() const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;

    // The chance that each reel's drawn window shows the wild, stops drawn evenly from the free-spin strips when
    // `freeDraw` and the definition has them, else from the normal ones.
    static std::vector<double> ColumnOdds(const MachineDefinition& definition, bool freeDraw);
    // The chances of each count of new columns (0 to the reels) a spin makes on reels drawn with `odds`, the
    // reels of `standing` making none.
    static std::vector<double> MadeOdds(const std::vector<double>& odds, const std::vector<std::int32_t>& standing);

private:
    // ColumnOdds of the machine's definition for the simulation of the return, reckoned once: normal and free.
    const std::array<std::vector<double>, 2>& Odds(const MachineDefinition& definition) const;
    MadeOnce<std::array<std::vector<double>, 2>> odds_;
};

}  // namespace slotmaths
