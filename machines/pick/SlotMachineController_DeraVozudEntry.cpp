// DeraVozud's registry entry and what of it only the tools use (the live machine is beside it).
#include "machines/pick/SlotMachineController_DeraVozud.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "protocol/ProtoMessages.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Routine.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slotdef/pick/Rules_DeraVozud.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/SpinResultDecoding.h"
#include "slots/engine/data/SymbolsData.h"

// Puts the DeraVozud machine in the registry and draws the still picture of its broadcast wins.
// The entry at the end takes the parts built here from the pick command and the select event, adds
// the transcript labels and the replay frame, and hangs DrawReplay on them before handing them
// over. DrawReplay works from the picture's message alone: it lays the symbols, finds the reels
// full of wilds in a free-spin win, covers those with reel-high objects, then settles the draw
// order and shows the result.
MachineRegistry::Parts SlotMachineController_DeraVozud::RegistryParts() {
    return PickRegistryParts(PickCommand, SelectReplyEvent);
}

// The still picture of a broadcast win: a symbol the message leaves open (below 1) shows an ordinary symbol drawn
// from 1 to 12; in a free-spin win each of reels 2 to 4 full of wilds shows its reel-high wild over its cells
// (hidden under it), joined left, middle and right when the middle reel is one too, the wilds and scatters then
// drawn over it.
void SlotMachineController_DeraVozud::DrawReplay(ReplayPicture& picture) {
    using Self = SlotMachineController_DeraVozud;
    using Rules = Self::Rules;
    if (picture.Message == nullptr) return;
    ReplayPicture::SymbolList symbols = picture.Symbols(
        picture.Message->elements, [](std::int32_t id) { return id < 1 ? ReplayPicture::Draws().Range(1, 13) : id; });
    picture.Lay(symbols, false);
    const auto record = picture.SpinRecord(false);
    ReplayPicture::CellSteps steps;
    // The step holds its own copy of the record, so it does not depend on this local.
    steps.Record = [record] { return record; };
    picture.Cells(steps);
    auto& cells = picture.CurReelSymbolResultListDic;
    std::array<bool, Rules::Reels> wild{};
    if (picture.IsFreeSpin()) {
        for (std::int32_t reel = Rules::FirstBigWildReel; reel < Rules::Reels && reel < picture.CurReelDataCount; ++reel) {
            const auto& column = cells[reel];
            // The empty test comes first because all_of is true for an empty column. Such a reel
            // would count as full of wilds, and front() and back() below would then read cells
            // that are not there.
            wild[static_cast<std::size_t>(reel)] =
                !column.empty() && std::all_of(column.begin(), column.end(), [](const auto& cell) {
                    return cell != nullptr && cell->CurSymbolData != nullptr && cell->CurSymbolData->Id == Rules::WildSymbol;
                });
        }
    }
    const auto* effects = picture.MachineObject != nullptr
                              ? picture.MachineObject->gameObject()->GetComponentInChildren<ABSlotEffectPrefab>(true)
                              : nullptr;
    // Read once before the loop, since the left reel's form depends on the middle reel, which the
    // loop has not reached yet.
    const bool middle = wild[Rules::FirstBigWildReel + 1];
    for (std::int32_t reel = Rules::FirstBigWildReel; reel < Rules::Reels; ++reel) {
        if (!wild[static_cast<std::size_t>(reel)] || picture.ReelsRect == nullptr) continue;
        // The cells are only made transparent, not switched off; their positions are still read
        // below to place the reel-high wild.
        for (const auto& cell : cells[reel]) cell->SetSymbolIconAlpha(0.0f);
        const char* form = Self::BigWildForm(reel, middle);
        const engine::GameObject* from = effects != nullptr ? effects->GetSymbolEffect(form) : nullptr;
        // Without the bundle's effect an empty object of the same name takes its place, so the
        // rest of the placing runs the same and only a warning tells of the gap.
        engine::GameObject* made = from != nullptr ? engine::GameObject::Instantiate(from, picture.ReelsRect->transform(), false)
                                                   : engine::GameObject::Create(form, picture.ReelsRect->gameObject());
        if (from == nullptr) AppUtilities::Debugger::Warn("DeraVozud picture: the bundle has no {0}", std::string(form));
        made->SetName(form);
        made->SetActive(true);
        // Over the middle of the reel's cells.
        const auto& column = cells[reel];
        // The centre is the mean of the first and last cell's heights, which holds for any number
        // of rows: cells at 0, 100, 200 and 300 give 150.
        const float bottom = column.front()->transform()->localPosition().y;
        const float top = column.back()->transform()->localPosition().y;
        made->transform()->SetLocalPosition(engine::Vector3(picture.Xs[static_cast<std::size_t>(reel)], (bottom + top) * 0.5f, 0.0f));
        made->transform()->SetAsLastSibling();
        RestartChild(made, "Effect", "animation");
    }
    // The draw order is settled after the loop because each reel-high wild was just made the last
    // sibling, over whatever stood there before.
    picture.DrawOrder();
    picture.Show();
}

LUMORA_MACHINE_ENTRY(DeraVozud) {
    // A local copy to add to; everything must be set on it before the Add below, which moves it
    // away.
    auto parts = SlotMachineController_DeraVozud::RegistryParts();
    parts.Transcript.Shown.push_back({SlotMachineController_DeraVozud::ShownWilds, "wilds: "});
    parts.Transcript.Shown.push_back({SlotMachineController_DeraVozud::ShownJackpotSymbols, "jackpot symbols: "});
    parts.Transcript.Shown.push_back({SlotMachineController_DeraVozud::ShownCells, "split reels: "});
    parts.Transcript.Shown.push_back({SlotMachineController_DeraVozud::ShownSticky, "sticky blocks: "});
    // Where the still picture of a broadcast win draws its frame.
    parts.Replay.Frame = ReplayFrame{.FrameAt = engine::Vector2(-15.0f, 0.0f)};
    parts.Replay.Draw = SlotMachineController_DeraVozud::DrawReplay;
    MachineRegistry::Add<SlotMachineController_DeraVozud>(slotdef::Rules_DeraVozud::Code,
                                                          SlotMachineController_DeraVozud::ClassName, std::move(parts));
    JackpotPickScene::DeclareTemplateClasses();
}
