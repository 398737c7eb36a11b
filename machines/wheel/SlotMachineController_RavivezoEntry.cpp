// Ravivezo in the machine registry: its pool command's coin cause, its transcript lines and its replay picture.
#include "machines/wheel/SlotMachineController_Ravivezo.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/text/NumberFormatter.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/Text.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/wheel/Rules_Ravivezo.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

// Holds nothing but the coin cause; the registry entry at the end adds the replay and the
// transcript to the same value.
MachineRegistry::Parts SlotMachineController_Ravivezo::RegistryParts() {
    MachineRegistry::Parts parts;
    // The jackpots are paid with the spin's coins; a pool command's coin update changes nothing shown.
    parts.CoinCauses.push_back({Shared::PoolCommand, MachineFeatureReplies::Nothing()});
    return parts;
}

// Works in passes: deal the flat symbol list to the reels, make a cell for each symbol, settle
// which cells lie on top, then write the jackpot panel and its note. The spin's state is kept in
// the picture, not in a machine object. Without a message it returns before Show.
void SlotMachineController_Ravivezo::DrawReplay(ReplayPicture& picture) {
    if (picture.Message == nullptr) return;
    const auto& message = *picture.Message;
    const ReplayPicture::SymbolList symbols = picture.Symbols();
    picture.ReelLists();
    picture.Geometry();
    // Symbol k and its coin value go to reel k mod the reels; one that finds its reel full is dropped.
    auto& values = picture.CurReelSymbolResultMutiplierDataListDic;
    values.clear();
    // The smaller of the two counts keeps every reel index valid for Counts. The loop tests reels
    // > 0 before its body runs, so the remainder is never taken by zero.
    const std::int32_t reels = std::min<std::int32_t>(picture.CurReelDataCount, static_cast<std::int32_t>(picture.Counts.size()));
    for (std::size_t k = 0; k < symbols.size() && reels > 0; ++k) {
        // With 5 reels, symbols 2, 7 and 12 go to reel 2, in that order.
        const auto reel = static_cast<std::int32_t>(k % static_cast<std::size_t>(reels));
        auto& list = picture.CurReelSymbolResultDataListDic[reel];
        if (static_cast<std::int32_t>(list.size()) >= picture.Counts[static_cast<std::size_t>(reel)]) continue;
        list.push_back(symbols[k]);
        // A symbol without a multiplier gets 0, so values and symbols dealt here stay paired by
        // position. The skip above passes over both pushes for the same reason.
        values[reel].push_back(k < message.chip_multiplier.size() ? message.chip_multiplier[k] : 0);
    }
    // The symbol dealt last to a reel takes position 0: a, b, c becomes c, b, a. Both dictionaries
    // are turned, or value p would no longer belong to symbol p.
    for (auto& [reel, list] : picture.CurReelSymbolResultDataListDic) std::reverse(list.begin(), list.end());
    for (auto& [reel, list] : values) std::reverse(list.begin(), list.end());
    picture.Origins();

    const bool free = picture.IsFreeSpin();
    const auto record = picture.SpinRecord(true);
    const float pitch = picture.CurSlotData->ReelsData->SymbolHeight;
    // Gives 0 for a position off either end of the reel or for an empty entry, so the look-ups at
    // p - 2, p - 1 and p + 1 below need no bounds tests.
    const auto idAt = [&](std::int32_t reel, std::int32_t position) {
        const auto& list = picture.CurReelSymbolResultDataListDic[reel];
        return position >= 0 && position < static_cast<std::int32_t>(list.size()) && list[static_cast<std::size_t>(position)]
                   ? list[static_cast<std::size_t>(position)]->Id
                   : 0;
    };
    picture.CurReelSymbolResultListDic.clear();
    for (std::int32_t reel = 0; reel < picture.CurReelDataCount; ++reel) {
        auto& cells = picture.CurReelSymbolResultListDic[reel];
        // Set again for each reel because the picture holds the height; otherwise BigReel's height
        // would carry over to the reels after it.
        picture.SymbolHeight = reel == Shared::BigReel ? SymbolHeight_0 : pitch;
        const auto& list = picture.CurReelSymbolResultDataListDic[reel];
        for (std::int32_t p = 0; p < static_cast<std::int32_t>(list.size()); ++p) {
            SymbolController* cell = picture.MakeCell(reel, p, list[static_cast<std::size_t>(p)], record);
            // Null cells are stored too, so index p in cells still matches index p in the reel's
            // values when the last pass raises them.
            cells.emplace_back(cell);
            if (cell == nullptr || cell->CurSymbolData == nullptr) continue;
            const std::int32_t id = cell->CurSymbolData->Id;
            // A tall symbol's top cell shows the whole picture; the cells it covers hide.
            if (reel < Shared::Reels && TallOn(reel, id)) {
                const TallLook look = LookOf(reel, id, idAt(reel, p - 1), idAt(reel, p - 2), true, idAt(reel, p + 1) == id);
                ApplyLook(*cell, look);
                if (look.Shape == TallLook::Kind::Tall) cell->transform()->SetAsLastSibling();
            }
            // A coin value on a pay symbol of a reel that shows them.
            const auto& reelValues = values[reel];
            const std::int32_t value = p < static_cast<std::int32_t>(reelValues.size()) ? reelValues[static_cast<std::size_t>(p)] : 0;
            // The look has been applied by now, so a cell whose container it switched off gets no
            // badge.
            if (Shared::IsPay(id) && value >= 1 && cell->GetContainerActive() && Shared::CarriesValues(reel, free))
                Badge(*cell, reel, value, picture.Bet);
        }
    }
    picture.DrawOrder();
    // Runs after DrawOrder so that cells with a value end up above the order set there. Positions
    // go from high to low, which makes position 0 the last one raised on its reel.
    for (const auto& [reel, cells] : picture.CurReelSymbolResultListDic) {
        const auto& reelValues = values[reel];
        for (std::size_t p = cells.size(); p-- > 0;)
            if (cells[p] != nullptr && p < reelValues.size() && reelValues[p] >= 1) cells[p]->transform()->SetAsLastSibling();
    }
    // The pools' panel on the frame at the win's bet.
    const std::array<std::int64_t, Tiers> panel = {picture.Bet * ReplayPanelMultiples[0], picture.Bet * ReplayPanelMultiples[1],
                                                   picture.Bet * ReplayPanelMultiples[2]};
    static constexpr std::array<const char*, Tiers> kPanelTexts = {"JackPotMinorValue", "JackPotMajorValue", "JackPotGrandValue"};
    // This text serves only to find the panel, whose copy is its parent's. If it isn't found, an
    // empty object takes the panel's place and the loop below makes the labels. With no frame
    // there is no copy, yet the note still lists the tiers.
    const engine::Transform* minor = picture.MachineObject != nullptr ? picture.MachineObject->Find(kPanelTexts[0]) : nullptr;
    engine::GameObject* copy =
        picture.FrameIma == nullptr ? nullptr
        : minor != nullptr && minor->parent() != nullptr
            ? ReplayPicture::Overlay(minor->parent()->gameObject(), picture.FrameIma->transform(), "Jackpod", engine::Vector2(-38.0f, 245.0f))
            : engine::GameObject::Create("Jackpod", picture.FrameIma->gameObject());
    std::string note = "jackpot panel:";
    for (std::size_t tier = 0; tier < Tiers; ++tier) {
        const std::string text = "$" + NumberFormatter::Format(panel[tier], "N0");
        note += std::string(tier == 0 ? " " : ", ") + Shared::TierNames[tier] + " " + text;
        if (copy == nullptr) continue;
        engine::Transform* found = copy->transform()->Find(kPanelTexts[tier]);
        auto* label = found != nullptr ? found->gameObject()->GetComponent<engine::Text>() : nullptr;
        if (label == nullptr) {
            engine::GameObject* made = engine::GameObject::Create(kPanelTexts[tier], copy);
            label = made->AddComponent<engine::Text>();
        }
        label->text = text;
    }
    picture.Notes.push_back(note);
    picture.Show();
}

LUMORA_MACHINE_ENTRY(Ravivezo) {
    auto parts = SlotMachineController_Ravivezo::RegistryParts();
    parts.Replay = {.Frame = ReplayFrame::Framed(-3.0f, 38.0f, 0.0f, -3.0f, 0.8f, false),
                    .Draw = SlotMachineController_Ravivezo::DrawReplay};
    parts.Transcript = {.Shown = {{SlotMachineController_Ravivezo::ShownValues, "coin values: "},
                                  {SlotMachineController_Ravivezo::ShownBigWild, "big wild: "},
                                  {SlotMachineController_Ravivezo::ShownJackpot, "coin-value jackpot: "},
                                  {SlotMachineController_Ravivezo::ShownSuper, "super free-spin lamps: "},
                                  {SlotMachineController_Ravivezo::ShownTall, "tall symbols: "}}};
    // parts is moved away here, so the replay and transcript must be filled in before this call.
    MachineRegistry::Add<SlotMachineController_Ravivezo>(slotdef::Rules_Ravivezo::Code,
                                                         SlotMachineController_Ravivezo::ClassName, std::move(parts));
}
