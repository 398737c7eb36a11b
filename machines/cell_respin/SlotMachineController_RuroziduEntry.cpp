// Rurozidu in the machine registry: its transcript lines and cells and its replay picture.
#include "machines/cell_respin/SlotMachineController_Rurozidu.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/payloads/BetEventData.h"
#include "app/text/NumberFormatter.h"
#include "machines/cell_respin/RuroziduEffects.h"
#include "machines/cell_respin/SlotMachineController_Rurozidu_Cells.h"
#include "machines/cell_respin/SlotMachineController_Rurozidu_S.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayChips.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "slotdef/cell_respin/Rules_Rurozidu.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "ui/effects/numbers/IconNumberAuto.h"

MachineRegistry::Parts SlotMachineController_Rurozidu::RegistryParts() {
    MachineRegistry::Parts parts;
    // A chip shows its coins at the bet; the special chip the sum it has absorbed.
    parts.Transcript = {
        .Shown = {{ShownGrid, "grid: "},
                  {ShownCollection, "chip collection: "},
                  {SlotMachineController_Rurozidu_S::ShownKept, "kept chips: "},
                  {SlotMachineController_Rurozidu_Cells::ShownAbsorbed, "special chip: "},
                  {RuroziduEffects::ShownAt, "effects: "}},
        // The transcript writes each grid on its own: the base grid's or the re-spin grid's cells.
        .Cell = MachineRegistry::CellTextOf<SlotMachineController_Rurozidu_Cells>(
            [](const SlotMachineController_Rurozidu_Cells& cells, std::int32_t, const SymbolData& symbol) {
                if (symbol.Id != Rules::SpecialChip) return cells.Chips.CellText(symbol, cells.BetShown());
                const std::int64_t absorbed = cells.AbsorbedShown();
                return absorbed > 0 ? NumberFormatter::Format(absorbed, "N0") : std::string();
            },
            MachineRegistry::CellTextOf<SlotMachineController_Rurozidu_S>(
                [](const SlotMachineController_Rurozidu_S& base, std::int32_t, const SymbolData& symbol) {
                    // The special chip shows what the re-spin grid absorbed, none on the base grid.
                    return symbol.Id == Rules::SpecialChip ? std::string()
                                                           : base.Chips.CellText(symbol, base.BetShown());
                }))};
    return parts;
}

LUMORA_MACHINE_ENTRY(Rurozidu) {
    using Rules = slotdef::Rules_Rurozidu;
    auto parts = SlotMachineController_Rurozidu::RegistryParts();
    // The still picture of a broadcast win: the value chips with their values, the special chip with its face.
    const std::string chipFace = std::to_string(Rules::ChipSymbol);
    // The special chip on its face with the coins the message names (params[7]; no number without them), a plain
    // symbol drawn for an unknown cell.
    parts.Replay = {.Frame = ReplayFrame::Framed(-5.0f, 0.0f, 0.0f, -3.0f, 0.85f, false), .Draw = [chipFace](ReplayPicture& picture) {
        const auto& params = picture.Message->params;
        const std::int64_t special = params.size() > 7 ? ReplayPicture::Number(params[7], -1) : -1;
        ReplayPicture::CellSteps steps;
        steps.AfterInit = [special](SymbolController& cell, std::int32_t, std::int32_t) {
            if (special >= 0 || ReplayPicture::IdOf(&cell) != Rules::SpecialChip) return;
            if (auto* label = cell.gameObject()->GetComponentInChildren<IconNumberAuto>(true))
                label->gameObject()->SetActive(false);
        };
        ReplayChips{.Band = SlotMachineController_Rurozidu_Cells::ChipBand(),
                    .Faces = {{Rules::FirstChip, Rules::LastOrdinaryChip, chipFace},
                              {Rules::SpecialChip, Rules::SpecialChip, chipFace + "-1"}},
                    .LabelledAbove = Rules::RandomSymbol,
                    .LastPlain = Rules::LastPlain,
                    .LabelOf = [&picture, special](const HoldChipTable& chips, const ChipSymbolData& chip,
                                                   std::int32_t, std::int32_t) {
                        if (chip.Id != Rules::SpecialChip) return chips.Label(chip, picture.Bet);
                        HoldChipTable::ChipLabel label;
                        label.Value = std::max<std::int64_t>(special, 0);
                        return label;
                    }}
            .Draw(picture, steps);
    }};
    MachineRegistry::Add<SlotMachineController_Rurozidu>(slotdef::Rules_Rurozidu::Code,
                                                         SlotMachineController_Rurozidu::ClassName, std::move(parts));
}
