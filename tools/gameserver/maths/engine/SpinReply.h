#pragma once
// The replies the client reads a machine's play from: a spin's SpinResp (window by cell number, strip start
// indexes, one LinePay per paying line or way in bet-multiplier units, the coin totals, the free spins and
// re-spins won, the big-win class) and the machine's part of the room reply (its strips, and the series a
// player left unfinished, so that the client resumes it).

#include <functional>

#include "protocol/ProtoMessages.h"
#include "tools/gameserver/maths/engine/SeriesState.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

class SpinReply {
public:
    // A ways win lists at most this many ways in the reply (a window grown to many rows could have millions);
    // the totals stay exact. Every machine of the game has far fewer.
    static constexpr std::int64_t MaxWayRecords = 4096;

    static void Write(const SlotMachine& machine, const SpinOutcome& outcome, ProtoMessage::SpinResp& reply);
    static void WriteRoom(const SlotMachine& machine, const SeriesState& state, ProtoMessage::JoinRoomResp& reply);

    // Every way of a ways win in the order the reply lists them, the first reel's row moving fastest: its number as
    // the client reads LinePay::index (reel 0 the lowest digit, each digit the row from the top in its reel's row
    // count) and the row of each reel of the run; until `way` returns false. `grownRows`: the rows of every reel
    // when the rules grew the window (SpinOutcome::RowsShown), else 0.
    using WayVisit = std::function<bool(std::int64_t index, const int* rows)>;
    static void ForEachWay(const MachineDefinition& d, int grownRows, const Evaluation::WayWin& win,
                           const WayVisit& way);
};

}  // namespace slotmaths
