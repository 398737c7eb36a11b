#include "tools/gameserver/maths/features/PickMachineRules.h"

#include <utility>

#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

namespace {

// The pick game's mean pay, reckoned by a game of the same settings (the game keeps nothing of its own between
// calls: its state is the series').
PlayParts PickParts(const PickGame::Settings& settings, PlayParts parts) {
    parts.ExpectedFeatureGame = [pick = PickGame(settings)](const SeriesState& state, ChipJackpots& pools) {
        return pick.ExpectedPay(state, pools);
    };
    return parts;
}

}  // namespace

PickMachineRules::PickMachineRules(PickGame::Settings settings, Commands commands, PlayParts parts)
    : MachineRules(PickParts(settings, std::move(parts))), pick_(settings), commands_(std::move(commands)) {}

void PickMachineRules::AfterSpin(const MachineDefinition&, SeriesState& state, SpinRandom& random, ChipJackpots&,
                                 SpinOutcome& out) const {
    // Drawn on every spin, so that the draws a spin makes do not hang on a pending game.
    if (random.Below(commands_.PickOdds) != 0) return;
    if (pick_.Open(state, out.Bet, random)) out.PickGame = pick_.Result(state);
}

void PickMachineRules::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    reply.deduzeze_jackpot_result = pick_.Result(state);
}

MachineRules::FeatureAnswer PickMachineRules::Feature(const FeatureCall& call, const MachineDefinition&,
                                                      SeriesState& state) const {
    return Answered(pick_.PickRequest(state, call.Request, call.Pools));
}

MachineRules::FeatureAnswer PickMachineRules::Answered(const PickGame::Answer& pick) {
    FeatureAnswer answer;
    answer.Text = pick.Text;
    if (pick.Item >= 0) answer.Item = pick.Item;
    answer.Credit = pick.Credit;
    answer.Warning = pick.Warning;
    return answer;
}

std::int64_t PickMachineRules::SimulateFeatureGame(const MachineDefinition&, SeriesState& state, SpinRandom&,
                                                   ChipJackpots& pools) const {
    return pick_.PlayOut(state, pools);
}

}  // namespace slotmaths
