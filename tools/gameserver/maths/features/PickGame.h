#pragma once
// The jackpot pick game as the server plays it, a feature engine that a machine's rules compose with their
// parameters (PickGame::Settings). When a spin wins the pick (the rules decide when), the whole sequence of tiers
// the picks will reveal is drawn at once: the prize tier by PrizeWeights, then the other tiers, each fewer than
// Matches times, and the prize Matches times, the last entry always the prize. Tiers are numbered as the client's
// pick pop-up numbers them: 0 grand, 1 major, 2 minor, 3 mini. The player's picks only choose which item shows the
// next tier: each pick of an item not yet picked is answered "ok" and moves the game on by one; the last pays the
// prize tier's jackpot once, from the pools (ChipJackpots, whose types run the other way: 0 mini up to 3 grand) at
// the bet the pick was won at, and ends the game. A pick out of turn (no game, an item picked before or not among
// the Items, the game already paid) is answered "error" and changes nothing. A game with a bonus reveal
// (Settings::Bonus, BonusWeights) also deals that value among the tiers, the count of it drawn by BonusWeights, and
// pays its prize twice over when the sequence holds it Matches times or more.
//
// The game lives in the player's SeriesState Extension (Kept below), after the Settings::Offset numbers a machine
// keeps of its own there (none by default), so that a player who leaves, or a server
// that restarts, finds the same sequence and the items picked so far: the room reply sends both back
// (deduzeze_jackpot_result: types and selected). A spin keeps the extension as it is, and a pick won while one is
// pending leaves the pending one. Immutable; any thread with the caller's random source, state and pools.

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "protocol/ProtoMessageFwd.h"
#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/engine/SeriesState.h"
#include "tools/gameserver/maths/engine/SpinRandom.h"

namespace slotmaths {

class PickGame {
public:
    static constexpr std::int32_t Tiers = 4;
    static constexpr const char* Ok = "ok";
    static constexpr const char* Error = "error";
    // First number of a kept game in the extension: the extension holds no other state of the machine's.
    static constexpr std::int64_t KeptTag = 0x5049434b;

    struct Settings {
        // Items the pick pop-up offers; a pick names one by its position, 0 to Items - 1. At least the longest
        // sequence: Tiers x (Matches - 1) + 1.
        std::int32_t Items = 12;
        // Reveals of the prize tier, the last of them ending the game.
        std::int32_t Matches = 3;
        // Weights of the prize tiers, grand first.
        std::array<std::uint32_t, Tiers> PrizeWeights = {{1, 4, 20, 75}};
        // Per prize tier, grand first, the least bet a pick won at may pay it (0: any bet); a tier below its
        // minimum is never the prize, and a bet below every minimum wins no pick.
        std::array<std::int64_t, Tiers> MinBets{};
        // Minimum bets a machine lists mini first, as its pools number their tiers, in this order (grand first).
        static constexpr std::array<std::int64_t, Tiers> GrandFirst(const std::array<std::int64_t, Tiers>& miniFirst) {
            std::array<std::int64_t, Tiers> grandFirst{};
            for (std::size_t tier = 0; tier < grandFirst.size(); ++tier)
                grandFirst[tier] = miniFirst[grandFirst.size() - 1 - tier];
            return grandFirst;
        }
        // The extension's first numbers that belong to the machine's own state: the game follows them, and opening,
        // moving on or ending it leaves them as they are (a shorter extension is first filled up with zeros).
        std::size_t Offset = 0;
        // The bonus reveal's value beside the tiers (-1: none) and the weights of dealing it 0, 1, 2, ... times
        // (none: never dealt). Dealt Matches times or more, it doubles the prize.
        std::int32_t Bonus = -1;
        std::vector<std::uint32_t> BonusWeights{};
    };

    // A game under way, as the extension keeps it: the tag, the bet, the sequence's length, the sequence, then the
    // items picked in order.
    struct Kept {
        std::int64_t Bet = 0;
        std::vector<std::int32_t> Types;
        std::vector<std::int32_t> Selected;

        std::vector<std::int64_t> Saved() const;
        // None for an extension that holds no game, or one that does not read as a game of `settings`.
        static std::optional<Kept> Of(std::span<const std::int64_t> numbers, const Settings& settings);
        static std::optional<Kept> Of(const std::vector<std::int64_t>& numbers, const Settings& settings) {
            return Of(std::span<const std::int64_t>(numbers), settings);
        }
        bool operator==(const Kept&) const = default;
    };

    struct Answer {
        std::string Text = Error;
        // The item the pick named, which the answer names beside its text; -1 for none.
        std::int32_t Item = -1;
        // The tier the pick revealed.
        std::optional<std::int32_t> Revealed;
        // The coins the last pick paid.
        std::optional<std::int64_t> Credit;
        // Why a pick was refused, for the server's log.
        std::string Warning;
    };

    explicit PickGame(Settings settings);

    const Settings& Parameters() const { return settings_; }

    // A sequence drawn as the game draws it, for a pick won at `bet`; none when no tier is open at that bet.
    std::vector<std::int32_t> DrawTypes(SpinRandom& random, std::int64_t bet = std::numeric_limits<std::int64_t>::max()) const;
    // A spin at `bet` won the pick: draws its sequence into `state`. False (nothing drawn) while a game is pending
    // or when no tier is open at that bet.
    bool Open(SeriesState& state, std::int64_t bet, SpinRandom& random) const;
    // The pending game in `state`, if any.
    std::optional<Kept> Pending(const SeriesState& state) const;
    // The pick of the item at `index`.
    Answer Pick(SeriesState& state, std::int32_t index, ChipJackpots& pools) const;
    // The pick of a pick command's request (a JackpotSelectReq's bytes): "error" without pools to pay from.
    // Throws ProtoMessage::DecodeError for a request that does not decode.
    Answer PickRequest(SeriesState& state, const std::vector<std::uint8_t>& request, ChipJackpots* pools) const;
    // The pending game played to its end, its items picked in turn (it pays the same whichever items are
    // picked); the coins it paid.
    std::int64_t PlayOut(SeriesState& state, ChipJackpots& pools) const;
    // What the pending game pays on average over the prize draw of a game won at its bet (the tiers open there by
    // their weights), for pools whose pay does not change with paying (BasePools); none without a pending game.
    std::optional<double> ExpectedPay(const SeriesState& state, ChipJackpots& pools) const;

    // The pending game as the spin and room replies carry it; none without one.
    std::shared_ptr<ProtoMessage::DeduzezeJackpotResult> Result(const SeriesState& state) const;

    // The sequence doubles its prize (the bonus reveal dealt Matches times or more).
    bool Doubles(const std::vector<std::int32_t>& types) const;

    // The pools' type of a pick tier.
    static std::int32_t PoolType(std::int32_t tier) { return Tiers - 1 - tier; }

private:
    // The game's numbers in `state` become `game`, after the machine's own.
    void Store(SeriesState& state, const std::vector<std::int64_t>& game) const;

    Settings settings_;
};

}  // namespace slotmaths
