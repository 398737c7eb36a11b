/*
 * Plays a hold-and-spin machine by wrapping the shared feature_ and storing extra words behind the
 * feature's own in SeriesState::Extension. AfterSpin lets the feature open a series, then appends
 * the tail; PlayReSpin takes the tail off, lets the feature play and puts it back while the series
 * runs. When the re-spins run out with a pick still due, PickWaits holds the series until Feature
 * or SimulateFeatureGame adds re-spins through Pick.
 */
#include "tools/gameserver/maths/MachineRules_ReziVizura.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/engine/core/Log.h"

namespace slotmaths {

namespace {

constexpr int kCode = 66;
// The hold-and-spin words: the cell count, then one chip id per cell.
constexpr std::size_t kHoldWords = MachineRules_ReziVizura::Cells + 1;
// The machine's words: the kind, the pick due, one extra multiplier per cell.
constexpr std::size_t kTailWords = 2 + MachineRules_ReziVizura::Cells;
// A trigger wins the count pick with chance 1 in kPickOdds; a held value chip of the charged kind grows with chance
// 1 in kGrowOdds by 1 to kGrowMost.
constexpr std::uint32_t kPickOdds = 3;
constexpr std::uint32_t kGrowOdds = 4;
constexpr std::uint32_t kGrowMost = 3;
constexpr std::uint32_t kPickMost = 3;

}  // namespace

// PlayReSpin reads JackpotChips again to keep those chips from growing, so a change here reaches
// both.
HoldAndSpin::Settings MachineRules_ReziVizura::Settings() {
    HoldAndSpin::Settings s;
    s.ChipSymbol = ChipBlank;
    s.JackpotChips = {{27, 0}, {28, 1}, {29, 2}, {30, 3}};
    s.TriggerChips = 6;
    s.ReSpins = 3;
    s.LandResets = false;
    s.FullGridPasses = 2;
    return s;
}

PlayParts MachineRules_ReziVizura::StepParts() {
    PlayParts parts;
    // A series whose count pick is due waits for it when its re-spins run out.
    parts.ReSpinsWait = &PickWaits;
    return parts;
}

MachineRules_ReziVizura::MachineRules_ReziVizura(std::string_view definitionText)
    : MachineRules(StepParts()),
      feature_(Settings(),
               HoldAndSpin::ReadChips(definitionText, FirstChip, LastChip, HoldAndSpin::Weights::First, kCode)) {}

// Only the exact length with the cell count in front reads as a series: with 15 cells, 16 + 17 =
// 33 words. The feature's bare 16 words give none, and the copy below moves exactly one word per
// cell.
std::optional<MachineRules_ReziVizura::Tail> MachineRules_ReziVizura::TailOf(const SeriesState& state) {
    const auto& e = state.Extension;
    if (e.size() != kHoldWords + kTailWords || e.front() != Cells) return std::nullopt;
    Tail tail;
    tail.Kind = static_cast<std::int32_t>(e[kHoldWords]);
    tail.PickDue = e[kHoldWords + 1] != 0;
    std::copy(e.begin() + static_cast<std::ptrdiff_t>(kHoldWords + 2), e.end(), tail.Extras.begin());
    return tail;
}

// A pick due while re-spins remain gives false, so the command is refused until the last one is
// used.
bool MachineRules_ReziVizura::PickWaits(const SeriesState& state) {
    const auto tail = TailOf(state);
    return state.ReSpinLeft <= 0 && tail && tail->PickDue;
}

std::optional<MachineRules_ReziVizura::Tail> MachineRules_ReziVizura::TakeTail(SeriesState& state) {
    auto tail = TailOf(state);
    if (tail) state.Extension.resize(kHoldWords);
    return tail;
}

// Cuts back to the feature's words first, so a tail already there is replaced, not doubled; Pick
// relies on this, as it reads the tail without taking it off.
void MachineRules_ReziVizura::PutTail(const Tail& tail, SeriesState& state) {
    state.Extension.resize(kHoldWords);
    state.Extension.push_back(tail.Kind);
    state.Extension.push_back(tail.PickDue ? 1 : 0);
    state.Extension.insert(state.Extension.end(), tail.Extras.begin(), tail.Extras.end());
}

void MachineRules_ReziVizura::ResolveWindow(const MachineDefinition&, Grid& window, SpinRandom& random) const {
    feature_.DrawChips(window, random);
}

bool MachineRules_ReziVizura::PlayReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random,
                                         ChipJackpots& pools, SpinOutcome& out) const {
    // The feature gets its own words alone, so the tail comes off before Held and PlayReSpin, and
    // a path below that keeps the series must put it back.
    auto tail = TakeTail(state);
    if (!tail) {
        engine::Debug::LogError(
            "Machine 66: the stored re-spins hold no series that reads; they play as plain re-spins");
        return false;
    }
    const auto held = feature_.Held(state, Cells);
    const auto jackpots = Settings().JackpotChips;
    if (tail->Kind == ChargedKind && held) {
        // The held value chips' extra multipliers grow before the re-spin lands.
        for (std::size_t c = 0; c < held->size(); ++c) {
            const auto* chip = feature_.Chips().Of((*held)[c]);
            const bool jackpot =
                std::any_of(jackpots.begin(), jackpots.end(), [&](const auto& j) { return j.first == (*held)[c]; });
            // The draw stands last, so cells without a chip and jackpot chips use up no random
            // number.
            if (chip == nullptr || jackpot || random.Below(kGrowOdds) != 0) continue;
            // An extra of 2 with a draw of 1 becomes 2 + 1 + 1 = 4.
            tail->Extras[c] += 1 + random.Below(kGrowMost);
        }
    }
    const HoldAndSpin::ReSpinTerms terms{.CellExtras = tail->Extras, .WaitsAtZero = tail->PickDue};
    if (!feature_.PlayReSpin(machine, state, random, pools, out, terms)) {
        PutTail(*tail, state);
        engine::Debug::LogError("Machine 66: the stored re-spins hold no chips that read; they play as plain re-spins");
        return false;
    }
    out.CellValues.assign(tail->Extras.begin(), tail->Extras.end());
    // An extension the feature emptied means the series is over; a tail put back then would look
    // to AfterSpin like a waiting series. CellValues is filled either way, so the last re-spin
    // still reports its extras.
    const bool running = !state.Extension.empty();
    if (running) PutTail(*tail, state);
    out.ShownMode = running ? tail->Kind : 0;
    return true;
}

