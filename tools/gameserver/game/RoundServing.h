#pragma once
// The serving of one round of a machine with real maths, shared by the live spin and its replay so that both run
// the same code: the machine plays the next spin of the round's series from the round's inputs (RoundRecord:
// bet, series and coins before, forced stops) with the given random source, and the round's outputs and the
// spin reply are filled from that play. The caller has checked the bet and the coins of a paid spin.
//
// A forced outcome (RoundRecord::Forced, as a test's spin request gives it) is a stop per reel, or DrawnStop on
// every reel for drawn stops, then the answers of the spin's draws in the order it makes them
// (slotmaths::SpinRandom::Answer): the chips, picks, wheels, counts and pools its features draw.
//
// Replay plays a stored round again from its seed and draw count and names every output that differs; the jackpots
// it pays are worth what the stored round notes its pools paid (the pools have moved on since).
// Pure; runs on any thread.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/ProtoMessages.h"
#include "tools/gameserver/store/RoundRecord.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"
#include "tools/gameserver/maths/engine/SpinRandom.h"

namespace gameserver {

// Pools that pay from `paying`, noting each jackpot they pay (the pools a round is served from, noting into the
// round's record).
class NotedPools final : public slotmaths::ChipJackpots {
public:
    NotedPools(slotmaths::ChipJackpots& paying, std::vector<RoundRecord::PoolPay>& noted)
        : paying_(paying), noted_(noted) {}
    std::int64_t Pay(std::int32_t type, std::int64_t bet) override { return Noted(type, paying_.Pay(type, bet)); }
    std::int64_t PayInWholeSteps(std::int32_t type, std::int64_t bet) override {
        return Noted(type, paying_.PayInWholeSteps(type, bet));
    }
    bool ExpectsChips() const override { return paying_.ExpectsChips(); }
    void Reckon(double coins, double jackpotCoins) override { paying_.Reckon(coins, jackpotCoins); }

private:
    std::int64_t Noted(std::int32_t type, std::int64_t value) {
        noted_.push_back({type, value});
        return value;
    }
    slotmaths::ChipJackpots& paying_;
    std::vector<RoundRecord::PoolPay>& noted_;
};

class RoundServing {
public:
    // A machine whose spins pay jackpots pays them from `pools` (SlotMachine::Play), each noted in the round's
    // PoolPays. Returns the jackpots the play paid (SpinOutcome::Jackpots), the ones a machine paying its jackpots
    // apart holds out of the spin's coins: the reply can list more, which are inside the spin's win (a line's mini
    // a machine's state lists).
    // A forced outcome's answers that do not fit the spin's draws, or are more than it makes, are named in
    // `unfit` (else it is emptied): the round is then not one the outcome names and is not to be kept.
    static std::vector<ProtoMessage::JackpotResult> Serve(const slotmaths::SlotMachine& machine,
                                                          slotmaths::SpinRandom& random, RoundRecord& round,
                                                          ProtoMessage::SpinResp& reply,
                                                          slotmaths::ChipJackpots* pools = nullptr,
                                                          std::string* unfit = nullptr);

    // The stop that leaves a reel's stop to the draw; a forced outcome gives it on every reel or none.
    static constexpr std::int32_t DrawnStop = -1;
    // A forced outcome split: its stops (none when drawn) and its draws' answers.
    struct Forcing {
        const std::int32_t* Stops = nullptr;
        std::span<const std::int32_t> Answers;
        static Forcing Of(const slotmaths::SlotMachine& machine, const std::vector<std::int32_t>& forced);
    };
    // Ends the answering of `random` (SpinRandom::Answer) once the play that `named` answers were given to is over:
    // "" when each was taken and fitted its draw, else what did not fit, said of `play` ("the spin").
    static std::string EndAnswers(slotmaths::SpinRandom& random, std::size_t named, std::string_view play);
    // Why a forced outcome cannot be played on the machine (fewer values than reels, a stop below 0 that does not
    // leave every reel to the draw); "" when it can.
    static std::string ForcedRefusal(const slotmaths::SlotMachine& machine, const std::vector<std::int32_t>& forced);

    // Plays the stored round again into `again` (its inputs copied, its outputs played anew) and `reply`: none when it
    // was played, else why it cannot be (a forced outcome that does not fit the machine: its stops or its draws).
    static std::optional<std::string> PlayAgain(const slotmaths::SlotMachine& machine, const RoundRecord& stored,
                                                RoundRecord& again, ProtoMessage::SpinResp& reply);

    // "" when the replay gives the stored round again; else "round N: " and each field that differs, with the
    // stored and the replayed value.
    static std::string Replay(const slotmaths::SlotMachine& machine, const RoundRecord& stored);
    // What Replay names: "" when `again` is the stored round, else "round N: " and each field that differs.
    static std::string Differences(const RoundRecord& stored, const RoundRecord& again);
};

}  // namespace gameserver
