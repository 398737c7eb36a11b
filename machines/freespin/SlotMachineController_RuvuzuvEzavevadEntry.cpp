// RuvuzuvEzavevad's entry in the machine registry, kept apart from the live machine: its transcript's lines and its
// replay picture.
#include "machines/freespin/SlotMachineController_RuvuzuvEzavevad.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "platform/engine/core/Random.h"
#include "slotdef/freespin/Rules_RuvuzuvEzavevad.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

// The still picture of a broadcast win: each wild with the multiplier cover of its reel; the message lists the
// multipliers (params[7] on) of the reels that hold a wild only, in reel order, the others counting 1.
void DrawReplay(ReplayPicture& picture) {
    constexpr std::int32_t kWild = 11;
    constexpr std::int32_t kWildScatter = 13;
    const ReplayPicture::SymbolList symbols = picture.Symbols();
    picture.Lay(symbols, true);
    std::vector<bool> wildReels;
    // Each reel adds exactly one flag, so wildReels has CurReelDataCount entries.
    // ReplayMultipliers gives back at least one multiplier per flag, which the unchecked indexing
    // by reel further down depends on.
    for (std::int32_t reel = 0; reel < picture.CurReelDataCount; ++reel) {
        const auto& list = picture.CurReelSymbolResultDataListDic[reel];
        wildReels.push_back(std::any_of(list.begin(), list.end(), [](const std::shared_ptr<SymbolData>& symbol) {
            return symbol != nullptr &&
                   (symbol->Type == SymbolData::kTypeWild || symbol->Type == SymbolData::kTypeWildScatter);
        }));
    }
    const std::vector<std::int64_t> multipliers =
        SlotMachineController_RuvuzuvEzavevad::ReplayMultipliers(picture.Message->params, wildReels);
    const auto& dealt = picture.CurReelSymbolResultDataListDic;
    ReplayPicture::CellSteps steps;
    steps.BindReel = 0;
    // The step holds references to dealt and multipliers, both local here, so it must not be kept
    // or called after this function returns.
    steps.Cover = [&dealt, &multipliers](std::int32_t reel, std::int32_t position) -> std::int32_t {
        const auto& symbol = dealt.at(reel)[static_cast<std::size_t>(position)];
        if (symbol == nullptr || (symbol->Id != kWild && symbol->Id != kWildScatter)) return -1;
        // Range leaves out its upper bound, so the draw gives 1, 2 or 3. It is passed as a
        // function so that a number is drawn only for a wild at multiplier 1 on reel index 2.
        return SlotMachineController_RuvuzuvEzavevad::ReplayCover(multipliers[static_cast<std::size_t>(reel)], reel,
                                                                  [] { return ReplayPicture::Draws().Range(1, 4); });
    };
    picture.Cells(steps);
    picture.DrawOrder();
    // A wild of a reel that multiplies shows its multiplier.
    for (std::int32_t reel = 0; reel < picture.CurReelDataCount; ++reel) {
        const std::int64_t multiplier = multipliers[static_cast<std::size_t>(reel)];
        const auto& list = dealt.at(reel);
        // ReplayCover gives cover 1 for a multiplier of 2 and, outside reel index 2, for 1 as
        // well, so the text over the cell is what tells them apart. A reel at 1 leaves the loop at
        // once.
        for (std::size_t position = 0; position < list.size() && multiplier > 1; ++position) {
            if (list[position] != nullptr && (list[position]->Id == kWild || list[position]->Id == kWildScatter))
                picture.Over[{reel, static_cast<std::int32_t>(position)}] = "x" + std::to_string(multiplier);
        }
    }
    picture.Show();
}

}  // namespace

std::vector<std::int64_t> SlotMachineController_RuvuzuvEzavevad::ReplayMultipliers(
    const std::vector<std::string>& params, const std::vector<bool>& wildReels) {
    std::vector<std::int64_t> multipliers;
    for (std::size_t i = 7; i < params.size(); ++i) multipliers.push_back(ReplayPicture::Number(params[i], 1));
    // Spreads the short list over the reels by inserting a 1 at each reel without a wild. With
    // "3", "5" and wilds on reels 1 and 3 of five, [3,5] becomes [1,3,5], then [1,3,1,5], then
    // [1,3,1,5,1]. The reels must be taken in ascending order, since each insertion moves the
    // later values to their own index. A list that runs out early is filled up with 1.
    for (std::size_t reel = 0; reel < wildReels.size(); ++reel) {
        if (!wildReels[reel] || reel >= multipliers.size())
            multipliers.insert(multipliers.begin() + static_cast<std::ptrdiff_t>(std::min(reel, multipliers.size())), 1);
    }
    return multipliers;
}

std::int32_t SlotMachineController_RuvuzuvEzavevad::ReplayCover(std::int64_t multiplier, std::int32_t reel,
                                                                const std::function<std::int32_t()>& draw) {
    // The cover is an index, not the multiplier: 5 gives 3. A value outside 1, 2, 3 and 5 gives
    // -1, no cover.
    switch (multiplier) {
    case 1: return reel == 2 ? draw() : 1;
    case 2: return 1;
    case 3: return 2;
    case 5: return 3;
    default: return -1;
    }
}

LUMORA_MACHINE_ENTRY(RuvuzuvEzavevad) {
    MachineRegistry::Add<SlotMachineController_RuvuzuvEzavevad>(
        slotdef::Rules_RuvuzuvEzavevad::Code, SlotMachineController_RuvuzuvEzavevad::ClassName,
        {.Transcript = {.Shown = {{SlotMachineController_RuvuzuvEzavevad::ShownSticky, "sticky wilds: "},
                                  {SlotMachineController_RuvuzuvEzavevad::ShownMultipliers, "wild multipliers: "}}},
         .Replay = {.Draw = DrawReplay}});
}
