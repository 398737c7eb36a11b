// The machine's registry entry and what serves only the tools (the headless player, the round check, the replay).

#include "machines/hold/SlotMachineController_Duzezare.h"

#include <string>
#include <utility>

#include "app/payloads/FeatureGameEventData.h"
#include "app/payloads/SpinEventData.h"
#include "machines/hold/TipReSpinWheel_Duzezare.h"
#include "machines/kit/replay/ReplayChips.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/hold/Rules_Duzezare.h"
#include "slots/engine/symbols/ISymbolSprites.h"

namespace {
using Shared = slotdef::Rules_Duzezare;
}  // namespace

// Fills the lists that the registry entry below completes with its replay picture before handing
// them over. Being static, it runs without a live machine, which is why the parked coin change
// goes to the static DuzezareFeature and not to a member.
MachineRegistry::Parts SlotMachineController_Duzezare::RegistryParts() {
    using Replies = MachineFeatureReplies;
    MachineRegistry::Parts parts;
    parts.Replies.push_back(
        {"duzEzareFeature", Replies::Decoded<ProtoMessage::DuzEzareFeatureResp>(
                                GetFeatureEvent, [](const std::shared_ptr<ProtoMessage::DuzEzareFeatureResp>& reply) {
                                    auto data = std::make_shared<FeatureGameEventData>();
                                    // The reply travels in a general payload, so its fields are
                                    // known by place alone: index is read back as Amount1 and
                                    // big_win as Amount2. A listener of GetFeatureEvent has to
                                    // keep to the same places.
                                    data->Amount1 = reply->index;
                                    data->Amount2 = reply->big_win;
                                    data->JackpotResult = Replies::ListOf(reply->jackpot_result);
                                    return data;
                                })});
    // A pool's prize is filed for the jackpot pop-up; the feature's coin change waits for its collection.
    parts.CoinCauses.push_back({Shared::PoolCommand, Replies::Prize(false)});
    parts.CoinCauses.push_back({"duzEzareFeature", Replies::Parked(DuzezareFeature, false)});
    parts.Transcript.Shown.push_back({ShownWheels, "wheel banner: "});
    parts.Transcript.Cell = ChipCells();
    parts.Tap = &SlotMachineController_Duzezare::PlayerTap;
    return parts;
}

// Returns true when the open wheel has claimed this call, even if nothing was pressed, and false
// when there is no wheel to deal with. A machine of another class fails the cast and gives a null
// wheel, so it ends in the same false.
bool SlotMachineController_Duzezare::PlayerTap(SlotMachineController& machine, MachineRegistry::Player& player,
                                               MachineRegistry::TapAt at) {
    auto* self = dynamic_cast<SlotMachineController_Duzezare*>(&machine);
    TipReSpinWheel_Duzezare* wheel = self != nullptr ? self->ReSpinWheel : nullptr;
    if (at != MachineRegistry::TapAt::Frame || wheel == nullptr || !wheel->gameObject()->activeInHierarchy())
        return false;
    // An open wheel that takes no press yet still claims the frame: the player is told to wait.
    if (!wheel->AwaitsPress()) {
        player.Wait();
        return true;
    }
    // Until the player has looked, the call is claimed without a press, so the button is pressed
    // on a later call.
    if (!player.Looked()) return true;
    player.Say("the player taps the wheel's spin button");
    wheel->Spin->Press();
    return true;
}

// Takes the machine's own parts, adds what the replay needs to draw a still picture, and moves the
// whole into the registry under the machine's code and class name.
LUMORA_MACHINE_ENTRY(Duzezare) {
    auto parts = SlotMachineController_Duzezare::RegistryParts();
    // Where the still picture of a broadcast win draws its frame.
    parts.Replay.Frame = {.BackgroundAt = engine::Vector2(0.0f, -4.0f),
                          .BackgroundSize = engine::Vector2(888.0f, 456.0f),
                          .ReelsAt = engine::Vector2(0.0f, -4.0f)};
    // Its drawing: the chips with their values, jackpot names and the unknown chip's name, and the all-line
    // multiplier badge (params[7] "2" or "3" of a win with 8 params) over the reels.
    parts.Replay.Draw = [](ReplayPicture& picture) {
        // The band comes from ChipBand, the same layout the machine publishes, so both name the
        // same ids as chips.
        ReplayChips{.Band = SlotMachineController_Duzezare::ChipBand(),
                    .Faces = {{Shared::FirstChip, Shared::LastChip, "12"}},
                    .NamedChips = {Shared::UnknownChip},
                    .JackpotY = 0.0f}
            .Draw(picture);
        const auto& params = picture.Message->params;
        // The size is tested before params[7] is read, as index 7 exists only from 8 entries on. A
        // multiplier of "3" asks for the sprite "AllLine3" and leaves the note "all lines x3"; "1"
        // draws no badge.
        if (params.size() != 8 || (params[7] != "2" && params[7] != "3") || picture.ReelsRect == nullptr) return;
        const std::string name = "AllLine" + params[7];
        engine::GameObject* badge = engine::GameObject::Create("AllLineMulImg", picture.ReelsRect->gameObject());
        badge->transform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
        badge->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
        auto* image = badge->AddComponent<engine::Image>();
        const auto own = picture.Sprites != nullptr ? picture.Sprites->GetSymbolSprite(name) : nullptr;
        // Without a sprite of its own the badge becomes a 300 by 120 placeholder carrying the same
        // name, so the picture still shows that a multiplier applied.
        image->sprite = own != nullptr ? own : engine::Sprite::Placeholder(name, 300.0f, 120.0f);
        image->color = engine::Color(1.0f, 1.0f, 1.0f, 200.0f / 255.0f);
        // Comes after the sprite is set, since the native size is taken from the sprite.
        image->SetNativeSize();
        picture.Notes.push_back("all lines x" + params[7]);
    };
    MachineRegistry::Add<SlotMachineController_Duzezare>(Shared::Code, SlotMachineController_Duzezare::ClassName,
                                                         std::move(parts));
}
