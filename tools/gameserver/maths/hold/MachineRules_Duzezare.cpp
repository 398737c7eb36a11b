#include "tools/gameserver/maths/hold/MachineRules_Duzezare.h"

#include "slotdef/hold/Rules_Duzezare.h"
#include "tools/gameserver/maths/features/HoldAndSpinWheels.h"

namespace slotmaths {

using Shared = slotdef::Rules_Duzezare;

HoldAndSpin::Settings HoldAndSpin_Duzezare::Settings() {
    HoldAndSpin::Settings s;
    s.ChipSymbol = Shared::ChipBlank;
    // On a board the mini and minor chips pay their pools; the major and grand chips their table multiplier.
    for (int tier = 0; tier < Shared::BoardPoolTiers; ++tier)
        s.JackpotChips.emplace_back(Shared::JackpotChips[static_cast<std::size_t>(tier)], tier);
    s.TriggerChips = Shared::TriggerChips;
    s.ReSpins = Shared::ReSpins;
    s.ListedType = Shared::TypeOfTier;
    return s;
}

HoldAndSpinRules::Parameters HoldAndSpin_Duzezare::Parameters() {
    auto p = HoldAndSpinRules::Parameters::Of(Shared::Code, Shared::Cells, Shared::FirstChip, Shared::LastChip,
                                              Settings(), Shared::Tiers, Shared::PoolCommand);
    // Its client takes the pools' multiples from the bet steps.
    p.ListsPoolRecord = false;
    p.OpensOnStripChips = true;
    // The free spins' total opens with the triggering spin's win, as the client shows it.
    p.TotalOpensWithTrigger = true;
    HoldAndSpinWheels::Settings wheels;
    wheels.Code = Shared::Code;
    wheels.Cells = Shared::Cells;
    wheels.Command = Shared::WheelCommand;
    wheels.UnknownChip = Shared::UnknownChip;
    for (const auto& s : Shared::Reveals) wheels.Reveals.push_back({s.Chip, s.Weight});
    for (const auto& s : Shared::Multipliers) wheels.Multipliers.push_back({s.Chip, s.Weight});
    // The all-chips wheel pays the pool of any jackpot chip it lands on.
    for (int tier = 0; tier < Shared::Tiers; ++tier)
        wheels.Jackpots.emplace_back(Shared::JackpotChips[static_cast<std::size_t>(tier)], tier);
    p.Wheels = std::move(wheels);
    return p;
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Duzezare() {
    return {.Code = Shared::Code,
            .Rules = MadeHoldAndSpin<HoldAndSpin_Duzezare>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools = PoolCommand::Of(slotdef::Rules_Duzezare::JackpotPools,
                                     PoolReplies::Plain<ProtoMessage::DuzEzareJackpot>),
            // The picture's all-line badge (params[7] "2" or "3"): the multiplier of the chip the all-chips wheel
            // drew with the spin that filled the board.
            .SeriesBroadcast = [](const MachineEntry::SeriesSpin& spin, ProtoMessage::BroadcastMessage& message) {
                SeriesState after = spin.After;
                const auto wheel = HoldAndSpinWheels::Take(after);
                const auto* rules = dynamic_cast<const HoldAndSpinRules*>(spin.Rules);
                if (wheel.Of != HoldAndSpinWheels::Kind::AllChips || rules == nullptr) return;
                const auto* chip = rules->HoldFeature().Chips().Of(wheel.Chip);
                if (chip != nullptr && (chip->Multiplier == 2 || chip->Multiplier == 3))
                    MachineEntry::SetParam(message, 7, std::to_string(chip->Multiplier));
            }};
}
}  // namespace slotmaths
