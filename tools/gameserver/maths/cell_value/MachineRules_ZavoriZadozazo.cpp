#include "tools/gameserver/maths/cell_value/MachineRules_ZavoriZadozazo.h"

#include <numeric>

#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

namespace {

constexpr std::int32_t MiniPool = 0;
// The first pool JackpotWeights draws (minor).
constexpr std::int32_t FirstDrawnPool = 1;

}  // namespace

std::vector<std::int32_t> MachineRules_ZavoriZadozazo::MarkedCells(const SeriesState& state) {
    std::vector<std::int32_t> cells;
    if (state.Extension.empty()) return cells;
    const auto count = static_cast<std::size_t>(std::max<std::int64_t>(0, state.Extension[0]));
    for (std::size_t i = 1; i <= count && i < state.Extension.size(); ++i)
        cells.push_back(static_cast<std::int32_t>(state.Extension[i]));
    return cells;
}

std::vector<ProtoMessage::JackpotResult> MachineRules_ZavoriZadozazo::Minis(const SeriesState& state) {
    std::vector<ProtoMessage::JackpotResult> minis;
    if (state.Extension.empty()) return minis;
    const auto count = static_cast<std::size_t>(std::max<std::int64_t>(0, state.Extension[0]));
    for (std::size_t i = 1 + count; i + 1 < state.Extension.size(); i += 2) {
        ProtoMessage::JackpotResult mini;
        mini.type = Shared::MiniType;
        mini.index = static_cast<std::int32_t>(state.Extension[i]);
        mini.value = state.Extension[i + 1];
        minis.push_back(mini);
    }
    return minis;
}

std::int32_t MachineRules_ZavoriZadozazo::JackpotOf(std::uint32_t drawn) {
    for (std::size_t pool = 0; pool < Shared::JackpotWeights.size(); ++pool) {
        if (drawn < Shared::JackpotWeights[pool]) return FirstDrawnPool + static_cast<std::int32_t>(pool);
        drawn -= Shared::JackpotWeights[pool];
    }
    return FirstDrawnPool;
}

std::vector<std::int32_t> MachineRules_ZavoriZadozazo::CellValues(const Grid& window, SpinRandom& random) {
    std::vector<std::int32_t> values(static_cast<std::size_t>(Shared::Reels * Shared::Rows), 0);
    if (window.Reels != Shared::Reels || window.Rows != Shared::Rows) return values;
    for (int row = 0; row < Shared::Rows; ++row) {
        for (int reel = 0; reel < Shared::Reels; ++reel) {
            if (window.At(reel, row) != Shared::WildId) continue;
            std::int32_t& value = values[static_cast<std::size_t>(Shared::Cell(reel, row))];
            value = Shared::RightReel(reel)
                        ? Shared::ValueOf(Shared::WildValuesRight, random.Below(Shared::Total(Shared::WildValuesRight)))
                        : Shared::ValueOf(Shared::WildValuesLeft, random.Below(Shared::Total(Shared::WildValuesLeft)));
        }
    }
    return values;
}

void MachineRules_ZavoriZadozazo::AfterSpin(const MachineDefinition& definition, SeriesState& state,
                                            SpinRandom& random, ChipJackpots& pools, SpinOutcome& out) const {
    state.Extension.assign({0});
    const Grid& window = out.Window;
    if (window.Reels != Shared::Reels || window.Rows != Shared::Rows) return;
    out.StickyListed = CellValues(window, random);
    bool marked[Shared::Rows] = {};
    for (int row = 0; row < Shared::Rows; ++row) {
        if (window.At(Shared::MarkReel, row) == Shared::ScatterId) continue;
        if (random.Below(1000) >= Shared::MarkChancePerMille) continue;
        marked[row] = true;
        state.Extension.push_back(Shared::Cell(Shared::MarkReel, row));
    }
    state.Extension[0] = static_cast<std::int64_t>(state.Extension.size() - 1);

    // The collecting lines: five counted cells ending on a mark.
    std::vector<const Evaluation::LineWin*> collecting;
    for (const auto& win : out.Pays.Lines) {
        if (win.Count < Shared::Reels || win.Line < 0 || static_cast<std::size_t>(win.Line) >= definition.Lines.size())
            continue;
        const auto& line = definition.Lines[static_cast<std::size_t>(win.Line)];
        if (line.size() < static_cast<std::size_t>(Shared::Reels)) continue;
        const int row = line[static_cast<std::size_t>(Shared::MarkReel)];
        if (row >= 0 && row < Shared::Rows && marked[row]) collecting.push_back(&win);
    }
    // The pools beyond the wilds first, then the minis, in the order the reply lists them.
    const std::uint32_t weights = std::accumulate(Shared::JackpotWeights.begin(), Shared::JackpotWeights.end(), 0u);
    for (const auto* win : collecting) {
        if (random.Below(1000) >= Shared::JackpotChancePerMille) continue;
        const std::int32_t pool = JackpotOf(random.Below(weights));
        ProtoMessage::JackpotResult won;
        won.type = Shared::TierOfPool(pool);
        won.value = pools.Pay(pool, out.Bet);
        won.index = win->Line;
        if (won.value > 0) out.Jackpots.push_back(won);
    }
    for (const auto* win : collecting) {
        const auto& line = definition.Lines[static_cast<std::size_t>(win->Line)];
        std::int64_t mini = 0;
        bool miniPaid = false;
        for (int reel = 0; reel < Shared::Reels; ++reel) {
            const int row = line[static_cast<std::size_t>(reel)];
            const std::int32_t value = out.StickyListed[static_cast<std::size_t>(Shared::Cell(reel, row))];
            if (value == Shared::MiniValue && !miniPaid) {
                // One mini per line, however many of its wilds show it.
                mini = pools.Pay(MiniPool, out.Bet);
                miniPaid = true;
                if (mini > 0) state.Extension.insert(state.Extension.end(), {win->Line, mini});
            }
            out.Win += Shared::Collected(value, out.Multiplier, mini);
        }
    }
}

void MachineRules_ZavoriZadozazo::WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const {
    reply.fire_indexes = MarkedCells(after);
    for (const auto& mini : Minis(after))
        reply.jackpot_result.push_back(std::make_shared<ProtoMessage::JackpotResult>(mini));
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"
#include "protocol/ProtoMessages.h"

namespace slotmaths {
MachineEntry MachineEntry_ZavoriZadozazo() {
    return {
        .Code = slotdef::Rules_ZavoriZadozazo::Code,
        .Rules = Made<MachineRules_ZavoriZadozazo>,
        .Band = {.Spins = 4 * RtpBand::Spread},
        .Pools = PoolCommand::Of(slotdef::Rules_ZavoriZadozazo::JackpotPools, PoolReplies::Machine),
        // A broadcast of a win lists the cells' values and the marked cells of the last reel.
        .Broadcast = [](const ProtoMessage::SpinResp& reply, std::int32_t, ProtoMessage::BroadcastMessage& message) {
            message.bonus_list = reply.sticky_list;
            message.marked_indexes = reply.fire_indexes;
        }};
}
}  // namespace slotmaths
