// The machine's registry entry and what serves only the tools (the headless player, the round check, the replay).

#include "machines/hold/SlotMachineController_Zeduza.h"

#include <algorithm>
#include <utility>

#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "net/ClientBase.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/ChipJackpotTypes.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/symbols/SymbolEffectController.h"
#include "ui/effects/numbers/IconNumberAuto.h"

MachineRegistry::Parts SlotMachineController_Zeduza::RegistryParts() {
    MachineRegistry::Parts parts;
    // The machine shows its pools' coins by itself.
    parts.CoinCauses.push_back({Rules::PoolCommand, MachineFeatureReplies::Nothing()});
    return parts;
}

namespace {

// The value a block of the picture shows: the first entry of its size in `listed` ("<width>-<height>-<value>"),
// which it takes; "1" when none is left.
std::string TakeBlockValue(std::vector<std::string>& listed, const SlotMachineController_Zeduza::Block& block) {
    const auto kind = block.Shape();
    const std::string width = std::to_string(kind.Width), height = std::to_string(kind.Height);
    for (auto at = listed.begin(); at != listed.end(); ++at) {
        const std::size_t first = at->find('-');
        const std::size_t second = first == std::string::npos ? std::string::npos : at->find('-', first + 1);
        if (second == std::string::npos) continue;
        if (at->substr(0, first) != width || at->substr(first + 1, second - first - 1) != height) continue;
        std::string value = at->substr(second + 1);
        listed.erase(at);
        return value;
    }
    return "1";
}

// The still picture of a broadcast win: the chips parted into blocks as the re-spins part them (over the window
// the symbols' count gives), each block drawn as one big chip over its cells with its value, a tier's name or its
// multiple of the win's bet; the blocks, reel by reel from the left and each reel from the top, take the entries
// of their size from `zeduza_multiplier` in order. A message without entries shows the chips bare.
void DrawReplay(ReplayPicture& picture) {
    using Self = SlotMachineController_Zeduza;
    using Rules = Self::Rules;
    picture.Lay(picture.Symbols(), true);
    const auto record = picture.SpinRecord(true);
    ReplayPicture::CellSteps steps;
    steps.Record = [record] { return record; };
    picture.Cells(steps);
    picture.DrawOrder();
    if (picture.Message != nullptr && !picture.Message->zeduza_multiplier.empty()) {
        auto& cells = picture.CurReelSymbolResultListDic;
        const auto cellAt = [&cells](int reel, int position) -> SymbolController* {
            const auto found = cells.find(reel);
            if (found == cells.end() || position < 0 || position >= static_cast<int>(found->second.size()))
                return nullptr;
            return found->second[static_cast<std::size_t>(position)].get();
        };
        int rows = 0;
        for (const auto& [reel, list] : cells) rows = std::max(rows, static_cast<int>(list.size()));
        std::vector<Self::Block> blocks = Rules::PartitionRows(rows, [&cellAt](int reel, int position) {
            const SymbolController* cell = cellAt(reel, position);
            return cell != nullptr && cell->CurSymbolData != nullptr && cell->CurSymbolData->Id == Rules::Chip;
        });
        std::stable_sort(blocks.begin(), blocks.end(), [](const Self::Block& a, const Self::Block& b) {
            return a.Reel != b.Reel ? a.Reel < b.Reel : a.Row > b.Row;
        });
        std::vector<std::string> listed = picture.Message->zeduza_multiplier;
        const float rowHeight = picture.CurSlotData->ReelsData->SymbolHeight;
        for (const Self::Block& block : blocks) {
            const auto kind = block.Shape();
            for (int reel = block.Reel; reel < block.Reel + kind.Width; ++reel) {
                for (int row = block.Row; row > block.Row - kind.Height; --row) {
                    if (SymbolController* cell = cellAt(reel, row);
                        cell != nullptr && (reel != block.Reel || row != block.Row))
                        cell->SetSymbolIconAlpha(0.0f);
                }
            }
            SymbolController* anchor = cellAt(block.Reel, block.Row);
            if (anchor == nullptr) continue;
            Self::StretchOver(*anchor, block, rowHeight);
            const std::string text = TakeBlockValue(listed, block);
            const auto multiplier = Rules::ReadMultiplier(text);
            if (!multiplier.Read)
                AppUtilities::Debugger::Warn("Zeduza picture: the block value \"{0}\" reads as 1", text);
            std::int64_t amount = 0;
            if (!multiplier.IsJackpot() && __builtin_mul_overflow(multiplier.Times, record->Bet, &amount)) amount = 0;
            Self::BlockLabel(*anchor, block, multiplier.Tier, amount);
        }
    }
    picture.Show();
}

}  // namespace

LUMORA_MACHINE_ENTRY(Zeduza) {
    auto parts = SlotMachineController_Zeduza::RegistryParts();
    parts.Transcript = {.Shown = {{SlotMachineController_Zeduza::ShownBlocks, "chip blocks: "},
                                  {SlotMachineController_Zeduza::ShownBlockPays, "block collected: "}}};
    // Where the still picture of a broadcast win draws its frame.
    parts.Replay.Frame = ReplayFrame{.FrameAt = engine::Vector2(-3.0f, 4.0f)};
    parts.Replay.Draw = DrawReplay;
    MachineRegistry::Add<SlotMachineController_Zeduza>(slotdef::Rules_Zeduza::Code,
                                                       SlotMachineController_Zeduza::ClassName, std::move(parts));
}
