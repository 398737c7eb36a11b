#include "machines/hold/SlotMachineController_Duzezare.h"

#include <utility>

#include "app/payloads/FeatureGameEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "net/ClientGameSlot.h"
#include "net/MachineFeatureReplies.h"
#include "net/NetEvents.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/Rules_Duzezare.h"

namespace {
using Shared = slotdef::Rules_Duzezare;
}  // namespace

HoldChipTable::Layout SlotMachineController_Duzezare::ChipBand() {
    HoldChipTable::Layout layout;
    layout.FirstChip = Shared::FirstChip;
    layout.LastChip = Shared::LastChip;
    layout.JackpotChips = {Shared::JackpotChips.begin(), Shared::JackpotChips.end()};
    return layout;
}

MachineRegistry::Parts SlotMachineController_Duzezare::RegistryParts() {
    using Replies = MachineFeatureReplies;
    MachineRegistry::Parts parts;
    parts.Capture = CollectionJackpots();
    parts.Replies.push_back(
        {"duzEzareFeature",
         Replies::Decoded<ProtoMessage::DuzEzareFeatureResp>(
             GetFeatureEvent, [](const std::shared_ptr<ProtoMessage::DuzEzareFeatureResp>& reply) {
                 auto data = std::make_shared<FeatureGameEventData>();
                 data->Amount1 = reply->index;
                 data->Amount2 = reply->big_win;
                 data->JackpotResult = Replies::ListOf(reply->jackpot_result);
                 return data;
             })});
    // A pool's prize is filed for the jackpot pop-up; the feature's coin change waits for its collection.
    parts.CoinCauses.push_back({Shared::PoolCommand, Replies::Prize(false)});
    parts.CoinCauses.push_back({"duzEzareFeature", Replies::Parked(DuzezareFeature, false)});
    return parts;
}

SlotMachineController_Duzezare::SlotMachineController_Duzezare()
    : HoldAndSpinMachine({.Machine = "Duzezare",
                          .Chips = ChipBand(),
                          .GiftChip = Shared::ChipBlank,
                          .PoolsEvent = NetEvents::DuzezareGetJackPot,
                          .AskPools =
                              [] {
                                  if (ClientGameSlot::Instance) ClientGameSlot::Instance->Duzezare_Jackpot();
                              },
                          .CollectsFullGridAtOnce = true,
                          .CollectEffect = {},
                          .CollectEffectAnimation = "animation2",
                          .JackpotTypeOfTier = Shared::TypeOfTier,
                          .PoolsAtFirstBetStep = true,
                          .Rows = Shared::Rows}) {}

LUMORA_MACHINE_ENTRY(Duzezare) {
    MachineRegistry::Add<SlotMachineController_Duzezare>(Shared::Code, SlotMachineController_Duzezare::ClassName,
                                                         SlotMachineController_Duzezare::RegistryParts());
}