void MachineRules_ReziVizura::AfterSpin(const MachineDefinition&, SeriesState& state, SpinRandom& random,
                                        ChipJackpots& pools, SpinOutcome& out) const {
    if (!state.Extension.empty()) {
        // Only a series waiting for its count pick is left behind a paid spin: the player spun in place of picking.
        engine::Debug::LogError(
            "Machine 66: a spin was played while the re-spins' count pick waited; the series is "
            "dropped unpaid");
        state.Extension.clear();
    }
    // Must run on an emptied extension and before PutTail, which appends behind the words the
    // feature leaves here.
    feature_.AfterSpin(state, pools, out);
    if (state.ReSpinLeft <= 0) return;
    Tail tail;
    tail.Kind = random.Below(2) == 0 ? PlainKind : ChargedKind;
    tail.PickDue = random.Below(kPickOdds) == 0;
    PutTail(tail, state);
    out.ShownMode = tail.Kind;
    out.CellValues.assign(Cells, 0);
}

void MachineRules_ReziVizura::WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const {
    const auto tail = TailOf(after);
    // Set from the trigger on, while re-spins still run, not only once the series waits.
    reply.bonus = tail && tail->PickDue ? 1 : 0;
}

void MachineRules_ReziVizura::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    HoldAndSpin::WritePools(reply);
    const auto tail = TailOf(state);
    if (!tail || (state.ReSpinLeft <= 0 && !tail->PickDue)) return;
    // Held needs the extension without its tail, and the stored state must keep it, hence the
    // copy.
    SeriesState cells = state;
    cells.Extension.resize(kHoldWords);
    if (const auto held = feature_.Held(cells, Cells)) reply.sticky_list = *held;
    reply.feature_mode = tail->Kind;
    reply.pepper_count = tail->PickDue ? 1 : 0;
    reply.chip_mutiplier.assign(tail->Extras.begin(), tail->Extras.end());
}

// Call only when PickWaits is true, since the tail is used unchecked. Clearing PickDue allows one
// pick a series: from 0 re-spins a draw of 2 adds 3, and when those run out PickWaits is false.
std::int32_t MachineRules_ReziVizura::Pick(SeriesState& state, SpinRandom& random) {
    auto tail = TailOf(state);
    const auto added = static_cast<std::int32_t>(1 + random.Below(kPickMost));
    tail->PickDue = false;
    PutTail(*tail, state);
    state.ReSpinLeft += added;
    return added;
}

MachineRules::FeatureAnswer MachineRules_ReziVizura::Feature(const FeatureCall& call, const MachineDefinition&,
                                                             SeriesState& state) const {
    if (call.Command != PickCommand) throw FeatureRefused("not a feature of this machine: " + call.Command);
    // Both refusals come before the state is touched, so a refused command leaves the series as it
    // was.
    if (!PickWaits(state)) throw FeatureRefused("no re-spin count pick is due");
    auto reply = std::make_shared<ProtoMessage::CommonInteger>();
    reply->value = Pick(state, call.Random);
    FeatureAnswer answer;
    answer.Reply = reply;
    return answer;
}

std::int64_t MachineRules_ReziVizura::SimulateFeatureGame(const MachineDefinition&, SeriesState& state,
                                                          SpinRandom& random, ChipJackpots&) const {
    // Picks as a player's command would; the result is 0 because a pick adds re-spins, not coins.
    if (PickWaits(state)) Pick(state, random);
    return 0;
}

}  // namespace slotmaths
