#include "tools/gameserver/maths/wheel/MachineRules_Ravivezo.h"

#include <algorithm>
#include <array>
#include <vector>

#include "slotdef/wheel/Rules_Ravivezo.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

using Rules = slotdef::Rules_Ravivezo;

namespace {

bool Fits(const Grid& window) { return window.Reels == Rules::Reels && window.Rows == Rules::Rows; }

// Rules::DrawValue's walk along a row of weights, made once: per table (0 the jackpot reel's, 1 the other reels'),
// pay symbol and kind of spin (1 for super free spins, which skip the row's first value), the index of the value
// each draw below the row's total takes.
constexpr std::uint32_t kMostWeight = [] {
    std::uint32_t most = 0;
    for (const auto total : Rules::OuterTotals) most = std::max(most, total);
    for (const auto total : Rules::InnerTotals) most = std::max(most, total);
    return most;
}();
struct RowDraws {
    std::uint32_t Total = 0;
    std::array<std::uint8_t, kMostWeight> Index{};
};
using TableDraws = std::array<std::array<RowDraws, 2>, Rules::LastPay - Rules::FirstPay + 1>;
constexpr TableDraws DrawsOf(const std::array<Rules::Weights, 6>& rows) {
    TableDraws draws{};
    for (std::size_t row = 0; row < draws.size(); ++row) {
        for (std::size_t super = 0; super < 2; ++super) {
            RowDraws& of = draws[row][super];
            for (std::size_t i = super; i < rows[row].size(); ++i) {
                for (std::uint32_t n = 0; n < rows[row][i]; ++n) of.Index[of.Total++] = static_cast<std::uint8_t>(i);
            }
        }
    }
    return draws;
}
constexpr std::array<TableDraws, 2> kDraws = {{DrawsOf(Rules::OuterWeights), DrawsOf(Rules::InnerWeights)}};

// Rules::DrawValue for a pay symbol `id` on a reel that carries values, in one step.
std::int32_t DrawValue(int reel, std::int32_t id, bool superFree, SpinRandom& random) {
    const bool outer = reel == Rules::JackpotReel;
    const RowDraws& draws = kDraws[outer ? 0 : 1][static_cast<std::size_t>(id - Rules::FirstPay)][superFree ? 1 : 0];
    if (draws.Total == 0) return 0;
    return Rules::ValuesOf(reel)[draws.Index[random.Below(draws.Total)]];
}

}  // namespace

const SuperFreeSpins& MachineRules_Ravivezo::Super() {
    static const SuperFreeSpins super({.Triggers = Rules::SuperFreeSpinTriggers, .PlainMode = 1, .SuperMode = 2});
    return super;
}

void MachineRules_Ravivezo::ResolveWindow(const MachineDefinition&, Grid& window, bool, SpinRandom& random) const {
    if (!Fits(window)) return;
    if (Rules::BigReelWilds([&](int reel, int row) { return window.At(reel, row); }) < Rules::BigWildCells) return;
    std::vector<int> free;
    for (int row = 0; row < Rules::Rows; ++row) {
        for (int reel = Rules::FirstStickyReel; reel < Rules::Reels; ++reel) {
            if (window.At(reel, row) != Rules::Scatter) free.push_back(reel + Rules::Reels * row);
        }
    }
    std::uint32_t total = 0;
    for (const auto w : Rules::StickyCountWeights) total += w;
    std::uint32_t r = random.Below(total);
    std::size_t count = 1;
    for (const auto w : Rules::StickyCountWeights) {
        if (r < w) break;
        r -= w;
        ++count;
    }
    for (std::size_t placed = 0; placed < count && !free.empty(); ++placed) {
        const auto pick = random.Below(static_cast<std::uint32_t>(free.size()));
        window.Cells[static_cast<std::size_t>(free[pick])] = Rules::BigWild;
        free[pick] = free.back();
        free.pop_back();
    }
}

