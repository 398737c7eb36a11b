// The machine's registry entry and what serves only the tools (the headless player, the round check, the replay).

#include "machines/hold/SlotMachineController_Riduviza.h"

#include <array>
#include <string>

#include "machines/hold/TipFreeSpinTips_Riduviza.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayChips.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Text.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/data/SaturatingSum.h"
#include "slots/engine/data/SymbolsData.h"
#include "ui/effects/numbers/IconNumberAuto.h"

// Draws the still picture of a broadcast win and enters the machine in the registry together with
// its replay, its transcript labels and the template fields of its two free-spin pop-ups. The
// registry holds DrawReplay as the replay's draw step, and ReplayChips does the drawing through
// two callbacks that share one local multiplier: the count writes it and the label reads it, so
// the count has to run before the labels are made.
void SlotMachineController_Riduviza::DrawReplay(ReplayPicture& picture) {
    const HoldChipTable::Layout band = ChipBand();
    const std::array<std::int64_t, 3> levels = SlotMachineController_Riduviza::RespinMultiplerTipBig_CountSet;
    // A full board of chips counts each at the multiplier of the series' level (params[6]; the first level when the
    // message names none).
    std::int64_t multiplier = 1;
    // The lambda captures the multiplier by reference, so what it stores here is what the label
    // callback sees later in the same draw. Null symbols count as no chip.
    const auto countChips = [&](ReplayPicture& laid, const std::vector<std::int32_t>&) {
        std::size_t chips = 0;
        for (const auto& [reel, symbols] : laid.CurReelSymbolResultDataListDic)
            for (const auto& symbol : symbols)
                chips += symbol != nullptr && symbol->Id >= band.FirstChip && symbol->Id <= band.LastChip;
        // Below a full board the multiplier stays 1 and the labels show the chips' plain values at
        // the bet.
        if (chips < 15) return;
        const bool named = laid.Message != nullptr && laid.Message->params.size() > 6;
        // A message with six params or fewer counts as level 0 and gives 2. A named level 2 gives
        // 5, while a level 3 or the fallback -1 lies outside the table and gives 1.
        const std::int64_t level = named ? ReplayPicture::Number(laid.Message->params[6], -1) : 0;
        multiplier = level >= 0 && level < static_cast<std::int64_t>(levels.size())
                         ? levels[static_cast<std::size_t>(level)]
                         : 1;
    };
    // The band's ids share the one face of the gift chip, so the label alone tells two chips
    // apart. The limit is one below the first chip, which makes the first chip labelled too.
    ReplayChips{.Band = band,
                .Faces = {{band.FirstChip, band.LastChip, std::to_string(GiftChip)}},
                .LabelledAbove = band.FirstChip - 1,
                .JackpotY = 0.0f,
                .ByCount = false,
                .AfterDeal = countChips,
                .LabelOf =
                    [&](const HoldChipTable& chips, const ChipSymbolData& chip, std::int32_t, std::int32_t) {
                        // The multiplier goes into the bet before the label is made, so the short
                        // text is formed from the multiplied value and not from an already
                        // shortened one.
                        HoldChipTable::ChipLabel label = chips.Label(chip, picture.Bet * multiplier);
                        return label;
                    }}
        .Draw(picture);
    picture.AreaAt(0.0f, -50.0f);
}

LUMORA_MACHINE_ENTRY(Riduviza) {
    // The Shown keys are the same constants the machine declares for its reports to the screen
    // listener, and the text beside each is its prefix in the transcript.
    MachineRegistry::Add<SlotMachineController_Riduviza>(
        slotdef::Rules_Riduviza::Code, SlotMachineController_Riduviza::ClassName,
        {.Transcript = {.Shown = {{SlotMachineController_Riduviza::ShownLevel, "re-spin level: "},
                                  {SlotMachineController_Riduviza::ShownRandom, "random symbol shows: "},
                                  {SlotMachineController_Riduviza::ShownPreSpin, "before the re-spin: "},
                                  {SlotMachineController_Riduviza::ShownLabels, "chip labels: "}},
                        .Cell = SlotMachineController_Riduviza::ChipCells()},
         .Replay = {.Frame = ReplayFrame::Framed(0.0f, 0.0f, 25.0f),
                    .Draw = SlotMachineController_Riduviza::DrawReplay}});
    engine::TemplateFields::Declare<TipFreeSpinStartStart_Riduviza>(
        TipFreeSpinStartStart_Riduviza::ClassName, [](engine::FieldTable<TipFreeSpinStartStart_Riduviza>& f) {
            f.Field("IconNumberAuto_Count", &TipFreeSpinStartStart_Riduviza::IconNumberAuto_Count);
        });
    engine::TemplateFields::Declare<TipFreeSpinEndStart_Riduviza>(
        TipFreeSpinEndStart_Riduviza::ClassName, [](engine::FieldTable<TipFreeSpinEndStart_Riduviza>& f) {
            f.Field("IconNumberAuto_WinAmount", &TipFreeSpinEndStart_Riduviza::IconNumberAuto_WinAmount)
                .Field("IconNumberAuto_Count", &TipFreeSpinEndStart_Riduviza::IconNumberAuto_Count);
        });
}
