// ZirudarAvidozaru in the machine registry: its jackpot coin causes and round-check capture, its transcript lines
// and its replay picture.
#include "machines/wheel/SlotMachineController_ZirudarAvidozaru.h"

#include <utility>

#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "net/MachineFeatureReplies.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/wheel/Rules_ZirudarAvidozaru.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/data/SymbolsData.h"

MachineRegistry::Parts SlotMachineController_ZirudarAvidozaru::RegistryParts() {
    MachineRegistry::Parts parts;
    // The jackpot wheel's pool comes in a coin update of its own ("wheelJackpot"), filed with the spin's coins and
    // shown with them when the wheels are over; a pool command's coin update changes nothing shown.
    parts.CoinCauses.push_back({Shared::PoolCommand, MachineFeatureReplies::Nothing()});
    return parts;
}

LUMORA_MACHINE_ENTRY(ZirudarAvidozaru) {
    auto parts = SlotMachineController_ZirudarAvidozaru::RegistryParts();
    // The still picture of a broadcast win: five reels; an id of 0 or less shows a plain symbol drawn anew.
    parts.Replay = {.Frame = ReplayFrame::Framed(-5.0f, 0.0f, 0.0f, -3.0f, 1.1f, false), .Draw = [](ReplayPicture& picture) {
                        picture.FiveReels();
                        picture.Lay(picture.SymbolsOrPlain(SlotMachineController_ZirudarAvidozaru::ReplayLastPlain), false);
                        const auto record = picture.SpinRecord(true);
                        ReplayPicture::CellSteps steps;
                        steps.Record = [record] { return record; };
                        picture.Cells(steps);
                        picture.DrawOrder();
                        picture.Show();
                    }};
    parts.Transcript = {.Shown = {{SlotMachineController_ZirudarAvidozaru::ShownBowl, "bowl: "},
                                  {SlotMachineController_ZirudarAvidozaru::ShownWheel, "wheel: "}}};
    MachineRegistry::Add<SlotMachineController_ZirudarAvidozaru>(
        slotdef::Rules_ZirudarAvidozaru::Code, SlotMachineController_ZirudarAvidozaru::ClassName, std::move(parts));
}
