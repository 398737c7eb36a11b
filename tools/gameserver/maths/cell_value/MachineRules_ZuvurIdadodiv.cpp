#include "tools/gameserver/maths/cell_value/MachineRules_ZuvurIdadodiv.h"

#include <numeric>

#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

namespace {

using Rules = MachineRules_ZuvurIdadodiv;
constexpr std::size_t BetField = 0;
constexpr std::size_t BaseFirst = 1;
constexpr std::size_t FreeFirst = BaseFirst + Rules::Shared::Cells;
constexpr std::size_t Fields = FreeFirst + Rules::Shared::Cells;

Rules::Board BoardAt(const SeriesState& state, std::size_t first) {
    Rules::Board board{};
    if (state.Extension.size() < Fields) return board;
    for (std::size_t i = 0; i < board.size(); ++i) board[i] = state.Extension[first + i];
    return board;
}

void Keep(SeriesState& state, std::size_t first, const Rules::Board& board) {
    for (std::size_t i = 0; i < board.size(); ++i) state.Extension[first + i] = board[i];
}

std::vector<std::string> Texts(const Rules::Board& board) {
    std::vector<std::string> texts;
    texts.reserve(board.size());
    for (const auto lantern : board) texts.push_back(Rules::Shared::Text(lantern));
    return texts;
}

}  // namespace

Rules::Board MachineRules_ZuvurIdadodiv::BaseBoard(const SeriesState& state) { return BoardAt(state, BaseFirst); }
Rules::Board MachineRules_ZuvurIdadodiv::FreeBoard(const SeriesState& state) { return BoardAt(state, FreeFirst); }

std::int64_t MachineRules_ZuvurIdadodiv::DrawLantern(SpinRandom& random) {
    if (random.Below(1000) >= Shared::LanternPerMille) return Shared::None;
    std::uint32_t sum = 0;
    for (const auto& entry : Shared::LanternWeights) sum += entry.Weight;
    std::uint32_t drawn = random.Below(sum);
    for (const auto& entry : Shared::LanternWeights) {
        if (drawn < entry.Weight) return entry.Lantern;
        drawn -= entry.Weight;
    }
    return Shared::None;
}

void MachineRules_ZuvurIdadodiv::Rise(Board& board, SpinRandom& random) {
    // Cell i's lantern moves to i - 5: the top row's leave, the bottom row is drawn anew.
    for (int i = 0; i + Shared::Reels < Shared::Cells; ++i)
        board[static_cast<std::size_t>(i)] = board[static_cast<std::size_t>(i + Shared::Reels)];
    for (int i = Shared::Cells - Shared::Reels; i < Shared::Cells; ++i)
        board[static_cast<std::size_t>(i)] = DrawLantern(random);
}

void MachineRules_ZuvurIdadodiv::AfterSpin(const MachineDefinition&, SeriesState& state, SpinRandom& random,
                                           ChipJackpots& pools, SpinOutcome& out) const {
    if (state.Extension.size() != Fields) state.Extension.assign(Fields, 0);
    const bool inFree = out.Played == SpinOutcome::Kind::Free;
    const std::size_t first = inFree ? FreeFirst : BaseFirst;
    Board board = BoardAt(state, first);
    // The base board's lanterns are worth the bet they were built at: another bet drops them.
    if (!inFree && state.Extension[BetField] != out.Bet) board.fill(Shared::None);
    if (!inFree) state.Extension[BetField] = out.Bet;
    Rise(board, random);
    Keep(state, first, board);
    if (out.Window.Reels != Shared::Reels || out.Window.Rows != Shared::Rows) return;

    std::int32_t bonuses = 0;
    for (int cell = 0; cell < Shared::Cells; ++cell) {
        const std::int64_t lantern = board[static_cast<std::size_t>(cell)];
        if (lantern == Shared::None || out.Window.Cells[static_cast<std::size_t>(cell)] != Shared::CollectId)
            continue;
        if (lantern > 0) {
            out.Win += lantern * out.Bet;
        } else if (lantern == Shared::Bonus) {
            ++bonuses;
        } else if (Shared::IsJackpot(lantern)) {
            ProtoMessage::JackpotResult won;
            won.type = Shared::TypeOf(lantern);
            won.value = pools.Pay(Shared::PoolOfType(won.type), out.Bet);
            won.index = cell;
            if (won.value > 0) out.Jackpots.push_back(won);
        }
    }
    if (bonuses == 0) return;
    out.Pays.FreeSpins += bonuses * Shared::BonusFreeSpins;
    // A series won in the base game plays a copy of its board.
    if (!inFree) Keep(state, FreeFirst, board);
}

void MachineRules_ZuvurIdadodiv::WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const {
    reply.lantern_list = Texts(BaseBoard(after));
    reply.lantern_list1 = Texts(FreeBoard(after));
}

void MachineRules_ZuvurIdadodiv::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    reply.lantern_list = Texts(BaseBoard(state));
    reply.lantern_list1 = Texts(FreeBoard(state));
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"
#include "protocol/ProtoMessages.h"

namespace slotmaths {
MachineEntry MachineEntry_ZuvurIdadodiv() {
    return {.Code = slotdef::Rules_ZuvurIdadodiv::Code,
            .Rules = Made<MachineRules_ZuvurIdadodiv>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools = PoolCommand::Of(slotdef::Rules_ZuvurIdadodiv::JackpotPools,
                                     PoolReplies::Plain<ProtoMessage::TigerJackpot>),
            // A broadcast of a win lists its cells again as the ones under the lanterns.
            .Broadcast = [](const ProtoMessage::SpinResp& reply, std::int32_t,
                            ProtoMessage::BroadcastMessage& message) { message.elements1 = reply.element; }};
}
}  // namespace slotmaths
