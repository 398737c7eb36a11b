// The machine's registry entry and what serves only the tools (the headless player, the round check, the replay).

#include "machines/hold/SlotMachineController_RudareduZarero.h"

#include <utility>

#include "machines/kit/replay/ReplayChips.h"
#include "net/ClientBase.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/objects/ScreenListener.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/ChipJackpotTypes.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "ui/effects/numbers/IconNumberAuto.h"

// After the chips are drawn, each reel's lowest three cells tell which part of a stack of 12 is in
// view. The tall picture is centred on the stack's middle cell; when that cell lies outside these
// three rows, the picture hangs on the nearest cell, shifted by one cell height.
void SlotMachineController_RudareduZarero::DrawReplay(ReplayPicture& picture) {
    ReplayChips{.Band = ChipBand(),
                .Faces = {{Rules::BlankChip, Rules::BlankChip, CID_S}, {Rules::BlankChip + 1, Rules::LastChip, CID_N}},
                .LabelledAbove = Rules::BlankChip,
                .JackpotY = 0.0f,
                .ByCount = true}
        .Draw(picture);
    // A stack of 12 is one picture three rows tall: the part of it the window's lowest three rows show.
    const float pitch = picture.CurSlotData != nullptr ? picture.CurSlotData->ReelsData->SymbolHeight : 0.0f;
    // A reel with fewer than three cells cannot be matched against the stack patterns and keeps
    // its plain symbols.
    for (const auto& [reel, cells] : picture.CurReelSymbolResultListDic) {
        if (cells.size() < 3) continue;
        SymbolController* low[3] = {cells[0].get(), cells[1].get(), cells[2].get()};
        bool tall[3];
        for (int p = 0; p < 3; ++p) tall[p] = ReplayPicture::IdOf(low[p]) == Rules::Stacked;
        const auto show = [&](int p, float y) {
            low[p]->SetContainerActive(true);
            low[p]->SetContainerAnchoredPos(0.0f, y);
            low[p]->SetSymbolIcon(EID_S, true);
        };
        // A covered cell must hide its own symbol, or it would be drawn along with the tall
        // picture; the link leads from it to the cell that carries the picture.
        const auto hide = [&](int p, int shown) {
            low[p]->SetContainerActive(false);
            low[p]->Link_SymbolManager = low[shown];
        };
        // The patterns exclude one another. Two 12s at the bottom are a stack's middle and top, so
        // cell 0 carries the picture; two at the top are its bottom and middle, so cell 2 does. A
        // lone 12 in the middle, or 12s above and below another symbol, match no branch and stay
        // as they are.
        if (tall[0] && tall[1] && tall[2]) {
            show(1, 0.0f);
            hide(0, 1);
            hide(2, 1);
        } else if (tall[0] && tall[1]) {
            show(0, 0.0f);
            hide(1, 0);
        } else if (tall[1] && tall[2]) {
            show(2, 0.0f);
            hide(1, 2);
        } else if (tall[0] && !tall[1] && !tall[2]) {
            // A lone 12 at the bottom is the top of a stack whose middle is one row lower: with a
            // cell height of 150 the picture sits at -150, and its upper third covers the cell.
            show(0, -pitch);
        } else if (tall[2] && !tall[0] && !tall[1]) {
            show(2, pitch);
        }
    }
}

// An id that is no chip also gets the blank picture, so a placeholder needs no case of its own.
std::string SlotMachineController_RudareduZarero::ChipPicture(std::int32_t id) {
    return Rules::IsChip(id) && id != Rules::BlankChip ? CID_N : CID_S;
}

MachineRegistry::Parts SlotMachineController_RudareduZarero::RegistryParts() {
    MachineRegistry::Parts parts;
    // The machine shows its pools' coins by itself.
    parts.CoinCauses.push_back({Rules::PoolCommand, MachineFeatureReplies::Nothing()});
    return parts;
}

LUMORA_MACHINE_ENTRY(RudareduZarero) {
    auto parts = SlotMachineController_RudareduZarero::RegistryParts();
    parts.Transcript = {.Shown = {{SlotMachineController_RudareduZarero::ShownRows, "clearing: "},
                                  {SlotMachineController_RudareduZarero::ShownChips, "held chips: "},
                                  {SlotMachineController_RudareduZarero::ShownStack, "stacked wilds: "}},
                        .Name = MachineRegistry::CellNameOf<SlotMachineController_RudareduZarero>(
                            SlotMachineController_RudareduZarero::ShownName)};
    parts.Replay = {.Frame = ReplayFrame::Framed(8.0f, 0.0f, 0.0f),
                    .Draw = SlotMachineController_RudareduZarero::DrawReplay};
    MachineRegistry::Add<SlotMachineController_RudareduZarero>(
        slotdef::Rules_RudareduZarero::Code, SlotMachineController_RudareduZarero::ClassName, std::move(parts));
}
