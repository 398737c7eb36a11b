/*
 * Deals, plays and reports one card pick. A deal fixes all card values up front, so each turn only
 * reveals what lies at an index and updates the tallies, the wild flag and the finish, which once
 * set refuses further turns.
 */
#include "tools/gameserver/maths/features/CardGame.h"

#include <algorithm>

#include "protocol/ProtoMessages.h"

namespace slotmaths {

CardGame CardGame::Deal(SpinRandom& random) {
    std::array<std::int32_t, Cards> cards{};
    std::size_t at = 0;
    for (const auto value : Values) {
        for (int n = 0; n < MatchCount; ++n) cards[at++] = value;
    }
    while (at < cards.size()) cards[at++] = WildValue;
    // Fisher-Yates with the maths' own unbiased draw.
    for (std::size_t i = cards.size() - 1; i > 0; --i) {
        // The draw runs from 0 to i inclusive, so a card may stay where it is; leaving i out would
        // skew the shuffle.
        std::swap(cards[i], cards[random.Below(static_cast<std::uint32_t>(i + 1))]);
    }
    return Dealt(cards);
}

CardGame CardGame::Dealt(const std::array<std::int32_t, Cards>& cards) {
    CardGame game;
    game.cards_ = cards;
    return game;
}

// A refused pick returns before anything changes, so a repeated or late request cannot count a
// card twice.
CardGame::Pick CardGame::Turn(std::int32_t index) {
    if (IsFinished()) return Pick::GameOver;
    if (index < 0 || index >= Cards) return Pick::OutOfRange;
    if (std::find(turned_.begin(), turned_.end(), index) != turned_.end()) return Pick::AlreadyTurned;
    turned_.push_back(index);
    const std::int32_t value = cards_[static_cast<std::size_t>(index)];
    if (value == WildValue) {
        wild_ = true;
        return Pick::Turned;
    }
    const auto place = std::find(Values.begin(), Values.end(), value);
    if (place == Values.end()) return Pick::Turned;
    const auto k = static_cast<std::size_t>(place - Values.begin());
    if (++tallies_[k] < MatchCount) return Pick::Turned;
    // A third 10 has k = 2 and finishes as 3, or as 13 if a 21 was turned before it.
    finish_ = static_cast<std::int32_t>(k + 1) + (wild_ ? WildFinish : 0);
    return Pick::Finished;
}

void CardGame::Write(ProtoMessage::CardResp& reply) const {
    reply.random.assign(cards_.begin(), cards_.end());
    reply.select = turned_;
    reply.count.assign(tallies_.begin(), tallies_.end());
    reply.wild = wild_;
    reply.finish = finish_;
}

}  // namespace slotmaths
