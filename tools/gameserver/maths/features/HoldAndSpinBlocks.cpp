/*
 * Turns a window's chip cells into blocks and pays each by one weighted draw. The constructor sums
 * the weights once and Collect draws against that sum, so both must skip the same entries. The
 * blocks' coins gather in a local total that reaches the outcome and the series together, after
 * the last block.
 */
#include "tools/gameserver/maths/features/HoldAndSpinBlocks.h"

#include <array>
#include <utility>

#include "platform/engine/core/Log.h"
#include "slotdef/hold/Rules_Zeduza.h"

namespace slotmaths {

using Zeduza = slotdef::Rules_Zeduza;

HoldAndSpinBlocks::HoldAndSpinBlocks(Settings settings) : settings_(std::move(settings)) {
    for (const auto& draw : settings_.Draws) {
        if (draw.Weight > 0) sum_ += draw.Weight;
    }
}

void HoldAndSpinBlocks::Collect(std::int64_t bet, SpinRandom& random, ChipJackpots& pools, SeriesState& state,
                                SpinOutcome& out) const {
    const Grid& window = out.Window;
    // A positive sum also means Draws is not empty, which the call to back() below relies on.
    if (window.Reels != Zeduza::Reels || window.Rows != Zeduza::Rows || sum_ <= 0) {
        engine::Debug::LogError("Chip blocks: a window of " + std::to_string(window.Reels) + " x " +
                                std::to_string(window.Rows) + " or a draw table without weights pays no block");
        return;
    }
    std::array<bool, Zeduza::Cells> held{};
    for (std::size_t c = 0; c < held.size(); ++c) held[c] = window.Cells[c] == settings_.Chip;
    std::int64_t paid = 0;
    for (const auto& block : Zeduza::CollectionOrder(Zeduza::Partition(held))) {
        // With weights 5, 3 and 2, a draw of 6 passes the first entry, leaves 1 and stops at the
        // second.
        std::uint32_t r = random.Below(static_cast<std::uint32_t>(sum_));
        const Draw* drawn = &settings_.Draws.back();
        for (const auto& draw : settings_.Draws) {
            if (draw.Weight <= 0) continue;
            if (r < static_cast<std::uint32_t>(draw.Weight)) {
                drawn = &draw;
                break;
            }
            r -= static_cast<std::uint32_t>(draw.Weight);
        }
        auto multiplier = Zeduza::ReadMultiplier(drawn->Text);
        // A drawn 2 on a block of 4 chips becomes 8, the figure both listed and paid: 800 coins at
        // bet 100.
        if (!multiplier.IsJackpot()) multiplier.Times *= block.Shape().CellCount();
        ProtoMessage::ZeduzaMultiplier& listed = out.CellTexts.emplace_back();
        listed.index = block.AnchorIndex();
        listed.multiplier = Zeduza::MultiplierText(multiplier);
        if (multiplier.IsJackpot()) {
            ProtoMessage::JackpotResult& pool = out.Jackpots.emplace_back();
            pool.type = settings_.ListedType ? settings_.ListedType(multiplier.Tier) : multiplier.Tier;
            // The pool is paid by its own tier; ListedType changes only the type the reply shows.
            pool.value = pools.Pay(multiplier.Tier, bet);
            pool.index = block.AnchorIndex();
            paid += pool.value;
        } else {
            paid += bet * multiplier.Times;
        }
    }
    out.Win += paid;
    state.AddReSpinWin(paid);
}

}  // namespace slotmaths
