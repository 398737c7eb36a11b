/*
 * Settles scatter wins and plays re-spins in which fully wild reels stay held. AfterSpin settles
 * each spin it is given and, outside free spins, stores the wild reels as a bit mask in Extension
 * and awards the first re-spins. PlayReSpin reads that mask through HeldReels, draws a window,
 * covers the held reels, evaluates and settles it, then moves the series' counters on. Settle must
 * follow the evaluation, since it corrects the figures already in out.Pays.
 */
#include "tools/gameserver/maths/wilds/MachineRules_Vivedadazadive.h"

#include "platform/engine/core/Log.h"
#include "slotdef/wilds/Rules_Vivedadazadive.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

namespace {

using Rules = slotdef::Rules_Vivedadazadive;

// The window's cell as the shared rules read it, which count on five reels of three rows: a cell beyond a smaller
// window (a definition of fewer reels or rows) holds no symbol.
Rules::CellOf WindowCells(const Grid& window) {
    // The window is captured by reference, so the returned reader must not outlive it.
    return [&window](int reel, int row) {
        return reel < window.Reels && row < window.Rows ? window.At(reel, row) : Grid::NoSymbol;
    };
}

}  // namespace

std::optional<unsigned> MachineRules_Vivedadazadive::HeldReels(const SeriesState& state) {
    if (state.ReSpinLeft <= 0 || state.Extension.size() != 1) return std::nullopt;
    const auto held = state.Extension.front();
    // The mask must name at least one reel and no bit beyond the last: with five reels 1 to 31
    // pass, and 5 (binary 101) means reels 0 and 2.
    if (held <= 0 || held >= (1 << Rules::Reels)) return std::nullopt;
    return static_cast<unsigned>(held);
}

void MachineRules_Vivedadazadive::Settle(const MachineDefinition& d, bool inFree, SpinOutcome& out) {
    const auto cell = WindowCells(out.Window);
    const auto isScatter = [&](std::int32_t id) {
        return id >= 0 && (d.TypeOf(id) == Scatter || d.TypeOf(id) == WildScatter);
    };
    // A WildScatter satisfies both this test and isScatter.
    const auto isWild = [&](std::int32_t id) {
        return id >= 0 && (d.TypeOf(id) == Wild || d.TypeOf(id) == WildScatter);
    };
    Evaluation& pays = out.Pays;
    const int count = Rules::ScatterCount(cell, isScatter, isWild);
    pays.ScatterCount = count;
    pays.ScatterPay = 0;
    pays.FreeSpins = 0;
    // The old bonus is taken out of Total before it is reset, so settling the same outcome again
    // does not count it twice.
    pays.Total -= pays.GiftPay;
    pays.GiftPay = 0;
    const auto* scatter = d.ScatterSymbol();
    // The row the client shows for the count.
    const auto* row = scatter && count > 0 ? scatter->RowFor(count) : nullptr;
    if (row != nullptr && d.BaseBet > 0) {
        const auto multiplier =
            Rules::ScatterMultiplier(cell, [&](std::int32_t id) { return isScatter(id) || isWild(id); });
        // Multiplied before the whole-number division to keep the fraction: a row pay of 20 with
        // multiplier 3 and base bet 50 gives 60 / 50 = 1, where dividing first would give 0. The
        // cast makes the product 64-bit.
        pays.ScatterPay = static_cast<std::int64_t>(row->Pay) * multiplier / d.BaseBet;
        if (Rules::EndReelsLine(cell)) {
            // Twice the bet, in units.
            const std::int64_t unitsPerBet =
                d.BetMultiplier(d.BaseBet) > 0 ? d.BaseBet / d.BetMultiplier(d.BaseBet) : 1;
            pays.GiftPay = static_cast<std::int32_t>(Rules::EndReelsLineBets * unitsPerBet);
            pays.Total += pays.GiftPay;
        }
    }
    // Stands outside the pay branch, so a count without a pay row can still award free spins.
    pays.FreeSpins = d.ScatterFreeSpinsFor(count, inFree);
    out.ScatterWin = pays.ScatterPay * out.Bet;
    // The bonus is part of Total and takes out.Multiplier; the scatter win is added after it. A
    // Total of 10, a multiplier of 2 and a scatter win of 300 make 320.
    out.Win = pays.Total * out.Multiplier + out.ScatterWin;
}

