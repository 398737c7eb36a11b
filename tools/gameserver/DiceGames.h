#pragma once
// The ridur88 machine's dice game on the local server, shared by its two commands ("diceFeature" starts it,
// "diceMiniGame" rolls): the game each player is playing (games left, positions collected per game), which the
// room reply carries back to a client that re-enters. The games are kept while the server runs; the series they
// belong to (left spins, queued features, feature type, bet) is in the player store, and whether a feature waits
// for its choice is read from it (MachineRules_ridur88). Runs on the server's io thread.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "protocol/ProtoMessages.h"
#include "tools/gameserver/maths/MachineRules_ridur88.h"
#include "tools/gameserver/maths/SeriesState.h"

namespace gameserver {

class DiceGames {
public:
    // The machine code whose features these are.
    static constexpr int MachineId = 11;
    // The feature type of the dice game (no free spins, paid in coins).
    static constexpr std::int32_t DiceGameType = slotmaths::MachineRules_ridur88::DiceGameType;
    // Board positions 0 to 8 but the centre (4), which never turns.
    static constexpr std::array<std::int32_t, 8> Positions = {0, 1, 2, 3, 5, 6, 7, 8};
    // A game ends once it has collected more than this many positions (the client's rule; here every position).
    static constexpr std::size_t MostPositions = 7;
    // The bet multiplier for k collected positions at entry k - 1 (the board's ladder shows the same).
    static constexpr std::array<std::int64_t, 8> Ladder = {1, 2, 4, 6, 10, 15, 25, 50};

    struct Game {
        std::int32_t Left = 0;
        std::vector<std::int32_t> First;
        std::vector<std::int32_t> Second;
        std::int64_t Won = 0;  // coins of the games ended so far
    };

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
    std::map<std::string, Game> games_;
};

}  // namespace gameserver
