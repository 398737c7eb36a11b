// Rezororozo in the machine registry: its transcript lines and its replay picture.
#include "machines/multi_grid/SlotMachineController_Rezororozo.h"

#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "machines/multi_grid/SlotMachineController_Rezororozo_S.h"
#include "slotdef/multi_grid/Rules_Rezororozo.h"

namespace {

using Rules = slotdef::Rules_Rezororozo;

// The still picture of a broadcast win on the grid that won it: the base grid's rows, or the free-spin grid's for
// a free-spin win. The message's window runs row by row from the top at the tallest reel's height; the places a
// reel lacks are left out before the common dealing.
void DrawReplay(ReplayPicture& picture) {
    const auto& rows = Rules::RowsOf(picture.IsFreeSpin());
    const ReplayPicture::SymbolList all = picture.Symbols();
    ReplayPicture::SymbolList shown;
    for (std::size_t k = 0; k < all.size(); ++k) {
        const auto reel = k % static_cast<std::size_t>(Rules::Reels);
        if (static_cast<std::int32_t>(k / static_cast<std::size_t>(Rules::Reels)) < rows[reel]) shown.push_back(all[k]);
    }
    picture.ReelLists();
    picture.Geometry();
    for (std::size_t reel = 0; reel < picture.Counts.size() && reel < rows.size(); ++reel)
        picture.Counts[reel] = rows[reel];
    picture.Deal(shown);
    picture.Origins();
    picture.Cells();
    picture.DrawOrder();
    picture.Show();
}

}  // namespace

MachineRegistry::Parts SlotMachineController_Rezororozo::RegistryParts() {
    MachineRegistry::Parts parts;
    parts.Transcript = {.Shown = {{ShownGrid, "grid: "}, {ShownMystery, "mystery: "}}};
    parts.Replay.Draw = DrawReplay;
    // The reels show the frame's picture under their mask; the frame turns over in a free-spin win.
    parts.Replay.Frame = {.FrameAt = engine::Vector2(0.0f, 0.0f), .ReelsPicture = true, .FrameTurnedInFreeSpins = true};
    return parts;
}

LUMORA_MACHINE_ENTRY(Rezororozo) {
    MachineRegistry::Add<SlotMachineController_Rezororozo>(slotdef::Rules_Rezororozo::Code,
                                                           SlotMachineController_Rezororozo::ClassName,
                                                           SlotMachineController_Rezororozo::RegistryParts());
    engine::TemplateFields::Declare<SlotMachineController_Rezororozo_S>(SlotMachineController_Rezororozo_S::ClassName);
}
