/*
 * Draws a window whose chips pay along a run of reels, and pays them on top of the spin's other
 * wins. ResolveWindow settles the window: linked reels in free spins, then a replacement strip on
 * one reel when the run takes effect, then the chips. AfterSpin works the run out again from the
 * finished window and adds each collected chip to the win, jackpot chips from the pools and the
 * others by their multiplier. The chip table read at construction serves the drawing, the paying
 * and the mean pay alike.
 */
#include "tools/gameserver/maths/hold/MachineRules_Davizivu.h"

#include "slotdef/ChipJackpotTypes.h"
#include "slotdef/hold/Rules_Davizivu.h"
#include "tools/gameserver/maths/features/HoldAndSpin.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

namespace {
using Rules = slotdef::Rules_Davizivu;

PlayParts OwnParts() {
    PlayParts parts = PlayParts::Placing(PlayParts::Ids(Rules::FirstChip, Rules::LastChip));
    // The free spins' total opens with the triggering spin's win, as the client shows it.
    parts.TotalOpensWithTrigger = true;
    return parts;
}
}  // namespace

MachineRules_Davizivu::MachineRules_Davizivu(std::string_view definitionText)
    : MachineRules(OwnParts()),
      chips_(HoldAndSpin::ReadChips(definitionText, Rules::FirstChip, Rules::LastChip, HoldAndSpin::Weights::First,
                                    Rules::Code)) {}

void MachineRules_Davizivu::ResolveWindow(const MachineDefinition& definition, Grid& window, bool inFree,
                                          SpinRandom& random) const {
    if (window.Reels != Rules::Reels || window.Rows != Rules::Rows) return;
    const auto linked = Rules::FreeSpinReels();
    // Linked before RunOf looks, so that the run is judged on the columns a free spin shows, not
    // on the ones drawn.
    if (inFree) linked.Link(window, &window.Stops);
    const auto run = Rules::RunOf([&](int reel, int row) { return window.At(reel, row); });
    const auto& breakStrip = definition.Reels[Rules::RunFrom].ExtraStrip;
    if (run.Effective && !breakStrip.empty()) {
        const auto length = static_cast<std::uint32_t>(breakStrip.size());
        const auto stop = random.Below(length);
        // The reel's stop is replaced along with its cells, so the stops keep matching the symbols
        // shown.
        window.Stops[Rules::RunFrom] = static_cast<std::int32_t>(stop);
        // The strip wraps around: with a length of 40 and a stop of 39, row 0 shows entry 39 and
        // row 1 entry 0.
        for (int row = 0; row < Rules::Rows; ++row)
            window.At(Rules::RunFrom, row) = breakStrip[(stop + static_cast<std::uint32_t>(row)) % length];
    }
    HoldAndSpin::DrawChips(chips_, HoldAndSpin::Weights::First, Rules::ChipBlank, window, random);
    // The linked reels show one column, chips included.
    if (inFree) linked.Link(window, &window.Stops);
}

void MachineRules_Davizivu::AfterSpin(const MachineDefinition&, SeriesState&, ChipJackpots& pools,
                                      SpinOutcome& out) const {
    const Grid& window = out.Window;
    if (window.Reels != Rules::Reels || window.Rows != Rules::Rows) return;
    const auto run = Rules::RunOf([&](int reel, int row) { return window.At(reel, row); });
    // What a chip pays at the spin's bet, or of it its pool alone.
    const auto pay = [&](const slotdef::ChipTable::Chip& chip, bool pooled) -> std::int64_t {
        if (const int tier = Rules::TierOf(chip.Id); tier >= 0) return pools.Pay(tier, out.Bet);
        // With pooled set, a chip without a tier counts 0, which lets the mean below be split into
        // the whole pay and the pools' part of it.
        return pooled ? 0 : slotdef::ChipTable::Coins(chip.MultiplierD, out.Bet);
    };
    int paidChips = 0;
    std::int64_t drawn = 0, drawnPooled = 0;
    // Stops at the first reel the run does not collect; there is no other bound, so Collects must
    // be false past the last reel.
    for (int reel = 0; run.Collects(reel); ++reel) {
        for (int row = 0; row < Rules::Rows; ++row) {
            const auto* chip = chips_.Of(window.At(reel, row));
            if (chip == nullptr) continue;
            const std::int64_t coins = pay(*chip, false);
            if (const int tier = Rules::TierOf(chip->Id); tier >= 0) {
                ProtoMessage::JackpotResult& paid = out.Jackpots.emplace_back();
                paid.type = slotdef::ChipJackpotTypes::TypeOfTier(tier);
                paid.value = coins;
                // Cells are numbered row by row: on 5 reels, reel 2 of row 1 is cell 7.
                paid.index = reel + window.Reels * row;
                drawnPooled += coins;
            }
            out.Win += coins;
            drawn += coins;
            ++paidChips;
        }
    }
    // Every chip is drawn from the one table and its id changes nothing but its pay (the run hangs on which
    // reels show chips): pools that expect their draws' means hear each paid chip at its mean over the draw.
    if (paidChips > 0 && pools.ExpectsChips()) {
        const double coins = chips_.Mean([&](const auto& chip) { return pay(chip, false); }, HoldAndSpin::Weights::First);
        const double pooled = chips_.Mean([&](const auto& chip) { return pay(chip, true); }, HoldAndSpin::Weights::First);
        // Hands over the mean less what was drawn: 3 chips with a mean of 100 that paid 250 give
        // 50, and the pools' part is compared in the same way.
        pools.Reckon(paidChips * coins - static_cast<double>(drawn), paidChips * pooled - static_cast<double>(drawnPooled));
    }
}

std::int32_t MachineRules_Davizivu::PoolOfJackpot(const ProtoMessage::JackpotResult& listed) const {
    return slotdef::ChipJackpotTypes::TierOfType(listed.type);
}

int MachineRules_Davizivu::JackpotTiers() const { return Rules::Tiers; }

std::string MachineRules_Davizivu::JackpotCommand() const { return Rules::PoolCommand; }

void MachineRules_Davizivu::WriteRoom(const SeriesState&, ProtoMessage::JoinRoomResp& reply) const {
    HoldAndSpin::WritePools(reply);
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Davizivu() {
    return {.Code = slotdef::Rules_Davizivu::Code,
            .Rules = Made<MachineRules_Davizivu>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools = PoolCommand::Of(slotdef::Rules_Davizivu::JackpotPools, PoolReplies::Machine)};
}
}  // namespace slotmaths
