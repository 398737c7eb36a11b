// Vozirudove's registry entry and what of it only the tools use (the live machine is beside it).
#include "machines/pick/SlotMachineController_Vozirudove.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/bus/CommonEventData.h"
#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "machines/kit/reels/WinGroup.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "machines/kit/reels/WinGroup.h"
#include "machines/pick/TipFreeSpinStartStart_Vozirudove.h"
#include "machines/pick/TipPickStart_Vozirudove.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/MachineFeatureReplies.h"
#include "net/ReplyPayload.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/Ease.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/pick/Rules_Vozirudove.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

// Starts from the shared pick parts for the jackpot pick command and adds the replies of the count
// wheel and the free-spin pick. The entry below fills in replay, transcript and tap before it
// registers the result.
MachineRegistry::Parts SlotMachineController_Vozirudove::RegistryParts() {
    using Replies = MachineFeatureReplies;
    auto parts = PickRegistryParts(Shared::JackpotPickCommand, SelectReplyEvent);
    // Assigned, so it replaces any list the shared parts brought, while the replies below are
    // appended to theirs.
    parts.CoinCauses = {{Shared::JackpotPickCommand, Replies::PickPrize(Replies::PendingPick::Select)}};
    parts.Replies.push_back({Shared::WheelCommand, [](const realtime::ParamObjectPtr& params) {
                                 const auto reply = ReplyPayload::Message<ProtoMessage::CommonInteger>(params);
                                 // A reply that yields no message leaves the kept value alone and
                                 // sends no event.
                                 if (!reply) return;
                                 // A reference to the static itself: the object made for the first
                                 // reply serves later ones too, and only its Arg_Int changes.
                                 // Holders of the pointer therefore see the newest value.
                                 auto& kept = TipFreeSpinStartStart_Vozirudove::Svr_FeatureResult_N;
                                 if (!kept) kept = std::make_shared<CommonEventData>();
                                 kept->Arg_Int = reply->value;
                                 // Sent last, so that a listener reading the static on this event
                                 // finds the number of this reply.
                                 Dispatcher::Dispatch(TipFreeSpinStartStart_Vozirudove::ReplyEvent);
                             }});
    parts.Replies.push_back(
        {Shared::PickCommand, Replies::Kept<ProtoMessage::EvilPickResp>(Shared::PickCommand, EvilPickResp_N,
                                                                       TipPickStart_Vozirudove::ReplyEvent)});
    return parts;
}

// ---------------------------------------------------------------------------------------------------------------
// The player's answers and the entry

namespace {

// Returns true when a scene is up and this call dealt with it, even if only by waiting, and false
// when there is nothing to answer. At TapAt::Frame only the pick is looked at, since each path in
// that branch returns; the wheel is answered at the other tap points.
bool AnswerWheelAndPick(SlotMachineController& machine, MachineRegistry::Player& player, MachineRegistry::TapAt at) {
    // The cast is unchecked. It holds because this function is registered only with this machine's
    // own entry.
    auto& self = static_cast<SlotMachineController_Vozirudove&>(machine);
    if (at == MachineRegistry::TapAt::Frame) {
        auto* pick = self.TipPickStart_Vozirudove_N.get();
        if (pick == nullptr || !pick->gameObject()->activeInHierarchy()) return false;
        // The pick is on screen but does not take a choice yet, so the player waits and the turn
        // still counts as handled.
        if (!pick->Armed()) {
            player.Wait();
            return true;
        }
        if (!player.Looked()) return true;
        // The choice is a zero-based index into PickItems, while the spoken text counts from one:
        // index 2 is announced as item 3.
        const auto item = static_cast<std::int32_t>(player.Choose(pick->PickItems.size()));
        player.Say("the player opens item " + std::to_string(item + 1) + " of the free-spin pick");
        const auto& chosen = pick->PickItems[static_cast<std::size_t>(item)];
        // An empty item gives a null button. The direct PickItem call with the same index goes
        // along as the other way to make the choice.
        MachineRegistry::Player::PressOr(chosen ? chosen->Btn.get() : nullptr, [pick, item] { pick->PickItem(item); });
        return true;
    }
    auto* wheel = self.Wheel();
    if (wheel == nullptr || !wheel->gameObject()->activeInHierarchy()) return false;
    // The wheel has two moments to answer, the OK on the shown count and the spin itself. OK is
    // tested first and wins if both hold; when neither holds, the player waits.
    const bool ok = wheel->ContinueShown();
    if (!ok && !wheel->SpinReady()) {
        player.Wait();
        return true;
    }
    if (!player.Looked()) return true;
    if (ok) {
        player.Say("the player taps OK on the free-spin count");
        MachineRegistry::Player::PressOr(wheel->Continue_OkBtn.get(), [wheel] { wheel->Continue_Ok(); });
    } else {
        player.Say("the player spins the count wheel");
        MachineRegistry::Player::PressOr(wheel->Wheel_Center_WheelSpinBtn.get(), [wheel] { wheel->OnWheel_Spin(); });
    }
    return true;
}

}  // namespace

