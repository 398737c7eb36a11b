/*
 * Moves the bet bar to a special bet and back by dispatching "BetSet" payloads. Apply sends the
 * special bet, TakeSpecial writes such a bet into the machine and the payload, and Restore sends a
 * plain step of the room's list. StepOf turns a bet amount into the index Restore takes.
 */
#include "machines/kit/series/SuperFreeSpinBet.h"

#include <memory>
#include <string>

#include "app/bus/Dispatcher.h"
#include "platform/engine/objects/ScreenListener.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/data/BetData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotMachineController.h"

namespace {

// A missing room or bet list counts as 0 steps, so callers can loop or check a range without
// testing for null first.
std::size_t Steps(const ProtoMessage::JoinRoomResp* room) {
    return room && room->bet_config ? room->bet_config->bet_option.size() : 0;
}

}  // namespace

bool SuperFreeSpinBet::TakeSpecial(SlotMachineController& machine, BetEventData& bet) {
    if (bet.BetSpecial < 1) return false;
    machine.Bet = bet.BetSpecial;
    bet.Bet = bet.BetSpecial;
    const std::int64_t base = machine.Grid().CurSlotData && machine.Grid().CurSlotData->BetData
                                  ? machine.Grid().CurSlotData->BetData->BaseBet
                                  : 0;
    // A special bet of 1000 over a base bet of 50 gives 20; the test for a base above 0 also keeps
    // the division from dividing by zero.
    machine.BetMultiplier = base > 0 ? bet.BetSpecial / base : 0;
    if (machine.BetMultiplierTex)
        machine.BetMultiplierTex->text = machine.BetMultiplierString + std::to_string(machine.BetMultiplier);
    return true;
}

void SuperFreeSpinBet::Apply(const SlotMachineController& machine, std::int32_t averageBet) {
    if (averageBet < 1) return;
    auto bet = std::make_shared<BetEventData>();
    if (machine.BetRecord()) {
        bet->BetIndex = machine.BetRecord()->BetIndex;
        bet->Line = machine.BetRecord()->Line;
    }
    bet->BetSpecial = averageBet;
    Dispatcher::Dispatch(SlotEvents::BetSet, bet);
    engine::ScreenListener::Get().Shown(Shown, "played at the average bet of " + std::to_string(averageBet));
}

void SuperFreeSpinBet::Restore(const SlotMachineController& machine, std::int32_t index) {
    const auto& room = machine.Session().Room();
    auto bet = std::make_shared<BetEventData>();
    // The sign is tested before the cast, since -1 as an unsigned size would be huge. The -1 that
    // StepOf gives for an unknown bet therefore ends at step 0.
    bet->BetIndex = index >= 0 && static_cast<std::size_t>(index) < Steps(room.get()) ? index : 0;
    bet->Line = room ? room->line : 0;
    Dispatcher::Dispatch(SlotEvents::BetSet, bet);
    engine::ScreenListener::Get().Shown(Shown, "the bet returns to step " + std::to_string(bet->BetIndex + 1));
}

std::int32_t SuperFreeSpinBet::StepOf(const SlotMachineController& machine, std::int64_t bet) {
    const auto& room = machine.Session().Room();
    std::int32_t found = -1;
    for (std::size_t i = 0; i < Steps(room.get()); ++i) {
        const auto& option = room->bet_config->bet_option[i];
        // The search goes on after a match, so bets of 100, 200, 200 give index 2 for 200.
        if (option && option->bet == bet) found = static_cast<std::int32_t>(i);
    }
    return found;
}
