#include "machines/pick/SlotMachineController_DeraVozud.h"

#include "app/payloads/BetEventData.h"
#include "machines/kit/JackpotPickScene.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"

MachineRegistry::Parts SlotMachineController_DeraVozud::RegistryParts() {
    return PickRegistryParts(PickCommand, SelectReplyEvent);
}

SlotMachineController_DeraVozud::SlotMachineController_DeraVozud()
    : JackpotPickMachine({.Machine = "DeraVozud",
                          .PickName = PickName,
                          .WonName = WonName,
                          .Items = PickItems,
                          .SelectStartEvent = SelectStartEvent,
                          .SelectReplyEvent = SelectReplyEvent,
                          .PoolsEvent = PoolsEvent,
                          .AskPools =
                              [] {
                                  if (ClientGameSlot::Instance) ClientGameSlot::Instance->DeraVozud_Jackpot();
                              },
                          .SendPick =
                              [](std::int32_t index) {
                                  if (ClientGameSlot::Instance) ClientGameSlot::Instance->DeraVozud_JackpotSelect(index);
                              },
                          .WaitForResumedFreeSpins = true,
                          .AwardSeconds = AwardSeconds}) {}

SlotMachineController::EventResult SlotMachineController_DeraVozud::OnBet(EventArg data) {
    JackpotPickMachine::OnBet(data);
    if (BetEventDataN) JackpotPools.OnBetStep(BetEventDataN->BetIndex, Bet);
    return nullptr;
}

void SlotMachineController_DeraVozud::SlotMachineIntial() {
    PoolsSceneIntial();
    // Every tier's multiple is the chosen bet over the first option's bet; below the first option it stays 1.
    JackpotPools.JackpotInfo = TierPoolTicker::FirstOptionMultiples(ClientBase::JoinRoomResp_N.get(), "DeraVozud");
    JackpotPickMachine::SlotMachineIntial();
    PickIntial();
}

LUMORA_MACHINE_ENTRY(DeraVozud) {
    MachineRegistry::Add<SlotMachineController_DeraVozud>(55, SlotMachineController_DeraVozud::ClassName,
                                                          SlotMachineController_DeraVozud::RegistryParts());
    JackpotPickScene::DeclareTemplateClasses();
}
