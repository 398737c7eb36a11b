/*
 * Runs a pick game beside the spins: a spin may open one in the series state, the room reply
 * carries what pick_ makes of that state, and a player's pick is settled against the machine's
 * pools. The game's progress lives in SeriesState, so these const methods keep nothing between
 * calls. The simulation pays through the same Pick as a player's request.
 */
#include "tools/gameserver/maths/PickMachineRules.h"

#include <utility>

#include "protocol/ProtoLoader.h"
#include "tools/gameserver/maths/SlotMachine.h"

namespace slotmaths {

PickMachineRules::PickMachineRules(PickGame::Settings settings, Commands commands)
    : pick_(settings), commands_(std::move(commands)) {}

void PickMachineRules::AfterSpin(const MachineDefinition&, SeriesState& state, SpinRandom& random, ChipJackpots&,
                                 SpinOutcome& out) const {
    // Drawn on every spin, so that the draws a spin makes do not hang on a pending game.
    if (random.Below(commands_.PickOdds) != 0) return;
    // With PickOdds at 50 the draw above runs from 0 to 49, so one spin in 50 on average gets
    // here.
    if (pick_.Open(state, out.Bet, random)) out.PickGame = pick_.Result(state);
}

void PickMachineRules::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    reply.deduzeze_jackpot_result = pick_.Result(state);
}

MachineRules::FeatureAnswer PickMachineRules::Feature(const FeatureCall& call, const MachineDefinition&,
                                                      SeriesState& state) const {
    const auto request = ProtoLoader::DeserializeObject<ProtoMessage::JackpotSelectReq>(call.Request);
    FeatureAnswer answer;
    // Returning ahead of Pick leaves a game pending in the state as it was.
    if (!call.Pools) {
        answer.Text = PickGame::Error;
        answer.Warning = "no pools to pay the pick from";
        return answer;
    }
    const auto pick = pick_.Pick(state, request->index, *call.Pools);
    answer.Text = pick.Text;
    answer.Credit = pick.Credit;
    answer.Warning = pick.Warning;
    return answer;
}

std::int64_t PickMachineRules::SimulateFeatureGame(const MachineDefinition&, SeriesState& state, SpinRandom&,
                                                   ChipJackpots& pools) const {
    // The items picked in turn: the game pays the same whichever items the player picks.
    std::int64_t paid = 0;
    // Pending is asked before each pick, so the loop ends with the game and pays 0 when none is
    // open.
    for (std::int32_t index = 0; index < pick_.Parameters().Items && pick_.Pending(state); ++index) {
        paid += pick_.Pick(state, index, pools).Credit.value_or(0);
    }
    return paid;
}

}  // namespace slotmaths
