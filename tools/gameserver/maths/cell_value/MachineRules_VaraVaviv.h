#pragma once
// Machine 76, VaraVaviv: see slotdef/cell_value/Rules_VaraVaviv.h; on the server the bingo's coins are the spin's win;
// the reply carries the card as the spin left it (with the bingo's cells, total, wheel win and jackpots, each typed by
// its card tier) and the fresh card, and lists the pools paid in their order of payment (jackpot_result, typed by pool,
// 0 mini). The wheel's pool is drawn by the wheel's weights; a centre multiplier above 1 is the reply's feature_mode.
// Free spins are the definition's scatter series.
//
// The cards live in the player's series extension (Kept), so that they survive leaving, a restart and resume.

#include <optional>
#include <string_view>
#include <vector>

#include "slotdef/ChipTable.h"
#include "slotdef/cell_value/Rules_VaraVaviv.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_VaraVaviv final : public MachineRules {
public:
    using Shared = slotdef::Rules_VaraVaviv;
    using Card = Shared::Card;
    // The cards kept: one per bet amount, the most recently played last; the oldest makes room beyond this.
    static constexpr std::size_t MaxCards = 40;

    // What a spin's bingo paid, kept with the cards until the next spin so that its reply can show it.
    struct Bingo {
        Card Done;
        std::vector<int> Cells;
        std::int64_t Total = 0;
        std::int64_t WheelWin = 0;
        // Each with `index` its card cell, -1 for the wheel's (listed last).
        std::vector<ProtoMessage::JackpotResult> Jackpots;
    };
    struct Kept {
        std::vector<Card> Cards;
        std::optional<Bingo> Last;
        // None of a stored extension that does not read (the cards then start afresh).
        static std::optional<Kept> Of(const std::vector<std::int64_t>& extension);
        std::vector<std::int64_t> Write() const;
        // The card of a bet amount, made empty when there is none.
        Card& CardOf(std::int64_t bet);
        const Card* Find(std::int64_t bet) const;
    };

    // The chip table is read from the definition's text; throws DefinitionError without it.
    explicit MachineRules_VaraVaviv(std::string_view definitionText);

    const slotdef::ChipTable& Chips() const { return chips_; }
    // The cards of a state (empty for a fresh or unreadable extension).
    static Kept CardsOf(const SeriesState& state);

    // Marks `card` with the chips of `window` at `bet`; true when a mark changed it.
    bool Mark(const Grid& window, std::int64_t bet, Card& card) const;
    // Pays the bingo of a card whose lines `cells` completed (Shared::Completed), at `bet`.
    Bingo Pay(const Card& card, const std::vector<int>& cells, std::int64_t bet, SpinRandom& random,
              ChipJackpots& pools) const;

    using MachineRules::ResolveWindow;
    void ResolveWindow(const MachineDefinition& definition, Grid& window, SpinRandom& random) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    int JackpotTiers() const override { return Shared::Tiers; }
    std::string JackpotCommand() const override { return Shared::PoolCommand; }
    void WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;

    static std::shared_ptr<ProtoMessage::VuzadOredeInfoMsg> CardMessage(const Card& card);
    // The centre wild's multiplier of a spin, drawn by Shared::CentreMultipliers.
    static std::int32_t DrawCentreMultiplier(SpinRandom& random);
    // The pay units of the line wins whose runs count the centre.
    static std::int64_t CentreUnits(const MachineDefinition& definition, const Evaluation& pays);

private:
    slotdef::ChipTable chips_;
};

}  // namespace slotmaths
