#include "tools/gameserver/maths/hold/MachineRules_Zeduza.h"

#include <array>
#include <string>

#include "slotdef/ChipJackpotTypes.h"

namespace slotmaths {

HoldAndSpin::Settings HoldAndSpin_Zeduza::Settings() {
    HoldAndSpin::Settings s;
    s.ChipSymbol = slotdef::Rules_Zeduza::Chip;
    s.TriggerChips = slotdef::Rules_Zeduza::TriggerChips;
    s.ReSpins = slotdef::Rules_Zeduza::ReSpins;
    // The replies list the grand as type 0 and the mini as 3.
    s.ListedType = slotdef::ChipJackpotTypes::TypeOfTier;
    return s;
}

HoldAndSpinBlocks::Settings HoldAndSpin_Zeduza::Blocks() {
    HoldAndSpinBlocks::Settings s;
    s.Chip = slotdef::Rules_Zeduza::Chip;
    // Bets per chip of the block, or a pool.
    s.Draws = {{"1", 200},  {"2", 250},   {"3", 200},   {"5", 150},  {"8", 80},   {"10", 60},
               {"20", 25},  {"MINI", 60}, {"MINOR", 20}, {"MAJOR", 6}, {"GRAND", 1}};
    s.ListedType = slotdef::ChipJackpotTypes::TypeOfTier;
    return s;
}

HoldAndSpinRules::Parameters HoldAndSpin_Zeduza::Parameters() {
    auto p = HoldAndSpinRules::Parameters::Of(Code, Cells, FirstChip, LastChip, Settings(), Tiers, PoolCommand);
    p.Blocks = Blocks();
    return p;
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"
#include "protocol/ProtoMessages.h"

namespace slotmaths {
MachineEntry MachineEntry_Zeduza() {
    return {
        .Code = HoldAndSpin_Zeduza::Code,
        .Rules = MadeHoldAndSpin<HoldAndSpin_Zeduza>,
        .Band = {.Spins = 4 * RtpBand::Spread},
        .Pools = PoolCommand::Of(slotdef::Rules_Zeduza::JackpotPools, PoolReplies::Plain<ProtoMessage::ZeduzaJackpot>),
        // A broadcast of a win lists each block of the window's chips as "<width>-<height>-<value>", in the
        // partition's order, valued at its anchor as the reply values it ("1" where it names none).
        .Broadcast = [](const ProtoMessage::SpinResp& reply, std::int32_t, ProtoMessage::BroadcastMessage& message) {
            using Rules = slotdef::Rules_Zeduza;
            if (reply.zeduza_multiplier.empty() || reply.element.size() != static_cast<std::size_t>(Rules::Cells))
                return;
            std::array<bool, Rules::Cells> held{};
            for (std::size_t at = 0; at < held.size(); ++at) held[at] = reply.element[at] == Rules::Chip;
            for (const auto& block : Rules::Partition(held)) {
                std::string value = "1";
                for (const auto& listed : reply.zeduza_multiplier) {
                    if (listed == nullptr || listed->index != block.AnchorIndex()) continue;
                    value = listed->multiplier;
                    break;
                }
                const auto kind = block.Shape();
                message.zeduza_multiplier.push_back(std::to_string(kind.Width) + "-" + std::to_string(kind.Height) +
                                                    "-" + value);
            }
        }};
}
}  // namespace slotmaths
