/*
 * Adds a second layer to hold-and-spin re-spins: a kind, a count pick that may be due, and an
 * extra multiplier per cell. These travel as a tail behind the hold's own words in the series'
 * extension. AfterSpin opens the tail when a paid spin wins re-spins, PlayReSpin takes it off,
 * lets the hold play and puts it back while the series runs, and Pick adds re-spins once the count
 * has run out. The object itself holds only settings; the state passed in carries the series.
 */
#include "tools/gameserver/maths/features/ChargedReSpins.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/engine/core/Log.h"

namespace slotmaths {

ChargedReSpins::Tail ChargedReSpins::Opened() const {
    Tail tail;
    tail.Extras.assign(static_cast<std::size_t>(settings_.Cells), 0);
    return tail;
}

// Reads the tail without changing the state. An extension of another length, or one whose first
// word is not the cell count, gives none, so callers treat an empty result as no series of this
// kind.
std::optional<ChargedReSpins::Tail> ChargedReSpins::TailOf(const SeriesState& state) const {
    const auto& e = state.Extension;
    if (e.size() != HoldWords() + TailWords() || e.front() != settings_.Cells) return std::nullopt;
    Tail tail = Opened();
    tail.Kind = static_cast<std::int32_t>(e[HoldWords()]);
    tail.PickDue = e[HoldWords() + 1] != 0;
    std::copy(e.begin() + static_cast<std::ptrdiff_t>(HoldWords() + 2), e.end(), tail.Extras.begin());
    return tail;
}

bool ChargedReSpins::PickWaits(const SeriesState& state) const {
    const auto tail = TailOf(state);
    return state.ReSpinLeft <= 0 && tail && tail->PickDue;
}

// Leaves the extension with only the hold's words, the form in which PlayReSpin hands it to the
// hold.
std::optional<ChargedReSpins::Tail> ChargedReSpins::TakeTail(SeriesState& state) const {
    auto tail = TailOf(state);
    if (tail) state.Extension.resize(HoldWords());
    return tail;
}

// Cutting back to the hold's words first lets this replace an old tail as well as append a new
// one; Pick relies on that, as it never takes the tail off.
void ChargedReSpins::PutTail(const Tail& tail, SeriesState& state) const {
    state.Extension.resize(HoldWords());
    state.Extension.push_back(tail.Kind);
    state.Extension.push_back(tail.PickDue ? 1 : 0);
    state.Extension.insert(state.Extension.end(), tail.Extras.begin(), tail.Extras.end());
}

// Returns false when the stored series does not read, so that the caller plays a plain re-spin
// instead.
bool ChargedReSpins::PlayReSpin(const HoldAndSpin& hold, const SlotMachine& machine, SeriesState& state,
                                SpinRandom& random, ChipJackpots& pools, SpinOutcome& out) const {
    const std::string machineName = "Machine " + std::to_string(settings_.Code);
    auto tail = TakeTail(state);
    if (!tail) {
        engine::Debug::LogError(machineName +
                                ": the stored re-spins hold no series that reads; they play as plain re-spins");
        return false;
    }
    const auto held = hold.Held(state, settings_.Cells);
    const auto& jackpots = hold.Parameters().JackpotChips;
    if (tail->Kind == settings_.ChargedKind && held) {
        // The held value chips' extra multipliers grow before the re-spin lands.
        for (std::size_t c = 0; c < held->size(); ++c) {
            const auto* chip = hold.Chips().Of((*held)[c]);
            const bool jackpot =
                std::any_of(jackpots.begin(), jackpots.end(), [&](const auto& j) { return j.first == (*held)[c]; });
            // The draw comes last in the condition, so only a held chip that is not a jackpot uses
            // up a random number. One in GrowOdds grows; with a GrowMost of 3 it gains 1, 2 or 3.
            if (chip == nullptr || jackpot || random.Below(settings_.GrowOdds) != 0) continue;
            tail->Extras[c] += 1 + random.Below(settings_.GrowMost);
        }
    }
    // A due pick tells the hold to keep the series open when its re-spins reach zero, since the
    // pick may still add some.
    const HoldAndSpin::ReSpinTerms terms{.CellExtras = tail->Extras, .WaitsAtZero = tail->PickDue};
    if (!hold.PlayReSpin(machine, state, random, pools, out, terms)) {
        PutTail(*tail, state);
        engine::Debug::LogError(machineName +
                                ": the stored re-spins hold no chips that read; they play as plain re-spins");
        return false;
    }
    out.CellValues.assign(tail->Extras.begin(), tail->Extras.end());
    // The hold leaves an empty extension when the series is over. Putting the tail back then would
    // make a finished series look stored. The extras were copied to the outcome before this, so
    // the last re-spin still shows them.
    const bool running = !state.Extension.empty();
    if (running) PutTail(*tail, state);
    out.ShownMode = running ? tail->Kind : 0;
    return true;
}

void ChargedReSpins::AfterSpin(const HoldAndSpin& hold, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                               SpinOutcome& out) const {
    if (!state.Extension.empty()) {
        // Only a series waiting for its count pick is left behind a paid spin: the player spun in place of picking.
        engine::Debug::LogError("Machine " + std::to_string(settings_.Code) +
                                ": a spin was played while the re-spins' count pick waited; the series is "
                                "dropped unpaid");
        // This must come before the hold's own AfterSpin, which may start a new series in the same
        // extension.
        state.Extension.clear();
    }
    hold.AfterSpin(state, pools, out);
    // The chips that show the charged look, drawn after the spin's outcome.
    const Grid& window = out.Window;
    if (settings_.LookOdds > 0) {
        // The chip cells gathered without a branch on each, then each drawn in their order.
        const int cells = std::min(window.CellCount(), settings_.Cells);
        // The buffer is kept per thread and reused, so a spin does not allocate once it has grown.
        thread_local std::vector<int> chips;
        chips.resize(static_cast<std::size_t>(std::max(cells, 0)));
        std::size_t count = 0;
        for (int cell = 0; cell < cells; ++cell) {
            chips[count] = cell;
            // Each cell is written, but the count moves on only for a chip, so the next cell
            // overwrites a non-chip. With chips at cells 2 and 5 the list ends as 2, 5 with a
            // count of 2.
            count += hold.Chips().Has(window.Cells[static_cast<std::size_t>(cell)]) ? 1 : 0;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (random.Below(settings_.LookOdds) == 0) out.MarkedCells.push_back(chips[i]);
        }
    }
    // From here on the spin has won re-spins. Their kind (even odds) and whether a pick is due
    // (one in PickOdds) are drawn once and hold for the whole series.
    if (state.ReSpinLeft <= 0) return;
    Tail tail = Opened();
    tail.Kind = random.Below(2) == 0 ? settings_.PlainKind : settings_.ChargedKind;
    tail.PickDue = random.Below(settings_.PickOdds) == 0;
    PutTail(tail, state);
    out.ShownMode = tail.Kind;
    out.CellValues.assign(static_cast<std::size_t>(settings_.Cells), 0);
}

// The flag is up as soon as a pick is due, even with re-spins left; PickWaits also needs the count
// to be at zero.
void ChargedReSpins::WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const {
    const auto tail = TailOf(after);
    reply.bonus = tail && tail->PickDue ? 1 : 0;
}

void ChargedReSpins::WriteRoom(const HoldAndSpin& hold, const SeriesState& state,
                               ProtoMessage::JoinRoomResp& reply) const {
    const auto tail = TailOf(state);
    if (!tail || (state.ReSpinLeft <= 0 && !tail->PickDue)) return;
    // The held chips are read from a copy cut back to the hold's words, because the state is const
    // and still carries the tail.
    SeriesState cells = state;
    cells.Extension.resize(HoldWords());
    if (const auto held = hold.Held(cells, settings_.Cells)) reply.sticky_list = *held;
    reply.feature_mode = tail->Kind;
    reply.pepper_count = tail->PickDue ? 1 : 0;
    reply.chip_mutiplier.assign(tail->Extras.begin(), tail->Extras.end());
}

// Call only when PickWaits is true: the tail is used unchecked, and both callers test it first. A
// draw of 2 adds 3 re-spins. Clearing the flag allows one pick per series and lets the series end
// at the next zero.
std::int32_t ChargedReSpins::Pick(SeriesState& state, SpinRandom& random) const {
    auto tail = TailOf(state);
    const auto added = static_cast<std::int32_t>(1 + random.Below(settings_.PickMost));
    tail->PickDue = false;
    PutTail(*tail, state);
    state.ReSpinLeft += added;
    return added;
}

// Refuses before touching the state. The answer carries the number of re-spins added and sets no
// credit.
MachineRules::FeatureAnswer ChargedReSpins::Feature(const MachineRules::FeatureCall& call, SeriesState& state) const {
    if (!PickWaits(state)) throw FeatureRefused("no re-spin count pick is due");
    auto reply = std::make_shared<ProtoMessage::CommonInteger>();
    reply->value = Pick(state, call.Random);
    MachineRules::FeatureAnswer answer;
    answer.Reply = reply;
    return answer;
}

// Uses the same Pick as the player's command, so simulated series get re-spin counts from the same
// draw.
void ChargedReSpins::SimulatePick(SeriesState& state, SpinRandom& random) const {
    if (PickWaits(state)) Pick(state, random);
}

}  // namespace slotmaths
