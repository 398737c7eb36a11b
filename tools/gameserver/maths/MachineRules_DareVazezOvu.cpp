/*
 * Pays the chips of a finished window. The chip table read at construction supplies the chips that
 * ResolveWindow draws into the grid, and AfterSpin later counts them and, with enough on the
 * window, raises them cell by cell. Rise decides what one chip is worth and writes jackpots and
 * free spins straight into the outcome, while its coins go back to AfterSpin to be added to the
 * win.
 */
#include "tools/gameserver/maths/MachineRules_DareVazezOvu.h"

#include <algorithm>

#include "slotdef/Rules_DareVazezOvu.h"
#include "tools/gameserver/maths/ChipJackpots.h"
#include "tools/gameserver/maths/HoldAndSpin.h"
#include "tools/gameserver/maths/SlotMachine.h"

namespace slotmaths {

using Shared = slotdef::Rules_DareVazezOvu;
using Weights = slotdef::ChipTable::Weights;

namespace {

constexpr int MachineCode = 78;

// Draws by running subtraction. With weights 5, 3 and 2 and a draw of 6, the first segment leaves
// 1, which is below 3, so the second is chosen.
const Shared::Segment& DrawSegment(int wheel, SpinRandom& random) {
    const auto& segments = Shared::WheelSegments(wheel);
    std::uint32_t sum = 0;
    for (const auto& segment : segments) sum += static_cast<std::uint32_t>(segment.Weight);
    // Weights that add up to 0 skip the random draw; no segment then matches in the loop and the
    // first one is returned.
    std::uint32_t r = sum > 0 ? random.Below(sum) : 0;
    for (const auto& segment : segments) {
        const auto weight = static_cast<std::uint32_t>(segment.Weight);
        if (r < weight) return segment;
        r -= weight;
    }
    return segments.front();
}

}  // namespace

MachineRules_DareVazezOvu::MachineRules_DareVazezOvu(std::string_view definitionText)
    : chips_(HoldAndSpin::ReadChips(definitionText, Shared::FirstChip, Shared::LastChip, Weights::Second,
                                    MachineCode)) {}

void MachineRules_DareVazezOvu::ResolveWindow(const MachineDefinition&, Grid& window, bool inFree,
                                              SpinRandom& random) const {
    HoldAndSpin::DrawChips(chips_, inFree ? Weights::Second : Weights::First, Shared::ChipId, window, random);
}

// The id in the cell picks the branch: value chip, jackpot chip or wheel chip. An id that fits
// none keeps the type and coins the message starts with.
ProtoMessage::RisingChip MachineRules_DareVazezOvu::Rise(const MachineDefinition& definition, std::int32_t index,
                                                         SpinRandom& random, ChipJackpots& pools,
                                                         SpinOutcome& out) const {
    ProtoMessage::RisingChip risen;
    risen.index = index;
    const std::int32_t id = out.Window.Cells[static_cast<std::size_t>(index)];
    risen.value = id;
    // The reply lists the pool paid and its coins; a wheel 2 chip pays them twice.
    const auto paid = [&](std::int32_t pool, std::int64_t times) {
        // The list holds the single pool payment, while the returned coins carry the factor: a
        // pool paying 500 for a wheel 2 chip is listed as 500 and gives a winSum of 1000.
        ProtoMessage::JackpotResult& won = out.Jackpots.emplace_back();
        won.type = pool;
        won.value = pools.Pay(pool, out.Bet);
        won.index = index;
        return won.value * times;
    };
    if (Shared::IsValueChip(id)) {
        const auto* chip = chips_.Of(id);
        risen.type = Shared::ValueType;
        // An id without an entry in the chip table still rises, but with 0 coins.
        risen.winSum = chip ? chip->Multiplier * out.Bet : 0;
    } else if (Shared::IsJackpotChip(id)) {
        risen.type = Shared::JackpotChipType(id);
        risen.winSum = paid(Shared::PoolOfType(risen.type), 1);
    } else if (const int wheel = Shared::WheelOf(id); wheel > 0) {
        const Shared::Segment& segment = DrawSegment(wheel, random);
        risen.type = segment.Type;
        // A pool number of 0 or more marks a jackpot segment. It is tested before the free spins,
        // and what is left counts as coins.
        if (segment.Pool >= 0) {
            risen.winSum = paid(segment.Pool, wheel == 2 ? 2 : 1);
        } else if (segment.FreeSpins > 0) {
            // These go to the spin's own award and leave winSum alone, so the chip adds no coins
            // for them.
            out.Pays.FreeSpins += segment.FreeSpins;
        } else {
            risen.winSum = Shared::SegmentCoins(segment.Coins, out.Bet, definition.BaseBet);
        }
    }
    return risen;
}

void MachineRules_DareVazezOvu::AfterSpin(const MachineDefinition& definition, SeriesState&, SpinRandom& random,
                                          ChipJackpots& pools, SpinOutcome& out) const {
    const auto& cells = out.Window.Cells;
    const auto chips = std::count_if(cells.begin(), cells.end(), [](std::int32_t id) {
        return id >= Shared::FirstChip && id <= Shared::LastChip;
    });
    // The count is finished before any chip rises, so a window below the minimum draws no segment
    // and pays no pool.
    if (chips < Shared::MinChips) return;
    for (std::int32_t index = 0; index < static_cast<std::int32_t>(cells.size()); ++index) {
        const std::int32_t id = cells[static_cast<std::size_t>(index)];
        if (id < Shared::FirstChip || id > Shared::LastChip) continue;
        // Chips rise in cell order, which fixes the order of the wheel draws and pool payments.
        // Rise has already listed the jackpots, and their coins are in winSum, so they must not be
        // added to the win again.
        const ProtoMessage::RisingChip risen = Rise(definition, index, random, pools, out);
        out.Win += risen.winSum;
        out.RisingChips.push_back(risen);
    }
}

int MachineRules_DareVazezOvu::JackpotTiers() const { return Shared::Tiers; }

std::string MachineRules_DareVazezOvu::JackpotCommand() const { return Shared::PoolCommand; }

void MachineRules_DareVazezOvu::WriteRoom(const SeriesState&, ProtoMessage::JoinRoomResp& reply) const {
    // The normal set and, when the definition has one, the free-spin set, repeated for every bet type.
    if (reply.strip_info.empty()) return;
    // Both sets are copied out before the list is cleared. With five bet types the list ends with
    // ten entries, and running this on its own result gives the same ten.
    const auto normal = reply.strip_info.front();
    const auto free = reply.strip_info.size() > 1 ? reply.strip_info[1] : normal;
    reply.strip_info.clear();
    for (int type = 0; type < BetTypes; ++type) {
        reply.strip_info.push_back(normal);
        reply.strip_info.push_back(free);
    }
}

}  // namespace slotmaths