void MachineRules_Vivedadazadive::AfterSpin(const MachineDefinition& definition, SeriesState& state, ChipJackpots&,
                                            SpinOutcome& out) const {
    const bool inFree = out.Played == SpinOutcome::Kind::Free;
    Settle(definition, inFree, out);
    if (inFree) return;
    const auto full =
        Rules::WildReels(WindowCells(out.Window), [&](std::int32_t id) { return id >= 0 && definition.TypeOf(id) == Wild; });
    if (full == 0) return;
    // HeldReels accepts this mask only while ReSpinLeft is above zero; this method sets the award,
    // not that counter.
    state.Extension = {static_cast<std::int64_t>(full)};
    out.Pays.ReSpins = Rules::ReSpinsOpened;
}

bool MachineRules_Vivedadazadive::PlayReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random,
                                             ChipJackpots&, SpinOutcome& out) const {
    const auto held = HeldReels(state);
    if (!held) {
        engine::Debug::LogError("Machine " + std::to_string(Rules::Code) +
                                ": the stored re-spins hold no reels that read; they play as plain re-spins");
        return false;
    }
    const auto& d = machine.Definition();
    // The first symbol of type Wild is used to fill the held reels. Without one the method returns
    // before it draws or changes the series.
    const auto* wild = [&]() -> const MachineDefinition::Symbol* {
        for (const auto& s : d.Symbols())
            if (s.Type == Wild) return &s;
        return nullptr;
    }();
    if (wild == nullptr) return false;
    machine.Draw(false, random, out.Window);
    for (int reel = 0; reel < out.Window.Reels; ++reel) {
        if (((*held >> reel) & 1u) == 0) continue;
        for (int row = 0; row < d.Reels[static_cast<std::size_t>(reel)].Rows; ++row)
            out.Window.At(reel, row) = wild->Id;
    }
    // Evaluated only after the held reels are covered, so that their wilds count in the pays.
    machine.Evaluator().Evaluate(out.Window, false, out.Pays);
    Settle(d, false, out);
    const auto full =
        Rules::WildReels(WindowCells(out.Window), [&](std::int32_t id) { return id >= 0 && d.TypeOf(id) == Wild; });
    // Only newly filled reels count: held 5 (reels 0 and 2) and full 7 give added 2, which is reel
    // 1, and the stored mask becomes 7.
    const unsigned added = full & ~*held;
    // A re-spin that fills one more reel holds it and awards more re-spins.
    out.Pays.ReSpins = added != 0 ? Rules::ReSpinsAdded : 0;

    // This re-spin is used up before the new ones are added, so a reel filled on the last re-spin
    // keeps the series going.
    --state.ReSpinLeft;
    state.ReSpinLeft += out.Pays.ReSpins;
    ++state.ReSpinDone;
    state.ReSpinWon += out.Win;
    state.Extension = {static_cast<std::int64_t>(*held | added)};
    if (out.Pays.FreeSpins > 0) {
        // A new series of free spins resets its count and mode; one already waiting just grows.
        if (state.FreeLeft == 0) {
            state.FreeDone = 0;
            state.FeatureMode = SlotMachine::FreeSpinMode;
        }
        state.FreeLeft += out.Pays.FreeSpins;
    }
    // Free spins won before or during the re-spins open with the win of the re-spin before them.
    if (state.FreeLeft > 0 && state.FreeDone == 0) state.FreeWon = out.Win;
    // Comes after the mask is stored above, so a finished series leaves no held reels behind.
    if (state.ReSpinLeft == 0) state.Extension.clear();
    return true;
}

void MachineRules_Vivedadazadive::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    reply.sticky_list.clear();
    const auto held = HeldReels(state);
    // Without running re-spins the list stays empty.
    if (!held) return;
    for (int reel = 0; reel < Rules::Reels; ++reel)
        if ((*held >> reel) & 1u) reply.sticky_list.push_back(reel);
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Vivedadazadive() {
    return {.Code = slotdef::Rules_Vivedadazadive::Code,
            .Rules = Made<MachineRules_Vivedadazadive>,
            .Band = {.Spins = 4 * RtpBand::Spread}};
}
}  // namespace slotmaths
