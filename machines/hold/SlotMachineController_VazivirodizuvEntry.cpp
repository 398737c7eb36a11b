// The machine's registry entry and what serves only the tools (the headless player, the round check, the replay).

#include "machines/hold/SlotMachineController_Vazivirodizuv.h"

#include <algorithm>
#include <utility>

#include "machines/kit/replay/ReplayChips.h"
#include "net/ClientBase.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/tween/TweenManager.h"
#include "slots/engine/data/SaturatingSum.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "ui/effects/numbers/IconNumberAuto.h"

// Draws one replayed result as a picture and registers the machine under its rules' code.
// DrawReplay prepares two sets of hooks: a cell step that labels chip symbols, and a ReplayChips
// description that gives chips their values. The deal hook files the message's multipliers by reel
// in the picture and the label hook reads them back by reel and position, so the deal has to come
// first. The entry at the end starts from RegistryParts, adds the transcript lines and the replay
// drawing, and moves the whole into the registry.
void SlotMachineController_Vazivirodizuv::DrawReplay(ReplayPicture& picture) {
    const HoldChipTable::Layout band = ChipBand();
    // The reel multiplier of each chip, dealt with the symbols (an entry below 0 deals nothing).
    const auto dealMultipliers = [](ReplayPicture& laid, const std::vector<std::int32_t>& reels) {
        auto& lists = laid.CurReelSymbolResultMutiplierDataListDic;
        // The lists belong to the picture and are only appended to below, so leftovers of an
        // earlier deal would shift the positions.
        lists.clear();
        const auto& listed = laid.Message->chip_multiplier;
        // The shorter of the two lists sets the end, so neither is read past its last entry.
        for (std::size_t k = 0; k < reels.size() && k < listed.size(); ++k)
            if (reels[k] >= 0 && listed[k] >= 0) lists[reels[k]].push_back(listed[k]);
        // Position 0 is the entry dealt last. With reels {0, 0, 2} and multipliers {1, 3, 2}, reel
        // 0 collects {1, 3} and becomes {3, 1}, so its position 0 is multiplied by 3.
        for (auto& [reel, list] : lists) std::reverse(list.begin(), list.end());
    };
    const auto multiplierAt = [&picture](std::int32_t reel, std::int32_t position) -> std::int64_t {
        // Looked up with find, as operator[] would add an empty list for each reel asked about.
        const auto found = picture.CurReelSymbolResultMutiplierDataListDic.find(reel);
        if (found == picture.CurReelSymbolResultMutiplierDataListDic.end()) return 1;
        const auto& list = found->second;
        // A position past the list counts as 1. The position must not be negative: it would pass
        // this test and index outside the list.
        return position < static_cast<std::int32_t>(list.size()) ? list[static_cast<std::size_t>(position)] : 1;
    };
    HoldChipTable drawn(band);
    if (picture.CurSlotData != nullptr) drawn.Build(*picture.CurSlotData);
    // The hooks below hold this function's locals by reference, so they must not be called after
    // it returns.
    ReplayPicture::CellSteps steps;
    // The plain chip shows a chip drawn by weight (for the look only), the lucky chip its letter.
    steps.AfterInit = [&](SymbolController& cell, std::int32_t, std::int32_t) {
        const std::int32_t id = ReplayPicture::IdOf(&cell);
        if (id != Rules::Chip && id != Rules::LuckyChip) return;
        IconNumberAuto* widget = picture.AddLabel(cell, nullptr);
        if (widget == nullptr) return;
        widget->SetPrefix("number_");
        if (id == Rules::LuckyChip) {
            widget->StringSet("l", 1.0f);
        } else if (const auto chip = drawn.FeedDraw(false)) {
            widget->StringSet(HoldChipTable::ChipLabel::ShortText(drawn.Value(*chip, picture.Bet)), 1.0f);
        }
    };
    ReplayChips{
        .Band = band,
        .Faces = {{Rules::Chip, Rules::LastValueChip, std::to_string(Rules::Chip)}},
        .LabelledAbove = Rules::Chip - 1,
        .JackpotY = 0.0f,
        .ByCount = false,
        .LastPlain = ReplayLastPlain,
        .AfterDeal =
            [&](ReplayPicture& laid, const std::vector<std::int32_t>& reels) {
                // dealMultipliers reads the message without a check of its own, so a picture
                // without one is stopped here.
                if (laid.Message != nullptr) dealMultipliers(laid, reels);
            },
        .LabelOf =
            [&](const HoldChipTable& chips, const ChipSymbolData& chip, std::int32_t reel, std::int32_t position) {
                const std::int64_t times = multiplierAt(reel, position);
                HoldChipTable::ChipLabel label;
                // A multiplier of 0 or 1 leaves the chip's value as it is. A chip worth 500 at
                // this bet shows 1500 with a multiplier of 3 and 500 with 0.
                label.Value = chips.Value(chip, picture.Bet) * (times >= 2 ? times : 1);
                label.Short = true;
                return label;
            }}
        .Draw(picture, steps);
    picture.AreaAt(0.0f, -30.0f);
}

MachineRegistry::Parts SlotMachineController_Vazivirodizuv::RegistryParts() {
    MachineRegistry::Parts parts;
    return parts;
}

LUMORA_MACHINE_ENTRY(Vazivirodizuv) {
    auto parts = SlotMachineController_Vazivirodizuv::RegistryParts();
    // Transcript and Replay are each assigned whole, so anything RegistryParts put into either of
    // them would be replaced here.
    parts.Transcript = {.Shown = {{SlotMachineController_Vazivirodizuv::ShownMeters, "reel meters: "},
                                  {SlotMachineController_Vazivirodizuv::ShownLucky, "lucky chip: "},
                                  {SlotMachineController_Vazivirodizuv::ShownMultiplied, "reels multiplied: "},
                                  {SlotMachineController_Vazivirodizuv::ShownMultiplierTip, "multiplier tip: "},
                                  {SlotMachineController_Vazivirodizuv::ShownWilds, "wilds: "},
                                  {SlotMachineController_Vazivirodizuv::ShownPlusOne, "re-spins: "},
                                  {SlotMachineController_Vazivirodizuv::ShownIdleGlow, "idle glow: "}},
                        .Cell = HoldAndSpinMachine::ChipCells()};
    parts.Replay = {.Frame = ReplayFrame::Framed(0.0f, 0.0f, 0.0f),
                    .Draw = SlotMachineController_Vazivirodizuv::DrawReplay};
    MachineRegistry::Add<SlotMachineController_Vazivirodizuv>(
        slotdef::Rules_Vazivirodizuv::Code, SlotMachineController_Vazivirodizuv::ClassName, std::move(parts));
}
