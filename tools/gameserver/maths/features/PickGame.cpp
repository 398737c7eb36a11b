/*
 * Draws a pick game's whole outcome when it opens, then keeps it as plain numbers in the series'
 * extension and replays it one pick at a time. No method holds game state in the object: each
 * parses the extension through Pending into a copy, and a change lasts only once Store writes it
 * back. Open must come before Pick, and the pick that uses up the sequence pays the pools and
 * removes the stored numbers, after which Pending finds nothing. Result, ExpectedPay and PlayOut
 * start from the same parsed game.
 */
#include "tools/gameserver/maths/features/PickGame.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"

namespace slotmaths {

namespace {

// The tag, the bet and the sequence's length come before the sequence.
constexpr std::size_t Head = 3;

}  // namespace

PickGame::PickGame(Settings settings) : settings_(settings) {
    // Summed in 64 bits so that a total too large for the 32-bit sums in DrawTypes is seen here
    // rather than wrapping there.
    const auto total = std::accumulate(settings_.PrizeWeights.begin(), settings_.PrizeWeights.end(), std::uint64_t{0});
    const auto bonuses = static_cast<std::int32_t>(settings_.BonusWeights.empty() ? 0 : settings_.BonusWeights.size() - 1);
    const auto bonusTotal =
        std::accumulate(settings_.BonusWeights.begin(), settings_.BonusWeights.end(), std::uint64_t{0});
    const bool bonusMakesNoDraw = !settings_.BonusWeights.empty() &&
                                  (bonusTotal == 0 || bonusTotal > 0xffffffffu || settings_.Bonus < Tiers);
    // The longest sequence has Matches - 1 of every tier, the closing prize and the most bonus
    // reveals. With Matches 3 and three bonus weights that is 4 * 2 + 1 + 2 = 11 items; with fewer
    // items a game could run out of picks before it pays.
    if (settings_.Matches < 1 || total == 0 || total > 0xffffffffu || bonusMakesNoDraw ||
        settings_.Items < Tiers * (settings_.Matches - 1) + 1 + bonuses) {
        throw std::invalid_argument("pick game settings do not make a game");
    }
}

std::vector<std::int64_t> PickGame::Kept::Saved() const {
    std::vector<std::int64_t> numbers{KeptTag, Bet, static_cast<std::int64_t>(Types.size())};
    numbers.insert(numbers.end(), Types.begin(), Types.end());
    numbers.insert(numbers.end(), Selected.begin(), Selected.end());
    return numbers;
}

std::optional<PickGame::Kept> PickGame::Kept::Of(std::span<const std::int64_t> numbers, const Settings& settings) {
    if (numbers.size() < Head || numbers[0] != KeptTag || numbers[1] <= 0) return std::nullopt;
    const std::int64_t length = numbers[2];
    // The size check above keeps the subtraction from wrapping, and this bound keeps `picks`
    // within the span.
    if (length < 1 || static_cast<std::uint64_t>(length) > numbers.size() - Head) return std::nullopt;
    Kept kept;
    kept.Bet = numbers[1];
    const auto types = numbers.begin() + static_cast<std::ptrdiff_t>(Head);
    const auto picks = types + static_cast<std::ptrdiff_t>(length);
    for (auto at = types; at != picks; ++at) {
        if ((*at < 0 || *at >= Tiers) && (settings.Bonus < 0 || *at != settings.Bonus)) return std::nullopt;
        kept.Types.push_back(static_cast<std::int32_t>(*at));
    }
    // A game whose every item is picked has been paid and is kept no more.
    if (numbers.end() - picks >= length) return std::nullopt;
    for (auto at = picks; at != numbers.end(); ++at) {
        if (*at < 0 || *at >= settings.Items) return std::nullopt;
        const auto index = static_cast<std::int32_t>(*at);
        // A repeated item would count as two reveals, since the number of items picked is also the
        // position in the sequence.
        if (std::find(kept.Selected.begin(), kept.Selected.end(), index) != kept.Selected.end()) return std::nullopt;
        kept.Selected.push_back(index);
    }
    return kept;
}

std::vector<std::int32_t> PickGame::DrawTypes(SpinRandom& random, std::int64_t bet) const {
    std::array<std::uint32_t, Tiers> weights{};
    std::uint32_t total = 0;
    for (std::size_t tier = 0; tier < weights.size(); ++tier) {
        // A closed tier keeps weight 0, so the walk below passes over it without using up any of
        // the draw.
        if (bet < settings_.MinBets[tier]) continue;
        weights[tier] = settings_.PrizeWeights[tier];
        total += weights[tier];
    }
    if (total == 0) return {};
    std::uint32_t draw = random.Below(total);
    std::int32_t prize = 0;
    // With weights 1, 4, 20, 75 a draw of 7 becomes 6, then 2, and stops at tier 2. The draw is
    // below the total, so the walk ends inside the array.
    while (draw >= weights[static_cast<std::size_t>(prize)]) {
        draw -= weights[static_cast<std::size_t>(prize)];
        ++prize;
    }
    // One prize entry is held back until after the shuffle, so that the last match can't come up
    // early.
    std::vector<std::int32_t> types(static_cast<std::size_t>(settings_.Matches - 1), prize);
    for (std::int32_t tier = 0; tier < Tiers; ++tier) {
        if (tier == prize) continue;
        // At most Matches - 1 of each other tier, so none of them can complete a set.
        const auto times = random.Below(static_cast<std::uint32_t>(settings_.Matches));
        types.insert(types.end(), times, tier);
    }
    if (!settings_.BonusWeights.empty()) {
        std::uint32_t bonusTotal = 0;
        for (const auto w : settings_.BonusWeights) bonusTotal += w;
        // The index reached is the number of bonus reveals: with weights 5, 3, 2 a draw of 6
        // leaves 1 at index 1, so one is dealt.
        std::uint32_t at = random.Below(bonusTotal);
        std::size_t times = 0;
        while (at >= settings_.BonusWeights[times]) at -= settings_.BonusWeights[times++];
        types.insert(types.end(), times, settings_.Bonus);
    }
    // Fisher-Yates with the maths' own unbiased draw.
    for (std::size_t i = types.size(); i > 1; --i) {
        std::swap(types[i - 1], types[random.Below(static_cast<std::uint32_t>(i))]);
    }
    types.push_back(prize);
    return types;
}

std::optional<PickGame::Kept> PickGame::Pending(const SeriesState& state) const {
    const std::span<const std::int64_t> numbers(state.Extension);
    if (numbers.size() < settings_.Offset) return std::nullopt;
    return Kept::Of(numbers.subspan(settings_.Offset), settings_);
}

void PickGame::Store(SeriesState& state, const std::vector<std::int64_t>& game) const {
    // The resize also cuts off the previous game's numbers, so an empty `game` deletes it and
    // leaves just the machine's own.
    state.Extension.resize(settings_.Offset, 0);
    state.Extension.insert(state.Extension.end(), game.begin(), game.end());
}

bool PickGame::Open(SeriesState& state, std::int64_t bet, SpinRandom& random) const {
    // Checked before drawing, so a refused opening takes nothing from the random source.
    if (Pending(state)) return false;
    Kept kept;
    kept.Bet = bet;
    kept.Types = DrawTypes(random, bet);
    if (kept.Types.empty()) return false;
    Store(state, kept.Saved());
    return true;
}

PickGame::Answer PickGame::Pick(SeriesState& state, std::int32_t index, ChipJackpots& pools) const {
    Answer answer;
    answer.Item = index;
    auto kept = Pending(state);
    if (!kept) {
        answer.Warning = "no pick game";
        return answer;
    }
    if (index < 0 || index >= settings_.Items) {
        answer.Warning = "item " + std::to_string(index) + " is not among the " + std::to_string(settings_.Items);
        return answer;
    }
    if (std::find(kept->Selected.begin(), kept->Selected.end(), index) != kept->Selected.end()) {
        answer.Warning = "item " + std::to_string(index) + " picked before";
        return answer;
    }
    kept->Selected.push_back(index);
    answer.Text = Ok;
    // The reveal follows the number of picks, not the item: the third pick shows Types[2] wherever
    // the player clicks.
    answer.Revealed = kept->Types[kept->Selected.size() - 1];
    if (kept->Selected.size() < kept->Types.size()) {
        Store(state, kept->Saved());
        return answer;
    }
    // Paid before the game is cleared, and `kept` is a copy, so an exception from Pay leaves the
    // stored game as it was before this pick.
    answer.Credit = pools.Pay(PoolType(kept->Types.back()), kept->Bet) * (Doubles(kept->Types) ? 2 : 1);
    Store(state, {});
    return answer;
}

bool PickGame::Doubles(const std::vector<std::int32_t>& types) const {
    return settings_.Bonus >= 0 && std::count(types.begin(), types.end(), settings_.Bonus) >= settings_.Matches;
}

std::shared_ptr<ProtoMessage::DeduzezeJackpotResult> PickGame::Result(const SeriesState& state) const {
    const auto kept = Pending(state);
    if (!kept) return nullptr;
    auto result = std::make_shared<ProtoMessage::DeduzezeJackpotResult>();
    result->types = kept->Types;
    result->selected = kept->Selected;
    return result;
}

PickGame::Answer PickGame::PickRequest(SeriesState& state, const std::vector<std::uint8_t>& request,
                                       ChipJackpots* pools) const {
    // Decoded before the pools are looked at, so a malformed request throws even when there are
    // none.
    const auto select = ProtoLoader::DeserializeObject<ProtoMessage::JackpotSelectReq>(request);
    if (pools == nullptr) {
        Answer answer;
        answer.Warning = "no pools to pay the pick from";
        return answer;
    }
    return Pick(state, select->index, *pools);
}

std::optional<double> PickGame::ExpectedPay(const SeriesState& state, ChipJackpots& pools) const {
    const auto kept = Pending(state);
    if (!kept) return std::nullopt;
    double weights = 0.0;
    double paid = 0.0;
    for (std::int32_t tier = 0; tier < Tiers; ++tier) {
        const auto at = static_cast<std::size_t>(tier);
        if (kept->Bet < settings_.MinBets[at]) continue;
        weights += settings_.PrizeWeights[at];
        // With weights 1, 4, 20, 75 and pays of 1000, 100, 20, 4 the mean is 2100 / 100 = 21. The
        // doubling isn't averaged: it comes from the sequence already dealt.
        paid += settings_.PrizeWeights[at] * static_cast<double>(pools.Pay(PoolType(tier), kept->Bet));
    }
    return weights > 0.0 ? paid / weights * (Doubles(kept->Types) ? 2.0 : 1.0) : 0.0;
}

std::int64_t PickGame::PlayOut(SeriesState& state, ChipJackpots& pools) const {
    std::int64_t paid = 0;
    for (std::int32_t index = 0; index < settings_.Items && Pending(state); ++index) {
        // Items picked earlier are refused without a credit and add 0, so a half-played game can
        // be finished from item 0.
        paid += Pick(state, index, pools).Credit.value_or(0);
    }
    return paid;
}

}  // namespace slotmaths
