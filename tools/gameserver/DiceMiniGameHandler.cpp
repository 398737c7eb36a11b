/*
 * A roll needs both the stored series, set to the dice type, and the game held in DiceGames. It
 * changes the game in memory first; the store is touched only when the second game ends, and a
 * failed store then takes back the count and the sum.
 */
#include "tools/gameserver/DiceMiniGameHandler.h"

#include <algorithm>

#include "tools/gameserver/FeatureReply.h"

namespace gameserver {

void DiceMiniGameHandler::Answer(ZoneContext& zone, slotmaths::SpinRandom& random) {
    PlayerRecord player = zone.Player();
    auto state = zone.Players().FindSeries(player.Id, DiceGames::MachineId);
    auto* game = games_.GameOf(player.Id);
    if (!state || state->FeatureMode != DiceGames::DiceGameType || !game || game->Left < 1 || game->Left > 2) {
        zone.Send("diceMiniGame", FeatureReply::Error("no dice game"));
        return;
    }
    // Bound before Left is lowered, so an ending game is paid from its own positions.
    auto& current = game->Left == 2 ? game->First : game->Second;
    std::vector<std::int32_t> open;
    for (const auto position : DiceGames::Positions) {
        if (std::find(current.begin(), current.end(), position) == current.end()) open.push_back(position);
    }
    ProtoMessage::DiceMiniGameResp reply;
    // A board with nothing left to reveal ends the game without a draw. Otherwise one roll in 4
    // ends it, and one in 3 of the others reveals two positions.
    if (open.empty() || random.Below(EndIn) == 0) {
        reply.index = {-1};
    } else {
        const std::size_t reveal = random.Below(RevealTwoIn) == 0 ? 2 : 1;
        for (std::size_t i = 0; i < reveal && !open.empty(); ++i) {
            const auto at = random.Below(static_cast<std::uint32_t>(open.size()));
            reply.index.push_back(open[at]);
            current.push_back(open[at]);
            // Removed so that the second reveal of a roll cannot repeat the first.
            open.erase(open.begin() + at);
        }
    }
    const bool ended = reply.index.front() == -1 || current.size() > DiceGames::MostPositions;
    std::int64_t reward = 0;
    if (ended) {
        // A game ended before any reveal pays nothing, and the check keeps size() - 1 from
        // wrapping. With a bet of 1000 and 3 positions, entry 2 is 4, so it pays 4000.
        if (!current.empty()) reward = state->Bet * DiceGames::Ladder[current.size() - 1];
        game->Won += reward;
        --game->Left;
    }
    if (game->Left == 0) {
        // The coins and the closed feature are stored together, so a roll is paid once or not at all. A queued
        // feature keeps the series open for its choice.
        state->FeatureMode = 0;
        state->FreeLeft = 0;
        if (!state->FeatureWaits()) {
            state->FreeDone = 0;
            state->FreeWon = 0;
        }
        const std::int64_t before = player.Chips;
        player.Chips = before + game->Won;
        if (!zone.Players().UpdateWithSeries(player, DiceGames::MachineId, *state)) {
            // Left goes from 0 back to 1, so the player can roll again, and the reward is taken
            // out so that a later end does not add it twice.
            game->Left = 1;
            game->Won -= reward;
            zone.Send("diceMiniGame", FeatureReply::Error("dice game not stored"));
            return;
        }
        // Destroys what game and current refer to; neither may be used after this.
        games_.EndGame(player.Id);
        ProtoMessage::UpdateChipsResp update;
        update.command = "diceMiniGame";
        update.changeChips = player.Chips - before;
        update.finalChips = player.Chips;
        zone.Send("updatechips", FeatureReply::Message(update));
    }
    zone.Send("diceMiniGame", FeatureReply::Message(reply));
}

}  // namespace gameserver
