// ZedereVarizedezo in the machine registry: its transcript lines and its replay picture.
#include "machines/wheel/SlotMachineController_ZedereVarizedezo.h"

#include <algorithm>

#include "app/text/StringFormat.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "machines/wheel/KeyMeters_ZedereVarizedezo.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/wheel/Rules_ZedereVarizedezo.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

// Paints a recorded spin with the symbols it dealt. The wild reels come from the recorded message;
// without a message the list is empty and no cell gets a wild face. The BeforeInit hook holds
// references to this function's locals, so the steps must not be kept after it returns.
void SlotMachineController_ZedereVarizedezo::DrawReplay(ReplayPicture& picture) {
    picture.Lay(picture.Symbols(), false);
    const auto record = picture.SpinRecord(false);
    const auto& dealt = picture.CurReelSymbolResultDataListDic;
    const std::vector<std::int32_t> none;
    const auto& wild = picture.Message != nullptr ? picture.Message->dozivuv_wild_reels : none;
    // Every symbol of a wild reel shows its wild-coloured face.
    ReplayPicture::CellSteps steps;
    steps.Record = [record] { return record; };
    steps.BeforeInit = [&](SymbolController& cell, std::int32_t reel, std::int32_t position) {
        const auto& symbol = dealt.at(reel)[static_cast<std::size_t>(position)];
        const bool wildReel = std::find(wild.begin(), wild.end(), reel) != wild.end();
        // The name is written for other cells too: an empty text keeps a wild face from an earlier
        // drawing off a cell whose reel is not listed. With reel 2 listed, a symbol of Id 7 there
        // gets WildNumFormat filled with "7".
        cell.SymbolSpriteNameSet =
            wildReel && symbol != nullptr ? StringFormat::Format(WildNumFormat, std::to_string(symbol->Id)) : std::string();
    };
    picture.Cells(steps);
    picture.DrawOrder();
    picture.Show();
}

LUMORA_MACHINE_ENTRY(ZedereVarizedezo) {
    // Each transcript pair joins a place the machine reports to with the prefix for its line.
    MachineRegistry::Add<SlotMachineController_ZedereVarizedezo>(
        slotdef::Rules_ZedereVarizedezo::Code, SlotMachineController_ZedereVarizedezo::ClassName,
        {.Transcript = {.Shown = {{SlotMachineController_ZedereVarizedezo::ShownMeters, "key meters: "},
                                  {SlotMachineController_ZedereVarizedezo::ShownSuper, "hearts: "},
                                  {KeyMeters_ZedereVarizedezo::ShownAt, "key panels: "}}},
         .Replay = {.Draw = SlotMachineController_ZedereVarizedezo::DrawReplay}});
}
