#pragma once
// The card pick that opens the free spins of machine 13 (Zidorizovirizavi), as the server keeps it for one
// player: twenty cards dealt face down, three each of the values 5, 7, 10, 11, 15 and 20 and two 21s, turned one
// at a time. A 21 sets the wild flag (the free spins get the machine's extra spins). The game ends when the third
// card of one value is up: `finish` names that value's place k in Values (1 to 6), plus 10 when a 21 was picked.
// With two of every value and both 21s up, the next pick always ends the game, so it lasts at most 15 picks.
// A plain record with no clock; the caller keeps one per player.

#include <array>
#include <cstdint>
#include <vector>

#include "protocol/ProtoMessageFwd.h"
#include "slotdef/classic/Rules_Zidorizovirizavi.h"
#include "tools/gameserver/maths/engine/SpinRandom.h"

namespace slotmaths {

class CardGame {
public:
    using Rules = slotdef::Rules_Zidorizovirizavi;
    static constexpr int Cards = Rules::Cards;
    static constexpr auto Values = Rules::Values;
    static constexpr std::int32_t WildValue = Rules::WildValue;
    // Cards of one value that end the game.
    static constexpr int MatchCount = Rules::MatchCount;
    // Added to finish when a 21 was picked.
    static constexpr std::int32_t WildFinish = Rules::WildFinish;

    // A shuffled deal.
    static CardGame Deal(SpinRandom& random);
    // The deal as given (20 values, each one of Values or 21); tests build known games this way.
    static CardGame Dealt(const std::array<std::int32_t, Cards>& cards);

    enum class Pick { Turned, Finished, AlreadyTurned, OutOfRange, GameOver };
    // Turns the card at index (0 to 19).
    Pick Turn(std::int32_t index);

    std::int32_t Finish() const { return finish_; }
    bool IsFinished() const { return finish_ > 0; }
    bool IsWild() const { return wild_; }
    // The free-spin type the game chose: finish without the wild part (1 to 6), 0 while it runs.
    std::int32_t FreeSpinType() const { return Rules::FreeSpinType(finish_); }

    // The game as the client reads it: every card's value, the cards turned in order, the tallies of Values.
    void Write(ProtoMessage::CardResp& reply) const;

private:
    std::array<std::int32_t, Cards> cards_{};
    std::vector<std::int32_t> turned_;
    std::array<std::int32_t, Values.size()> tallies_{};
    bool wild_ = false;
    std::int32_t finish_ = 0;
};

}  // namespace slotmaths
