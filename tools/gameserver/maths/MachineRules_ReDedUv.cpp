/*
 * Sets up the pick game and turns the landed window into the one to be paid. ResolveWindow works
 * in two steps on the same grid: it completes the big symbol on its reel, then opens the closed
 * symbols that are left.
 */
#include "tools/gameserver/maths/MachineRules_ReDedUv.h"

namespace slotmaths {

PickGame::Settings MachineRules_ReDedUv::Settings() {
    PickGame::Settings s;
    s.Items = 12;
    s.Matches = 3;
    s.PrizeWeights = {{1, 4, 20, 75}};
    return s;
}

MachineRules_ReDedUv::MachineRules_ReDedUv()
    : PickMachineRules(Settings(), {PickOdds, PickCommand, PoolCommand},
                       PlayParts::Placing(PlayParts::Ids(Rules::FirstOpened, Rules::BigSymbol))) {}

void MachineRules_ReDedUv::ResolveWindow(const MachineDefinition&, Grid& window, SpinRandom& random) const {
    // A part of the big symbol shows it whole.
    if (window.Reels > Rules::BigReel) {
        // The whole reel is searched before any cell changes, because a part in the last row must
        // also fill the rows above it. Cells holding NoSymbol stay empty, and a closed symbol
        // covered here is no longer there to be opened below.
        bool shown = false;
        for (int row = 0; row < window.Rows; ++row) shown = shown || window.At(Rules::BigReel, row) == Rules::BigSymbol;
        if (shown) {
            for (int row = 0; row < window.Rows; ++row) {
                if (window.At(Rules::BigReel, row) != Grid::NoSymbol) window.At(Rules::BigReel, row) = Rules::BigSymbol;
            }
        }
    }
    // Every closed symbol opens into the one pay symbol drawn for the spin.
    std::int32_t opened = 0;
    for (auto& cell : window.Cells) {
        if (cell != Rules::ClosedSymbol) continue;
        // Zero stands for not drawn yet, so FirstOpened must stay above 0. The draw waits for the
        // first closed symbol: a window without one uses no random number, and later ones reuse
        // the result. The + 1 counts LastOpened in, as ids 3 to 7 would be five choices.
        if (opened == 0)
            opened = Rules::FirstOpened +
                     static_cast<std::int32_t>(random.Below(static_cast<std::uint32_t>(Rules::LastOpened - Rules::FirstOpened + 1)));
        cell = opened;
    }
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_ReDedUv() {
    return {.Code = 60,
            .Rules = Made<MachineRules_ReDedUv>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools = {"zidudJackpot", 4, PoolReplies::Plain<ProtoMessage::ZidudJackpot>},
            .RoomAnswers = {RoomAnswer::JackpotPick("zidudJackpotSelect")}};
}
}  // namespace slotmaths