// Draws a still picture from the recorded message and the picture's own data, without a live
// machine. The cells are laid and ordered first, because the big wilds then cover some of them.
void SlotMachineController_Vozirudove::DrawReplay(ReplayPicture& picture) {
    picture.Lay(picture.Symbols(), false);
    const auto record = picture.SpinRecord(false);
    ReplayPicture::CellSteps steps;
    // Each request for a record gets the one taken above, so the cells and the big wilds share it.
    steps.Record = [record] { return record; };
    picture.Cells(steps);
    picture.DrawOrder();
    // Each wild column the message lists: its cells hidden under one reel-high wild drawn over the reels' mask.
    const auto wild = picture.CurSlotData != nullptr ? picture.CurSlotData->SymbolDataGet_Id(Shared::Wild) : nullptr;
    // Without a message the loop body never runs and the plain cells stand as they are. The reel
    // numbers in the message are compared with the zero-based index.
    for (std::int32_t reel = 0; reel < picture.CurReelDataCount && picture.Message != nullptr; ++reel) {
        const auto& listed = picture.Message->dozivuv_wild_reels;
        if (std::find(listed.begin(), listed.end(), reel) == listed.end()) continue;
        for (const auto& cell : picture.ReelCells(reel))
            if (cell != nullptr) cell->SetSymbolIconAlpha(0.0f);
        // The sprite name is the wild's id followed by _big, so an id of 7 would ask for 7_big.
        SymbolController* big = picture.MakeCell(reel, 0, wild, record, [](SymbolController& cell) {
            cell.SymbolSpriteNameSet = std::to_string(Shared::Wild) + "_big";
        });
        if (big == nullptr) continue;
        big->gameObject()->SetName("Symbol_WildBig");
        // A reel beyond the list of x positions falls back to 0.
        const float x = reel < static_cast<std::int32_t>(picture.Xs.size()) ? picture.Xs[static_cast<std::size_t>(reel)] : 0.0f;
        big->transform()->SetLocalPosition(engine::Vector3(x, 0.0f, 0.0f));
        // The place is set before the move to the reels' parent, because x is measured in the
        // space of the cell's first parent.
        if (engine::Transform* above = picture.ReelsRect->transform()->parent()) {
            big->transform()->SetParent(above, true);
            big->transform()->SetAsLastSibling();
        }
    }
    picture.Show();
}

// Order matters here: the parts are moved into the registry, so replay, transcript and tap must be
// set before the Add call. After it the local object must not be relied on.
LUMORA_MACHINE_ENTRY(Vozirudove) {
    auto parts = SlotMachineController_Vozirudove::RegistryParts();
    parts.Replay = {.Frame = ReplayFrame::Framed(10.0f, 0.0f, 35.0f), .Draw = SlotMachineController_Vozirudove::DrawReplay};
    parts.Transcript = {.Shown = {{TipFreeSpinStartStart_Vozirudove::ShownAt, "count wheel: "},
                                  {FreeSpinLayer_Add_Vozirudove::ShownType, "free-spin banner: "},
                                  {TipPickStart_Vozirudove::ShownAt, "free-spin pick: "},
                                  {SlotMachineController_Vozirudove::ShownEnergy, "energy: "},
                                  {SlotMachineController_Vozirudove::ShownColumns, "wild columns: "},
                                  {SlotMachineController_Vozirudove::ShownFeature, "feature spins: "}}};
    parts.Tap = AnswerWheelAndPick;
    MachineRegistry::Add<SlotMachineController_Vozirudove>(slotdef::Rules_Vozirudove::Code,
                                                           SlotMachineController_Vozirudove::ClassName, std::move(parts));
    // Each template class is declared under its own ClassName, and the jackpot pick declares its
    // classes through its own call.
    engine::TemplateFields::Declare<TipFreeSpinStartStart_Vozirudove>(TipFreeSpinStartStart_Vozirudove::ClassName);
    engine::TemplateFields::Declare<TipPickStart_Vozirudove>(TipPickStart_Vozirudove::ClassName);
    engine::TemplateFields::Declare<VozirudovePickItem>(VozirudovePickItem::ClassName);
    JackpotPickScene::DeclareTemplateClasses();
}
