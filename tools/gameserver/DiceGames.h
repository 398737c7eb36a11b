#pragma once
// The ridur88 machine's features on the local server, shared by its two commands ("diceFeature",
// "diceMiniGame"): which player may still choose the feature of a free-spin start, and the dice game each player
// is playing (games left, positions collected per game), which the room reply carries back to a client that
// re-enters. The choice and the games are kept while the server runs; the series they belong to (left spins,
// feature type, bet) is in the player store. Runs on the server's io thread.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "protocol/ProtoMessages.h"
#include "tools/gameserver/maths/SeriesState.h"

namespace gameserver {

class DiceGames {
public:
    // The machine code whose features these are.
    static constexpr int MachineId = 11;
    // The feature type of the dice game (no free spins, paid in coins).
    static constexpr std::int32_t DiceGameType = 6;
    // Board positions 0 to 8 but the centre (4), which never turns.
    static constexpr std::array<std::int32_t, 8> Positions = {0, 1, 2, 3, 5, 6, 7, 8};
    // A game ends once it has collected more than this many positions (the client's rule; here every position).
    static constexpr std::size_t MostPositions = 7;
    // The bet multiplier for k collected positions at entry k - 1 (the board's ladder shows the same).
    static constexpr std::array<std::int64_t, 8> Ladder = {1, 2, 4, 6, 10, 15, 25, 50};
    // Free spins of types 1 to 4, and the counts the dice of type 5 draw among.
    static constexpr std::array<std::int32_t, 4> TypeSpins = {8, 10, 12, 15};
    static constexpr std::array<std::int32_t, 4> DrawnSpins = {7, 10, 15, 25};

    struct Game {
        std::int32_t Left = 0;
        std::vector<std::int32_t> First;
        std::vector<std::int32_t> Second;
        std::int64_t Won = 0;  // coins of the games ended so far
    };

    // A free-spin start no feature has been chosen for: fresh free spins of this machine not yet played.
    static bool AwaitsChoice(const slotmaths::SeriesState& state) { return state.FreeLeft > 0 && state.FreeDone == 0; }

    // The player may choose once per free-spin start; a spin played since the choice allows the next one.
    bool Chosen(const std::string& playerId) const { return chosen_.count(playerId) > 0; }
    void MarkChosen(const std::string& playerId) { chosen_[playerId] = true; }
    void Spun(const std::string& playerId) { chosen_.erase(playerId); }

    Game* GameOf(const std::string& playerId) {
        const auto found = games_.find(playerId);
        return found == games_.end() ? nullptr : &found->second;
    }
    void StartGame(const std::string& playerId) { games_[playerId] = Game{2, {}, {}, 0}; }
    void EndGame(const std::string& playerId) { games_.erase(playerId); }

    // The dice record of the room reply while the player has a game under way.
    void WriteRoom(const std::string& playerId, ProtoMessage::JoinRoomResp& reply) const {
        const auto found = games_.find(playerId);
        if (found == games_.end()) return;
        auto record = std::make_shared<ProtoMessage::DiceMiniGameResult>();
        record->left_game_count = found->second.Left;
        record->first_game_result = found->second.First;
        record->second_game_result = found->second.Second;
        reply.dice_mini_game_result = record;
    }

private:
    std::map<std::string, bool> chosen_;
    std::map<std::string, Game> games_;
};

}  // namespace gameserver