void MachineRules_Ravivezo::AfterSpin(const MachineDefinition&, SeriesState& state, SpinRandom& random,
                                      ChipJackpots& pools, SpinOutcome& out) const {
    const Grid& window = out.Window;
    out.CellValues.clear();
    if (!Fits(window)) return;
    const bool inFree = out.Played == SpinOutcome::Kind::Free;
    const bool superFree = inFree && Super().InSuper(state);
    out.CellValues.assign(static_cast<std::size_t>(window.CellCount()), 0);
    const auto at = [&](int reel, int row) { return window.At(reel, row); };
    // Only the reels that carry values are read (the base game's last one alone), row by row as the draws go.
    int firstCarrying = 0;
    while (firstCarrying < Rules::Reels && !Rules::CarriesValues(firstCarrying, inFree)) ++firstCarrying;
    // Each pay symbol's run from reel 0 (Rules::RunOf), found once a window for every cell of that symbol whose
    // value Rules::ValuePaid would ask it of.
    std::array<int, Rules::LastPay + 1> runs;
    runs.fill(-1);
    const auto valuePaid = [&](int reel, std::int32_t id) {
        int& run = runs[static_cast<std::size_t>(id)];
        if (run < 0) run = Rules::RunOf(at, id);
        return run > reel && run >= Rules::ShortestWay;
    };
    for (int row = 0; row < Rules::Rows; ++row) {
        for (int reel = firstCarrying; reel < Rules::Reels; ++reel) {
            const std::int32_t id = window.At(reel, row);
            if (!Rules::CarriesValues(reel, inFree) || !Rules::IsPay(id)) continue;
            const int cell = reel + Rules::Reels * row;
            const std::int32_t value = DrawValue(reel, id, superFree, random);
            out.CellValues[static_cast<std::size_t>(cell)] = value;
            // Which value a cell draws changes nothing but the pay: pools that expect their draws' means hear
            // every paid cell's, whatever it drew.
            if ((value <= 0 && !pools.ExpectsChips()) || !valuePaid(reel, id)) continue;
            const auto coins = [&](std::int32_t v) -> std::int64_t {
                if (v <= 0) return 0;
                const auto pool = Rules::PoolOfValue(reel, v);
                return pool ? pools.Pay(*pool, state.Bet) : static_cast<std::int64_t>(v) * out.Bet;
            };
            // Asked once: the server's pools start again from their bases once paid.
            const std::int64_t won = coins(value);
            const auto& values = Rules::ValuesOf(reel);
            // The mean hangs on the values' table (the jackpot reel's or the others'), the symbol's row of weights
            // and the bets alone: reckoned once for them.
            pools.ReckonDrawnKept(
                &values, static_cast<int>(id) * 2 + (superFree ? 1 : 0), state.Bet, out.Bet,
                Rules::ValueWeights(reel, id, superFree), 0, [&](std::size_t k) { return coins(values[k]); },
                [&](std::size_t k) { return Rules::PoolOfValue(reel, values[k]).has_value(); }, won,
                Rules::PoolOfValue(reel, value).has_value());
            if (value <= 0) continue;
            if (const auto pool = Rules::PoolOfValue(reel, value)) {
                ProtoMessage::JackpotResult& paid = out.Jackpots.emplace_back();
                paid.type = *pool;
                paid.value = won;
                paid.index = cell;
                out.Win += paid.value;
            } else {
                out.Win += won;
            }
        }
    }
}

std::int32_t MachineRules_Ravivezo::OpenFreeSpins(const MachineDefinition& definition, const Grid&,
                                                  SeriesState& state) const {
    return Super().Award(state, definition.BetUnit());
}

void MachineRules_Ravivezo::WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const {
    if (reply.free_spin_num < 1) return;
    reply.free_spin_count = Super().Shown(after);
    if (Super().JustWon(after)) reply.average_bet = static_cast<std::int32_t>(Super().AverageBet(after));
}

void MachineRules_Ravivezo::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    reply.free_spin_count = Super().Shown(state);
    reply.average_bet = static_cast<std::int32_t>(Super().AverageBet(state));
}

int MachineRules_Ravivezo::JackpotTiers() const { return Rules::Tiers; }

std::string MachineRules_Ravivezo::JackpotCommand() const { return Rules::PoolCommand; }

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Ravivezo() {
    return {
        .Code = slotdef::Rules_Ravivezo::Code,
        .Rules = Made<MachineRules_Ravivezo>,
        .Band = {.Spins = 4 * RtpBand::Spread},
        .Pools = PoolCommand::Of(slotdef::Rules_Ravivezo::JackpotPools, PoolReplies::Machine),
        // A broadcast's picture shows the cells' coin values.
        .Broadcast = [](const ProtoMessage::SpinResp& reply, std::int32_t, ProtoMessage::BroadcastMessage& message) {
            message.chip_multiplier = reply.chip_mutiplier;
        }};
}
}  // namespace slotmaths
