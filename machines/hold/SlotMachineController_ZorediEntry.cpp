// The machine's registry entry and what serves only the tools (the headless player, the round check, the replay).

#include "machines/hold/SlotMachineController_Zoredi.h"

#include <memory>
#include <utility>

#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_ZorediMiniGameEventData.h"
#include "machines/hold/TipFreeSpinStartStart_Zoredi.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayChips.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/templates/TemplateFields.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/hold/Rules_Zoredi.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/SpinResultDecoding.h"
#include "slots/scene/BottomBar.h"

// Ties the server's "zorediMiniGame" reply to the event the box pick listens for. The decoded
// message is wrapped in Svr_ZorediMiniGameEventData because OnZorediMiniGameResult casts to that
// type and drops an event carrying another.
MachineRegistry::Parts SlotMachineController_Zoredi::RegistryParts() {
    MachineRegistry::Parts parts;
    parts.Replies.push_back({"zorediMiniGame", MachineFeatureReplies::Decoded<ProtoMessage::ZorediMiniGameResp>(
                                                   "ZorediMiniGameResult",
                                                   [](const std::shared_ptr<ProtoMessage::ZorediMiniGameResp>& reply) {
                                                       auto data = std::make_shared<Svr_ZorediMiniGameEventData>();
                                                       data->Svr_ZorediMiniGameResp_N = reply;
                                                       return data;
                                                   })});
    return parts;
}

// Starts from RegistryParts, so the box pick's answer is decoded in one way, and adds what the
// tools need on top.
LUMORA_MACHINE_ENTRY(Zoredi) {
    auto parts = SlotMachineController_Zoredi::RegistryParts();
    // The label belongs to the pick's own reports, such as "box 2 opened", which go to a different
    // place than the general start pop-up's.
    parts.Transcript = {.Shown = {{TipFreeSpinStartStart_Zoredi::ShownAt, "box pick: "}},
                        .Cell = SlotMachineController_Zoredi::ChipCells(),
                        .AwardChosen = true};
    parts.Tap = TipFreeSpinStartStart_Zoredi::PlayerTap;
    // The machine shows its pools' coins by itself.
    parts.CoinCauses.push_back({"zorediJackpot", MachineFeatureReplies::Nothing()});
    // The still picture of a broadcast win: the chips with their values and jackpot names.
    parts.Replay = {
        .Frame = {.BackgroundAt = engine::Vector2(0.0f, -15.0f), .ReelsAt = engine::Vector2(0.0f, -15.0f)},
        .Draw = [](ReplayPicture& picture) {
            // A single face entry spans the whole band, so chips 16 to 28 are drawn with face
            // "12", the number of ChipGiftSymbolId. The band comes from ChipBand and follows any
            // change made there.
            ReplayChips{.Band = SlotMachineController_Zoredi::ChipBand(), .Faces = {{16, 28, "12"}}}.Draw(picture);
        }};
    // The parts are moved into the registry, so nothing below may read them.
    MachineRegistry::Add<SlotMachineController_Zoredi>(slotdef::Rules_Zoredi::Code,
                                                       SlotMachineController_Zoredi::ClassName, std::move(parts));
    engine::TemplateFields::Declare<TipFreeSpinStartStart_Zoredi>(
        TipFreeSpinStartStart_Zoredi::ClassName, [](engine::FieldTable<TipFreeSpinStartStart_Zoredi>& f) {
            // Type comes from the template and tells the box pick from the plain tip;
            // LinkFreeSpinTips and Start both branch on it.
            f.Field("Type", &TipFreeSpinStartStart_Zoredi::Type);
        });
}
