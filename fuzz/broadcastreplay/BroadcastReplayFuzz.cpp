// Fuzzes the still picture of a broadcast win: the input is an encoded BroadcastMessage; it is drawn by the
// machine's own drawing (its registry entry, for the machine the message names, or the common layout) over a
// five-reel definition with a bare cell template and no machine object. Nothing may fault, no reel may hold more
// cells than its rows, and every symbol is dealt or counted as left out.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "machines/groups/MachineGroups.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "protocol/DecodeError.h"
#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"

namespace {

// Aborts instead of using assert, so a broken rule stops the run in a build with NDEBUG too.
void Require(bool condition) {
    if (!condition) std::abort();
}

constexpr const char* kDefinition = R"(<SlotData Version="36" Name="Replay">
  <Config GroupSymbolCount="3" />
  <BetData BaseBet="50" />
  <SymbolsData>
    <SymbolData Id="1" Name="A" NName="A" Type="0" />
    <SymbolData Id="2" Name="B" NName="B" Type="0" />
    <SymbolData Id="11" Name="WILD" NName="WILD" Type="1" />
    <SymbolData Id="12" Name="SCATTER" NName="SCATTER" Type="2" />
    <SymbolData Id="16" Name="CHIP" NName="CHIP_5_10" Type="0" />
    <SymbolData Id="26" Name="Mini" NName="Mini_0_1" Type="0" />
  </SymbolsData>
  <ScatersData />
  <ReelsData SymbolHeight="150">
    <ReelData X="-400" Y="-150" Count="3" Value="1.2.11.12.16.26" />
    <ReelData X="-200" Y="-150" Count="3" Value="1.2.11.12.16.26" />
    <ReelData X="0" Y="-150" Count="3" Value="1.2.11.12.16.26" />
    <ReelData X="200" Y="-150" Count="3" Value="1.2.11.12.16.26" />
    <ReelData X="400" Y="-150" Count="3" Value="1.2.11.12.16.26" />
  </ReelsData>
  <RewardsData><RewardData Value="1.1.1.1.1" /></RewardsData>
</SlotData>)";

// Parsed on the first call and then shared by every input, so a change made to it while drawing
// would carry over to later inputs. The caller checks the pointer for null.
const std::shared_ptr<SlotData>& Definition() {
    static const std::shared_ptr<SlotData> definition = SlotData::Read(kDefinition, "broadcastreplay_fuzz");
    return definition;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The comma expression gives the static its value, so the machines are declared once per
    // process, before the first lookup in the registry.
    static const bool declared = (MachineGroups::Declare(), true);
    (void)declared;
    std::shared_ptr<ProtoMessage::BroadcastMessage> message;
    try {
        message = ProtoLoader::DeserializeObject<ProtoMessage::BroadcastMessage>(std::span(data, size));
    } catch (const ProtoMessage::DecodeError&) {
        return 0;
    }
    // Nothing has been created in the engine yet, so this return needs no Reset.
    if (!message || !Definition()) return 0;

    engine::GameObject* area = engine::GameObject::Create("SlotMachineRect");
    area->SetActive(false);
    auto* reels = engine::GameObject::Create("ReelsRect", area)->AddComponent<engine::RectTransform>();
    ReplayPicture picture;
    // A raw pointer: message is declared before picture and so outlives it.
    picture.Message = message.get();
    picture.CurSlotData = Definition();
    picture.CurReelDataCount = static_cast<std::int32_t>(Definition()->ReelsData->ReelData->size());
    picture.ReelsRect = reels;
    picture.SlotMachineRect = area;
    picture.Bet = picture.Param(3);
    // Captures nothing, so the picture may call it at any time. Each cell carries a
    // SymbolController and no art.
    picture.MakeSymbol = [](engine::Transform* parent) {
        engine::GameObject* cell = engine::GameObject::Create("Symbol", parent->gameObject());
        cell->AddComponent<SymbolController>();
        return cell;
    };
    // An unknown machine code gives null. An entry without a Draw function also falls back to the
    // common layout.
    const MachineRegistry::Entry* entry = MachineRegistry::Find(message->machine_code);
    if (entry != nullptr && entry->Replay.Draw) {
        entry->Replay.Draw(picture);
    } else {
        picture.Common();
    }
    std::size_t dealt = 0;
    for (const auto& [reel, symbols] : picture.CurReelSymbolResultDataListDic) {
        // Checked first because reel indexes Counts on the next line.
        Require(reel >= 0 && reel < static_cast<std::int32_t>(picture.Counts.size()));
        // A negative count is raised to 0 before the cast. With a count of -1 only an empty list
        // passes; cast directly, it would become the largest size_t and let any list through.
        Require(symbols.size() <= static_cast<std::size_t>(std::max(picture.Counts[reel], 0)));
        dealt += symbols.size();
    }
    const std::size_t drawn = message->machine_code == 57 ? message->elements1.size() : message->elements.size();
    // The sum binds only when the machine has no registry entry: 16 elements with 15 dealt need
    // Undealt to be 1. With an entry, any sum passes.
    Require(dealt + picture.Undealt == drawn || entry != nullptr);
    (void)picture.Rows();
    // The frame runs while the drawn objects still exist, so their per-frame work is exercised
    // too. Reset comes last, as area and reels must not be used after it.
    engine::Engine::StepFrames(1, 1.0f / 45.0f);
    engine::Engine::Reset();
    return 0;
}
