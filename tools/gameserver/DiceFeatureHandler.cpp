#include "tools/gameserver/DiceFeatureHandler.h"

#include "tools/gameserver/FeatureReply.h"

namespace gameserver {

void DiceFeatureHandler::Answer(ZoneContext& zone, const realtime::ParamObject& params, slotmaths::SpinRandom& random) {
    const auto request = FeatureReply::Request<ProtoMessage::DiceFeatureReq>(params);
    const std::int32_t type = request->feature_mode;
    PlayerRecord player = zone.Player();
    auto state = zone.Players().FindSeries(player.Id, DiceGames::MachineId);
    if (!state || !DiceGames::AwaitsChoice(*state) || games_.Chosen(player.Id)) {
        zone.Send("diceFeature", FeatureReply::Error("no feature to choose"));
        return;
    }
    if (type < 1 || type > DiceGames::DiceGameType) {
        zone.Send("diceFeature", FeatureReply::Error("unknown feature"));
        return;
    }
    ProtoMessage::DiceFeatureResp reply;
    if (type <= 4) {
        reply.feature_mode = type;
        reply.free_spin_num = DiceGames::TypeSpins[static_cast<std::size_t>(type - 1)];
    } else if (type == 5) {
        reply.feature_mode = 1 + static_cast<std::int32_t>(random.Below(4));
        reply.free_spin_num = DiceGames::DrawnSpins[random.Below(4)];
    } else {
        reply.feature_mode = DiceGames::DiceGameType;
        reply.free_spin_num = 0;
    }
    state->FreeLeft = reply.free_spin_num;
    state->FeatureMode = reply.feature_mode;
    if (!zone.Players().UpdateWithSeries(player, DiceGames::MachineId, *state)) {
        zone.Send("diceFeature", FeatureReply::Error("feature not stored"));
        return;
    }
    games_.MarkChosen(player.Id);
    if (type == DiceGames::DiceGameType) games_.StartGame(player.Id);
    zone.Send("diceFeature", FeatureReply::Message(reply));
}

}  // namespace gameserver
