/*
 * A choice passes three gates, each with its own error answer: a feature must be waiting, the type
 * must be known, and the changed series must be stored. Only then does the shared DiceGames get a
 * new game, if the dice type was chosen, and the client its answer.
 */
#include "tools/gameserver/DiceFeatureHandler.h"

#include "tools/gameserver/FeatureReply.h"

namespace gameserver {

void DiceFeatureHandler::Answer(ZoneContext& zone, const realtime::ParamObject& params, slotmaths::SpinRandom& random) {
    const auto request = FeatureReply::Request<ProtoMessage::DiceFeatureReq>(params);
    PlayerRecord player = zone.Player();
    auto state = zone.Players().FindSeries(player.Id, DiceGames::MachineId);
    if (!state || !slotmaths::MachineRules_ridur88::AwaitsChoice(*state)) {
        zone.Send("diceFeature", FeatureReply::Error("no feature to choose"));
        return;
    }
    const auto chosen = slotmaths::MachineRules_ridur88::Choose(request->feature_mode, *state, random);
    if (!chosen) {
        zone.Send("diceFeature", FeatureReply::Error("unknown feature"));
        return;
    }
    if (!zone.Players().UpdateWithSeries(player, DiceGames::MachineId, *state)) {
        zone.Send("diceFeature", FeatureReply::Error("feature not stored"));
        return;
    }
    // Started after the store succeeded, so a failed store leaves no game behind. It replaces any
    // game kept for this player, with two games left.
    if (chosen->FeatureMode == DiceGames::DiceGameType) games_.StartGame(player.Id);
    ProtoMessage::DiceFeatureResp reply;
    // Type and count come from the result, not the request, since type 5 has them drawn.
    reply.feature_mode = chosen->FeatureMode;
    reply.free_spin_num = chosen->FreeSpins;
    zone.Send("diceFeature", FeatureReply::Message(reply));
}

}  // namespace gameserver
