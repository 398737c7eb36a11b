#pragma once
// The command "card" of machine 13 (Zidorizovirizavi): the card pick (slotmaths::CardGame) that opens the free
// spins a player has won there. A request with index -1 asks for the game's state, any other index turns that card; the
// answer is always the whole game (CardResp). A game is dealt at the first request of a free-spin series and kept
// until the series is over, so a player who leaves during the pick, or after it, finds the same cards again. When
// the game ends its finish is stored as the series' free-spin type (SeriesState::FeatureMode, the room reply's
// feature_mode): the machine's rules start the free spins of that type when the first free spin asks for it, and
// only for it, so the client cannot choose a type the cards did not give.
//
// A kept game belongs to the series while free spins of it have been played, or, before the first, while the
// series' opening win is the one it was dealt with, since a new trigger opens with its own win. (A new series
// whose opening win equals the last one's would find the last game again; the server keeps no series number.)
//
// Without free spins to play on the machine there is no game: the answer is an error "no card game". A pick
// the game refuses (a card already up, an index outside the cards, a game already over) is logged and answered
// with the game unchanged. The games live as long as the server process. Runs on the server's io thread.

#include <cstdint>
#include <map>
#include <string>

#include "platform/realtime/ParamObject.h"
#include "tools/gameserver/ZoneContext.h"
#include "tools/gameserver/maths/CardGame.h"
#include "tools/gameserver/maths/SeriesState.h"
#include "tools/gameserver/maths/SpinRandom.h"

namespace gameserver {

class CardFeature {
public:
    static constexpr const char* Command = "card";
    static constexpr int MachineId = 13;

    explicit CardFeature(std::uint64_t seed) : random_(seed) {}
    void Seed(std::uint64_t seed) { random_ = slotmaths::SpinRandom(seed); }

    void OnCard(ZoneContext& zone, const realtime::ParamObject& params);

private:
    struct Kept {
        slotmaths::CardGame Game;
        // The series' win when the game was dealt: a later series (a new trigger) starts with its own.
        std::int64_t TriggerWon = 0;
    };
    // Whether the kept game belongs to the series the player is in now.
    static bool IsCurrent(const Kept& kept, const slotmaths::SeriesState& state);

    slotmaths::SpinRandom random_;
    std::map<std::string, Kept> games_;
};

}  // namespace gameserver
