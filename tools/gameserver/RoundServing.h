#pragma once
// The serving of one round of a machine with real maths, shared by the live spin and its replay so that both run
// the same code: the machine plays the next spin of the round's series from the round's inputs (RoundRecord:
// bet, series and coins before, forced stops) with the given random source, and the round's outputs and the
// spin reply are filled from that play. The caller has checked the bet and the coins of a paid spin.
//
// Replay plays a stored round again from its seed and draw count and names every output that differs; the jackpots
// it pays are worth what the stored round notes its pools paid (the pools have moved on since).
// Pure; runs on any thread.

#include <optional>
#include <string>
#include <vector>

#include "protocol/ProtoMessages.h"
#include "tools/gameserver/RoundRecord.h"
#include "tools/gameserver/maths/SlotMachine.h"
#include "tools/gameserver/maths/SpinRandom.h"

namespace gameserver {

class RoundServing {
public:
    // A machine whose spins pay jackpots pays them from `pools` (SlotMachine::Play), each noted in the round's
    // PoolPays. Returns the jackpots the play paid (SpinOutcome::Jackpots), the ones a machine paying its jackpots
    // apart holds out of the spin's coins: the reply can list more, which are inside the spin's win (a line's mini
    // a machine's state lists).
    static std::vector<ProtoMessage::JackpotResult> Serve(const slotmaths::SlotMachine& machine,
                                                          slotmaths::SpinRandom& random, RoundRecord& round,
                                                          ProtoMessage::SpinResp& reply,
                                                          slotmaths::ChipJackpots* pools = nullptr);

    // Plays the stored round again into `again` (its inputs copied, its outputs played anew) and `reply`: none when it
    // was played, else why it cannot be (forced stops that do not fit the machine's reels).
    static std::optional<std::string> PlayAgain(const slotmaths::SlotMachine& machine, const RoundRecord& stored,
                                                RoundRecord& again, ProtoMessage::SpinResp& reply);

    // "" when the replay gives the stored round again; else "round N: " and each field that differs, with the
    // stored and the replayed value.
    static std::string Replay(const slotmaths::SlotMachine& machine, const RoundRecord& stored);
    // What Replay names: "" when `again` is the stored round, else "round N: " and each field that differs.
    static std::string Differences(const RoundRecord& stored, const RoundRecord& again);
};

}  // namespace gameserver
