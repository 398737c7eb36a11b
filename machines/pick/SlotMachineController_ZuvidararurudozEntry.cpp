// Zuvidararurudoz's registry entry and what of it only the tools use (the live machine is beside it).
#include "machines/pick/SlotMachineController_Zuvidararurudoz.h"

#include <string>
#include <string_view>
#include <utility>

#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/jackpot/BowlLanding.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "machines/kit/reels/WinGroup.h"
#include "machines/kit/registry/WinText.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/pick/Rules_Zuvidararurudoz.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

MachineRegistry::Parts SlotMachineController_Zuvidararurudoz::RegistryParts() {
    using Replies = MachineFeatureReplies;
    return {.Replies = {{PickCommand, Replies::JackpotSelect(SelectReplyEvent)}},
            .CoinCauses = {{PickCommand, Replies::PickPrize(Replies::PendingPick::Deduzeze)}},
            .Capture = {}};
}

namespace {

// The still picture of a broadcast win: the frame's top of the base game or, in a free-spin win, of the free spins
// in front of the frame, and in a free-spin win the marks of `wild_multiplier` ({mark 1 to 5, cell 0 to 14, five
// a row from the top}) on their cells; an entry outside those is skipped.
void DrawReplay(ReplayPicture& picture) {
    using Self = SlotMachineController_Zuvidararurudoz;
    picture.Lay(picture.Symbols(), false);
    const auto record = picture.SpinRecord(false);
    ReplayPicture::CellSteps steps;
    steps.Record = [record] { return record; };
    picture.Cells(steps);
    const bool free = picture.IsFreeSpin();
    picture.FrameTop(engine::Vector2(0.0f, 0.0f));
    if (free && picture.Message != nullptr && picture.Sprites != nullptr) {
        for (const auto& mark : Self::PictureMarks(picture.Message->wild_multiplier)) {
            const auto found = picture.CurReelSymbolResultListDic.find(mark.Reel);
            const auto position = static_cast<std::size_t>(mark.Position);
            if (found == picture.CurReelSymbolResultListDic.end() || position >= found->second.size() ||
                found->second[position] == nullptr)
                continue;
            Self::ShowCover(*found->second[position], mark.Id, *picture.Sprites);
        }
    }
    picture.DrawOrder();
    picture.Show();
}

}  // namespace

LUMORA_MACHINE_ENTRY(Zuvidararurudoz) {
    // Machine 55 is this machine on a definition and bundle of its own, under a name of its own.
    for (const int code : {slotdef::Rules_Zuvidararurudoz::Code, slotdef::Rules_Zuvidararurudoz::VariantCode}) {
        auto parts = SlotMachineController_Zuvidararurudoz::RegistryParts();
        parts.Transcript = {.Shown = {{SlotMachineController_Zuvidararurudoz::ShownMarks, "symbol marks: "}}};
        // The still picture of a broadcast win, over a machine area of 1.2 times its size.
        parts.Replay = {.Frame = {.AreaScale = 1.2f}, .Draw = DrawReplay};
        if (code == slotdef::Rules_Zuvidararurudoz::VariantCode) parts.Name = "Zuvidararurudoz II";
        MachineRegistry::Add<SlotMachineController_Zuvidararurudoz>(
            code, SlotMachineController_Zuvidararurudoz::ClassName, std::move(parts));
    }
}
