#include "machines/hold/SlotMachineController_Vivuve.h"

#include <utility>

#include "machines/kit/HoldCollection.h"
#include "net/ClientGameSlot.h"
#include "net/MachineFeatureReplies.h"
#include "net/NetEvents.h"
#include "slots/engine/SymbolController.h"
#include "slots/engine/SymbolsData.h"

namespace {
constexpr std::int32_t kFirstChip = 13;
constexpr std::int32_t kLastChip = 28;
// The first chip of each colour after the first.
constexpr std::int32_t kSecondColour = 18;
constexpr std::int32_t kThirdColour = 23;
}  // namespace

HoldChipTable::Layout SlotMachineController_Vivuve::ChipBand() {
    HoldChipTable::Layout layout;
    layout.FirstChip = kFirstChip;
    layout.LastChip = kLastChip;
    layout.JackpotChips = {26, 27, 28};
    return layout;
}

std::int32_t SlotMachineController_Vivuve::ChipColour(std::int32_t id) {
    if (id < kFirstChip || id > kLastChip) return -1;
    return id < kSecondColour ? 0 : id < kThirdColour ? 1 : 2;
}

std::string SlotMachineController_Vivuve::ChipSpriteNameGet(std::int32_t id) {
    const std::int32_t colour = ChipColour(id);
    return colour < 0 ? std::to_string(ChipGiftSymbolId) : "12_" + std::to_string(colour);
}

std::string SlotMachineController_Vivuve::ChipEffectNameGet(std::int32_t id) {
    const std::int32_t colour = ChipColour(id);
    return "Effect12_" + std::to_string(colour < 0 ? 0 : colour);
}

MachineRegistry::Parts SlotMachineController_Vivuve::RegistryParts() {
    MachineRegistry::Parts parts;
    parts.Capture = CollectionJackpots();
    // The machine shows its pools' coins by itself.
    parts.CoinCauses.push_back({"vivuveJackpot", MachineFeatureReplies::Nothing()});
    return parts;
}

SlotMachineController_Vivuve::SlotMachineController_Vivuve()
    : HoldAndSpinMachine({.Machine = "Vivuve",
                          .Chips = ChipBand(),
                          .GiftChip = ChipGiftSymbolId,
                          .PoolsEvent = NetEvents::VivuveGetJackpot,
                          .AskPools =
                              [] {
                                  if (ClientGameSlot::Instance) ClientGameSlot::Instance->Vivuve_Jackpot();
                              },
                          .CollectsFullGridAtOnce = true,
                          .CollectEffect = {},
                          .CollectEffectAnimation = "animation1"}) {
    Steps.ChipFace = [](const SymbolController& cell) {
        return ChipSpriteNameGet(cell.CurSymbolData ? cell.CurSymbolData->Id : ChipGiftSymbolId);
    };
    Steps.CollectEffect = [](std::int32_t chipId) { return ChipEffectNameGet(chipId); };
    // A jackpot chip claims the result the server listed for its own cell, not the first of its tier.
    Steps.CollectionPlan = [this](const std::vector<HoldCollection::Cell>& cells, std::int64_t bet,
                                  HoldCollection::Results& results) {
        return HoldCollection::Plan(RedidiChipSymbolStatistics_N, HoldCollection::Order(cells), bet, results,
                                    HoldCollection::KeyedCells{Reels, Rows});
    };
}

LUMORA_MACHINE_ENTRY(Vivuve) {
    MachineRegistry::Add<SlotMachineController_Vivuve>(44, SlotMachineController_Vivuve::ClassName,
                                                       SlotMachineController_Vivuve::RegistryParts());
}
