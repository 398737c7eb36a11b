/*
 * Draws a wheel's result when a series opens or a full grid is collected, keeps it as the last
 * three words of the state's extension, and hands it out when the player's command arrives. Take
 * removes those words so that the hold-and-spin code sees only its own cells, and Put writes them
 * back, so the steps between them work on a state without a wheel. Coins are added in Collected;
 * Feature pays nothing and only reports what was stored.
 */
#include "tools/gameserver/maths/features/HoldAndSpinWheels.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "platform/engine/core/Log.h"
#include "protocol/ProtoLoader.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

// The checks read settings_, since the parameter has been moved from by then. Both lists need a
// segment with weight: an empty list adds up to 0 and throws.
HoldAndSpinWheels::HoldAndSpinWheels(Settings settings, const HoldAndSpin& hold) : settings_(std::move(settings)) {
    for (const auto* segments : {&settings_.Reveals, &settings_.Multipliers}) {
        std::uint64_t sum = 0;
        for (const auto& segment : *segments) {
            // Collected relies on this check: it dereferences the table entry of a drawn
            // multiplier chip without testing it.
            if (hold.Chips().Of(segment.Chip) == nullptr)
                throw std::invalid_argument("a wheel segment names chip " + std::to_string(segment.Chip) +
                                            ", which the chip table lacks");
            sum += segment.Weight;
        }
        if (sum == 0 || sum > 0xffffffffu) throw std::invalid_argument("a wheel's weights add up to 1 to 2^32 - 1");
    }
}

// Recognises a wheel by its kind word and by the extension's length together, and leaves the state
// untouched when either does not fit.
HoldAndSpinWheels::Wheel HoldAndSpinWheels::Take(SeriesState& state) {
    auto& e = state.Extension;
    constexpr std::size_t words = 3;
    // The wheel's words end the extension: after the cells of a running series, or alone.
    if (e.size() < words) return {};
    const std::int64_t kind = e[e.size() - words];
    if (kind != static_cast<std::int64_t>(Kind::Unknown) && kind != static_cast<std::int64_t>(Kind::AllChips))
        return {};
    // A running series' cells come first: the count of cells, then one word each, then the wheel.
    const bool alone = e.size() == words;
    // With 20 cells a running series is 21 words and one with a wheel 24. Without a wheel 20 + 1 +
    // 3 is not 21, so a chip id of 1 or 2 in the third word from the end is not mistaken for a
    // kind.
    const bool afterCells =
        e.size() > words && e.front() >= 0 && static_cast<std::size_t>(e.front()) + 1 + words == e.size();
    if (!alone && !afterCells) return {};
    Wheel wheel{static_cast<Kind>(kind), static_cast<std::int32_t>(e[e.size() - 2]),
                std::max<std::int64_t>(0, e.back()), {}};
    e.resize(e.size() - words);
    // An all-chips wheel's cells are its board, not a series'.
    if (wheel.Of == Kind::AllChips && afterCells) {
        wheel.Board.assign(e.begin() + 1, e.end());
        e.clear();
    }
    return wheel;
}

// The board goes back only into an empty extension, which is how Take left it. The word order must
// match what Take reads: kind, chip, jackpot.
void HoldAndSpinWheels::Put(const Wheel& wheel, SeriesState& state) {
    if (wheel.Of == Kind::None) return;
    if (wheel.Of == Kind::AllChips && !wheel.Board.empty() && state.Extension.empty()) {
        state.Extension.push_back(static_cast<std::int64_t>(wheel.Board.size()));
        state.Extension.insert(state.Extension.end(), wheel.Board.begin(), wheel.Board.end());
    }
    state.Extension.push_back(static_cast<std::int64_t>(wheel.Of));
    state.Extension.push_back(wheel.Chip);
    state.Extension.push_back(wheel.Jackpot);
}

// The wheel's own list replaces the feature's jackpot chips entirely when it has entries; the two
// are not merged.
std::optional<std::int32_t> HoldAndSpinWheels::JackpotOf(const HoldAndSpin& hold, std::int32_t chip) const {
    const auto& jackpots = settings_.Jackpots.empty() ? hold.Parameters().JackpotChips : settings_.Jackpots;
    for (const auto& [id, type] : jackpots) {
        if (id == chip) return type;
    }
    return std::nullopt;
}

std::int32_t HoldAndSpinWheels::Draw(const std::vector<Segment>& segments, SpinRandom& random) const {
    std::vector<std::uint32_t> weights;
    weights.reserve(segments.size());
    for (const auto& segment : segments) weights.push_back(segment.Weight);
    return segments[random.Weighted(weights)].Chip;
}

