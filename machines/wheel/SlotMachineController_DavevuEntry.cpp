// Davevu in the machine registry: its pick and pool replies, its round-check capture, the player's answers to the
// free-spin pick, its transcript lines and its replay picture (machine 71 is the same machine under its own name).
#include "machines/wheel/SlotMachineController_Davevu.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/payloads/FeatureGameEventData.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "machines/wheel/FreeSpinLayer_Select_Davevu.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/objects/GameObject.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/wheel/Rules_Davevu.h"

namespace {

// The still picture of a broadcast win: each reel as tall as its symbols reach before the first place the message
// leaves empty (an id the definition lacks: a row under the reel's cover), its cover over it at ReelTableHeight x
// its height above the reels' foot, and the heights as a note.
void DrawReplay(ReplayPicture& picture) {
    picture.Lay(picture.Symbols(), false);
    std::vector<std::int32_t> heights;
    std::int32_t rows = 0;
    for (std::int32_t reel = 0; reel < picture.CurReelDataCount; ++reel) {
        const auto& list = picture.CurReelSymbolResultDataListDic[reel];
        const auto empty = std::find(list.begin(), list.end(), nullptr);
        heights.push_back(static_cast<std::int32_t>(empty - list.begin()));
        rows = std::max(rows, static_cast<std::int32_t>(reel < static_cast<std::int32_t>(picture.Counts.size())
                                                            ? picture.Counts[static_cast<std::size_t>(reel)]
                                                            : 0));
    }
    ReplayPicture::CellSteps steps;
    steps.Skip = [&heights](std::int32_t reel, std::int32_t position) {
        return position >= heights[static_cast<std::size_t>(reel)];
    };
    picture.Cells(steps);
    picture.DrawOrder();
    const float pitch = SlotMachineController_Davevu::ReelTableHeight;
    if (picture.ReelsRect != nullptr) {
        // The covers stand on a holder at the reels' foot, as on the machine.
        engine::GameObject* tops = engine::GameObject::Create("ReelItemTops", picture.ReelsRect->gameObject());
        tops->transform()->SetLocalPosition(engine::Vector3(0.0f, -0.5f * pitch * static_cast<float>(rows), 0.0f));
        std::string note = "reel heights:";
        for (std::size_t reel = 0; reel < heights.size(); ++reel) {
            const std::string name = "ReelItemTop_" + std::to_string(reel + 1);
            const engine::Transform* own = picture.MachineObject != nullptr ? picture.MachineObject->Find(name) : nullptr;
            const float x = own != nullptr ? own->localPosition().x
                            : reel < picture.Xs.size() ? picture.Xs[reel]
                                                       : 0.0f;
            const engine::Vector2 at(x, pitch * static_cast<float>(heights[reel]));
            engine::GameObject* cover = own != nullptr ? ReplayPicture::Overlay(own->gameObject(), tops->transform(), name, at)
                                                       : engine::GameObject::Create(name, tops);
            if (own == nullptr) cover->transform()->SetLocalPosition(engine::Vector3(at.x, at.y, 0.0f));
            note += " " + std::to_string(heights[reel]);
        }
        picture.Notes.push_back(note);
    }
    picture.Show();
}

}  // namespace

MachineRegistry::Parts SlotMachineController_Davevu::RegistryParts() {
    MachineRegistry::Parts parts;
    parts.Replies.push_back({Shared::PickCommand, MachineFeatureReplies::Decoded<ProtoMessage::CommonInteger>(
                                                      FreeSpinLayer_Select_Davevu::ReplyEvent,
                                                      [](const std::shared_ptr<ProtoMessage::CommonInteger>& reply) {
                                                          auto data = std::make_shared<FeatureGameEventData>();
                                                          data->Amount1 = reply->value;
                                                          return data;
                                                      })});
    parts.CoinCauses.push_back({Shared::PoolCommand, MachineFeatureReplies::Prize(true)});
    return parts;
}

// The player turns one of the hidden tiles of the free-spin pick at random whenever it takes a tap, until the
// server names the type.
bool SlotMachineController_Davevu::PlayerTap(SlotMachineController& machine, MachineRegistry::Player& player,
                                             MachineRegistry::TapAt at) {
    auto* davevu = dynamic_cast<SlotMachineController_Davevu*>(&machine);
    FreeSpinLayer_Select_Davevu* pick = davevu != nullptr ? davevu->FreeSpinChooseLayer.get() : nullptr;
    if (at != MachineRegistry::TapAt::Frame || pick == nullptr || !pick->gameObject()->activeInHierarchy())
        return false;
    // The tiles take no tap while a pick is out or the reveal runs.
    if (!pick->TakesPick()) {
        player.Wait();
        return true;
    }
    std::vector<std::size_t> hidden;
    for (std::size_t i = 0; i < pick->ChooseItems.size(); ++i) {
        const auto& tile = pick->ChooseItems[i];
        if (!tile.IsSelected && MachineRegistry::Player::Usable(tile.Btn.get())) hidden.push_back(i);
    }
    if (hidden.empty() || !player.Looked()) return true;
    const std::size_t tile = hidden[player.Choose(hidden.size())];
    player.Say("the player turns tile " + std::to_string(tile + 1));
    pick->ChooseItems[tile].Btn->Press();
    return true;
}

LUMORA_MACHINE_ENTRY(Davevu) {
    // VariantCode is this machine on a definition and bundle of its own, under a name of its own.
    for (const int code : {slotdef::Rules_Davevu::Code, slotdef::Rules_Davevu::VariantCode}) {
        auto parts = SlotMachineController_Davevu::RegistryParts();
        parts.Transcript = {.Shown = {{SlotMachineController_Davevu::ShownCovers, "reel heights: "},
                                      {SlotMachineController_Davevu::ShownLamps, "super lamps: "},
                                      {SlotMachineController_Davevu::ShownWays, "free-spin layout: "},
                                      {SlotMachineController_Davevu::ShownJackpots, "jackpot symbols: "},
                                      {FreeSpinLayer_Select_Davevu::ShownPick, "free-spin pick: "}}};
        parts.Tap = SlotMachineController_Davevu::PlayerTap;
        parts.Replay = {.Frame = ReplayFrame::Framed(-45.0f, 0.0f, 0.0f, -45.0f, 0.65f, false), .Draw = DrawReplay};
        if (code == slotdef::Rules_Davevu::VariantCode) parts.Name = "Davevu II";
        MachineRegistry::Add<SlotMachineController_Davevu>(code, SlotMachineController_Davevu::ClassName,
                                                           std::move(parts));
    }
}
