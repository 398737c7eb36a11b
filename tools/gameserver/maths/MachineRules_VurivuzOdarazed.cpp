#include "tools/gameserver/maths/MachineRules_VurivuzOdarazed.h"

#include "tools/gameserver/maths/SlotMachine.h"

namespace slotmaths {

PickGame::Settings MachineRules_VurivuzOdarazed::Settings() {
    PickGame::Settings s;
    s.Items = 12;
    s.Matches = 3;
    s.PrizeWeights = {{1, 4, 20, 75}};
    return s;
}

MachineRules_VurivuzOdarazed::MachineRules_VurivuzOdarazed() : pick_(Settings()) {}

void MachineRules_VurivuzOdarazed::AfterSpin(const MachineDefinition&, SeriesState& state, SpinRandom& random,
                                             ChipJackpots&, SpinOutcome& out) const {
    // Drawn on every spin, so that the draws a spin makes do not hang on a pending game.
    if (random.Below(PickOdds) != 0) return;
    if (pick_.Open(state, out.Bet, random)) out.PickGame = pick_.Result(state);
}

void MachineRules_VurivuzOdarazed::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    reply.deduzeze_jackpot_result = pick_.Result(state);
}

MachineRules::FeatureAnswer MachineRules_VurivuzOdarazed::Feature(const FeatureCall& call, const MachineDefinition&,
                                                                  SeriesState& state) const {
    FeatureAnswer answer;
    const auto pick = pick_.PickRequest(state, call.Request, call.Pools);
    answer.Text = pick.Text;
    answer.Credit = pick.Credit;
    answer.Warning = pick.Warning;
    return answer;
}

std::int64_t MachineRules_VurivuzOdarazed::SimulateFeatureGame(const MachineDefinition&, SeriesState& state,
                                                               SpinRandom&, ChipJackpots& pools) const {
    return pick_.PlayOut(state, pools);
}

}  // namespace slotmaths