// One draw serves every unknown chip held, so the loop stops at the first one found. Nothing is
// drawn from the random source when none is held.
HoldAndSpinWheels::Wheel HoldAndSpinWheels::Opened(const HoldAndSpin& hold, SeriesState& state,
                                                   SpinRandom& random) const {
    if (state.ReSpinLeft <= 0) return {};
    const auto held = hold.Held(state, settings_.Cells);
    if (!held) return {};
    for (const auto chip : *held) {
        if (chip == settings_.UnknownChip) return {Kind::Unknown, Draw(settings_.Reveals, random), 0, {}};
    }
    return {};
}

// Adds only what comes on top of the collection already counted in the outcome, and adds it to the
// spin's win and the series' total alike so that the two agree.
HoldAndSpinWheels::Wheel HoldAndSpinWheels::Collected(const HoldAndSpin& hold, std::int64_t collected,
                                                      SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                                                      SpinOutcome& out) const {
    if (hold.ChipCount(out.Window) < settings_.Cells) return {};
    const std::int32_t chip = Draw(settings_.Multipliers, random);
    std::int64_t more = 0, jackpot = 0;
    if (const auto type = JackpotOf(hold, chip)) {
        // A tier that does not play at this bet leaves the jackpot at 0, and the wheel is still
        // stored and shown.
        jackpot = hold.Plays(*type, state.Bet) ? pools.Pay(*type, state.Bet) : 0;
        more = jackpot;
    } else {
        // A collection of 500 with a chip of multiplier 3 adds 500 * 2 = 1000, for 1500 in all. A
        // multiplier of 0 or 1 adds nothing.
        more = collected * (std::max<std::int64_t>(1, hold.Chips().Of(chip)->Multiplier) - 1);
    }
    out.Win += more;
    state.AddReSpinWin(more);
    Wheel wheel{Kind::AllChips, chip, jackpot, {}};
    for (const auto id : out.Window.Cells) wheel.Board.push_back(hold.Chips().Has(id) ? id : 0);
    return wheel;
}

// Does nothing for another kind of wheel or for an extension that is not exactly this machine's
// cells, so it may be called whichever wheel is stored.
void HoldAndSpinWheels::Reveal(const Wheel& wheel, SeriesState& state) const {
    if (wheel.Of != Kind::Unknown) return;
    auto& e = state.Extension;
    if (e.size() != HoldWords() || e.front() != settings_.Cells) return;
    // Starts at 1 because word 0 is the cell count, which must stay even if it equals the unknown
    // chip's id.
    for (std::size_t c = 1; c < e.size(); ++c) {
        if (e[c] == settings_.UnknownChip) e[c] = wheel.Chip;
    }
}

// All refusals come before the first change, so a refused command leaves both the wheel and the
// state as they were.
MachineRules::FeatureAnswer HoldAndSpinWheels::Feature(const HoldAndSpin& hold, const MachineRules::FeatureCall& call,
                                                       Wheel& wheel, SeriesState& state) const {
    if (call.Command != settings_.Command) throw FeatureRefused("not a feature of this machine: " + call.Command);
    if (wheel.Of == Kind::None) throw FeatureRefused("no wheel waits");
    const auto request = ProtoLoader::DeserializeObject<ProtoMessage::DuzEzareFeatureReq>(call.Request);
    // The unknown wheel is asked with the unknown chips' cells, the all-chips wheel with none.
    const bool asksUnknown = request && !request->index.empty();
    if (asksUnknown != (wheel.Of == Kind::Unknown))
        throw FeatureRefused(asksUnknown ? "the all-chips wheel is asked with cells" : "the unknown wheel is asked "
                                                                                      "without cells");
    auto reply = std::make_shared<ProtoMessage::DuzEzareFeatureResp>();
    reply->index = wheel.Chip;
    if (const auto type = JackpotOf(hold, wheel.Chip); type && wheel.Jackpot > 0) {
        auto paid = std::make_shared<ProtoMessage::JackpotResult>();
        paid->type = hold.Listed(*type);
        paid->value = wheel.Jackpot;
        paid->index = -1;
        reply->jackpot_result.push_back(std::move(paid));
    }
    // Must run before the wheel is cleared, as it reads the wheel's kind and chip.
    Reveal(wheel, state);
    wheel = {};
    MachineRules::FeatureAnswer answer;
    answer.Reply = reply;
    return answer;
}

}  // namespace slotmaths
