/*
 * Each request is checked against the player's stored series first, and only then is the kept game
 * looked up, dealt anew if it is stale, turned and written out whole. The games live in memory by
 * player id, while the finished type goes to the player store with the series.
 */
#include "tools/gameserver/CardFeature.h"

#include "platform/engine/core/Log.h"
#include "protocol/ProtoMessages.h"
#include "tools/gameserver/FeatureReply.h"

namespace gameserver {

// A game dealt at a win of 500 is current while the series still shows 500; a new trigger showing
// 800 before its first spin gets new cards.
bool CardFeature::IsCurrent(const Kept& kept, const slotmaths::SeriesState& state) {
    return state.FreeDone > 0 || state.FreeWon == kept.TriggerWon;
}

void CardFeature::OnCard(ZoneContext& zone, const realtime::ParamObject& params) {
    const auto request = FeatureReply::Request<ProtoMessage::CardReq>(params);
    const PlayerRecord player = zone.Player();
    auto state = zone.Players().FindSeries(player.Id, MachineId);
    if (!state || state->FreeLeft <= 0) {
        games_.erase(player.Id);
        zone.Send(Command, FeatureReply::Error("no card game"));
        return;
    }
    auto kept = games_.find(player.Id);
    if (kept == games_.end() || !IsCurrent(kept->second, *state)) {
        // Replaces a stale game under the same player id and records the win that IsCurrent
        // compares later.
        kept = games_.insert_or_assign(player.Id, Kept{slotmaths::CardGame::Deal(random_), state->FreeWon}).first;
    }
    slotmaths::CardGame& game = kept->second.Game;
    if (request->index != -1) {
        const auto pick = game.Turn(request->index);
        if (pick == slotmaths::CardGame::Pick::Finished) {
            // Only the pick that ends the game reaches the store.
            state->FeatureMode = game.Finish();
            if (!zone.Players().UpdateWithSeries(player, MachineId, *state)) {
                engine::Debug::LogError("gameserver: the card game's free-spin type was not stored");
            }
        } else if (pick != slotmaths::CardGame::Pick::Turned) {
            engine::Debug::LogWarning("gameserver: card " + std::to_string(request->index) + " refused");
        }
    }
    ProtoMessage::CardResp reply;
    game.Write(reply);
    zone.Send(Command, FeatureReply::Message(reply));
}

}  // namespace gameserver
