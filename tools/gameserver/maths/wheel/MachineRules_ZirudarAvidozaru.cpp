/*
 * Settles what follows an evaluated spin: free spins from wilds, the bowl that fills across spins,
 * and the wheels that multiply the win. AfterSpin takes one of two paths. A full bowl empties and
 * draws a jackpot tier and a multiplier; otherwise a spin with way wins has a chance at a
 * multiplier wheel alone. Both paths rewrite the spin's win from the amounts evaluated before.
 */
#include "tools/gameserver/maths/wheel/MachineRules_ZirudarAvidozaru.h"

#include <algorithm>

#include "slotdef/wheel/Rules_ZirudarAvidozaru.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

using Rules = slotdef::Rules_ZirudarAvidozaru;

namespace {

// Each segment is equally likely, so a value filling two segments comes up twice as often as one
// filling a single segment.
std::int32_t Segment(const std::array<std::int32_t, Rules::Segments>& wheel, SpinRandom& random) {
    return wheel[random.Below(static_cast<std::uint32_t>(Rules::Segments))];
}

// Draws a tier in proportion to its weight by walking down the list. With weights 5, 3, 2 a draw
// of 6 passes the first tier, leaves 1, and stops at tier 1.
std::int32_t DrawTier(SpinRandom& random) {
    std::uint32_t total = 0;
    for (const auto w : Rules::TierWeights) total += w;
    std::uint32_t r = random.Below(total);
    for (std::size_t tier = 0; tier < Rules::TierWeights.size(); ++tier) {
        if (r < Rules::TierWeights[tier]) return static_cast<std::int32_t>(tier);
        r -= Rules::TierWeights[tier];
    }
    return Rules::Tiers - 1;
}

}  // namespace

std::int32_t MachineRules_ZirudarAvidozaru::BowlOf(const SeriesState& state) {
    if (state.Extension.empty()) return 0;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(state.Extension[0], 0, Rules::OpenAt));
}

void MachineRules_ZirudarAvidozaru::AfterSpin(const MachineDefinition&, SeriesState& state, SpinRandom& random,
                                              ChipJackpots& pools, SpinOutcome& out) const {
    const Grid& window = out.Window;
    if (window.Reels != Rules::Reels || window.Rows != Rules::Rows) return;
    const auto at = [&](int reel, int row) { return window.At(reel, row); };
    const bool inFree = out.Played == SpinOutcome::Kind::Free;

    // Set before the wheels, so that the early returns below keep the free spins won.
    out.Pays.FreeSpins = Rules::FreeSpinsFor(Rules::AllWilds(at));

    const std::int32_t bowl = BowlOf(state) + Rules::BowlWilds(at);
    // Wilds beyond the opening count are not carried over: two short of it with three landing
    // opens the bowl and leaves 0.
    const bool opens = bowl >= Rules::OpenAt;
    if (state.Extension.empty()) state.Extension.assign(1, 0);
    state.Extension[0] = opens ? 0 : bowl;

    // The wheels multiply the way wins; a scatter pay stays as it is.
    const std::int64_t ways = out.Win - out.ScatterWin;
    // A multiplier of 0 leaves the way wins as they are instead of wiping them out. With 200 from
    // ways and 50 from scatters, 3 gives 650 and 0 gives 250.
    const auto multiplied = [&](std::int32_t m) { return (m > 0 ? ways * m : ways) + out.ScatterWin; };
    const auto& multipliers = inFree ? Rules::FreeSpinBets : Rules::NormalBets;
    std::int32_t multiplier = 0;
    if (opens) {
        const std::int32_t tier = DrawTier(random);
        multiplier = Segment(multipliers, random);
        out.WheelStops = {tier, multiplier};
        out.ShownMode = inFree ? Rules::BowlFree : Rules::BowlBase;
        ProtoMessage::JackpotResult& paid = out.Jackpots.emplace_back();
        paid.type = tier;
        paid.value = pools.Pay(Rules::PoolOfTier(tier), state.Bet);
        pools.ReckonDrawn(
            Rules::TierWeights, 0,
            [&](std::size_t t) { return pools.Pay(Rules::PoolOfTier(static_cast<std::int32_t>(t)), state.Bet); },
            paid.value);
        paid.index = 0;
        // The pool is added after multiplying, so the wheel does not raise it. The return keeps a
        // bowl spin from also drawing the chance wheel.
        out.Win = multiplied(multiplier) + paid.value;
        return;
    }
    // Checked before the draw, so a spin without way wins takes no random number here.
    if (ways <= 0) return;
    // The chance is in thousandths: at 150, draws 0 to 149 would turn the wheel.
    if (random.Below(1000) >= (inFree ? Rules::FreeWheelChance : Rules::WheelChance)) return;
    multiplier = Segment(multipliers, random);
    out.WheelStops = {multiplier};
    out.ShownMode = inFree ? Rules::FreeWheel : Rules::BaseWheel;
    out.Win = multiplied(multiplier);
}

int MachineRules_ZirudarAvidozaru::JackpotTiers() const { return Rules::Tiers; }

std::string MachineRules_ZirudarAvidozaru::JackpotCommand() const { return Rules::PoolCommand; }

// Uses the same tier mapping as the payment in AfterSpin, which lists the tier as the result's
// type.
std::int32_t MachineRules_ZirudarAvidozaru::PoolOfJackpot(const ProtoMessage::JackpotResult& listed) const {
    return Rules::PoolOfTier(listed.type);
}

JackpotPayout MachineRules_ZirudarAvidozaru::PaysJackpots() const {
    return {.Sent = JackpotPayout::Update::BeforeReply, .Cause = Rules::JackpotCause};
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_ZirudarAvidozaru() {
    return {.Code = slotdef::Rules_ZirudarAvidozaru::Code,
            .Rules = Made<MachineRules_ZirudarAvidozaru>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools = PoolCommand::Of(slotdef::Rules_ZirudarAvidozaru::JackpotPools, PoolReplies::Machine)};
}
}  // namespace slotmaths
