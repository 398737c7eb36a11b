#include "machines/wilds/SlotMachineController_Ruzedev.h"

#include <string>
#include <utility>

#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "slotdef/wilds/Rules_Ruzedev.h"
#include "slots/engine/symbols/SymbolController.h"

// Ruzedev's registry entry, with what only the tools read of the machine: its transcript lines and its replay
// picture.

MachineRegistry::Parts SlotMachineController_Ruzedev::RegistryParts() { return {}; }

void SlotMachineController_Ruzedev::DrawReplay(ReplayPicture& picture) {
    picture.Lay(picture.Symbols(), false);
    picture.Cells();
    // A run of the wild on a tall reel is one picture five rows tall: whole on its middle cell, or the part of it the
    // window shows, hung from the run's bottom cell at the window's foot or its top cell at the window's top.
    const TallWildRuns runs(Rules::WildSymbol, Rules::RunLength, Rules::TallReels());
    const float pitch = picture.SymbolHeight;
    for (const auto& [reel, cells] : picture.CurReelSymbolResultListDic) {
        if (!runs.IsTallReel(reel)) continue;
        const auto count = static_cast<std::int32_t>(cells.size());
        const std::string sprite = runs.SpriteName(reel);
        for (std::int32_t s = 0; s < count;) {
            if (ReplayPicture::IdOf(cells[static_cast<std::size_t>(s)].get()) != EID) {
                ++s;
                continue;
            }
            std::int32_t c = 0;
            while (s + c < count && ReplayPicture::IdOf(cells[static_cast<std::size_t>(s + c)].get()) == EID) ++c;
            std::int32_t shown = s;
            float offset = 0.0f;
            if (c >= Rules::RunLength) {
                shown = s + Rules::RunLength / 2;
            } else if (s == 0) {
                offset = static_cast<float>(c - 3) * pitch;
            } else {
                shown = s + c - 1;
                offset = static_cast<float>(3 - c) * pitch;
            }
            SymbolController* picture_cell = cells[static_cast<std::size_t>(shown)].get();
            picture_cell->SetContainerActive(true);
            picture_cell->SetContainerAnchoredPos(0.0f, offset);
            picture_cell->SetSymbolIcon(sprite, false);
            for (std::int32_t k = s; k < s + c; ++k) {
                if (k == shown) continue;
                SymbolController* hidden = cells[static_cast<std::size_t>(k)].get();
                hidden->SetContainerActive(false);
                hidden->Link_SymbolManager = picture_cell;
            }
            s += c;
        }
    }
    picture.DrawOrder();
    picture.Show();
}

LUMORA_MACHINE_ENTRY(Ruzedev) {
    auto parts = SlotMachineController_Ruzedev::RegistryParts();
    parts.Replay = {.Frame = ReplayFrame::Framed(0.0f, 0.0f, 12.0f, 0.0f, 0.85f),
                    .Draw = SlotMachineController_Ruzedev::DrawReplay};
    parts.Transcript = {.Shown = {{SlotMachineController_Ruzedev::ShownWilds, "tall wilds: "}}};
    MachineRegistry::Add<SlotMachineController_Ruzedev>(slotdef::Rules_Ruzedev::Code,
                                                        SlotMachineController_Ruzedev::ClassName, std::move(parts));
}
