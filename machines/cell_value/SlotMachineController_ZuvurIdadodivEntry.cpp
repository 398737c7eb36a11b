// ZuvurIdadodiv in the machine registry: the coin cause and round-check capture of its pools, its transcript lines and
// its replay picture with the lantern board; its balloon effect's template fields.
#include "machines/cell_value/SlotMachineController_ZuvurIdadodiv.h"

#include <string>
#include <utility>

#include "app/log/Debugger.h"
#include "machines/cell_value/ZuvurIdadodivBalloonEffect.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/templates/TemplateFields.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/cell_value/Rules_ZuvurIdadodiv.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "ui/effects/numbers/IconNumberAuto.h"

MachineRegistry::Parts SlotMachineController_ZuvurIdadodiv::RegistryParts() {
    return {.Replies = {}, .CoinCauses = {{PoolCommand, MachineFeatureReplies::Prize(true)}}};
}

namespace {

// One lantern of the picture over the cell (reel x, row y from the bottom): a copy of its kind's template from the
// winner's machine (or, without one, a plain cell of its cell template), a coin lantern showing its coins at the
// win's bet; none for "0", a place outside the board or a text that names no lantern (logged).
void PictureLantern(ReplayPicture& picture, const std::string& text, int x, int y) {
    using Self = SlotMachineController_ZuvurIdadodiv;
    using Rules = Self::Rules;
    if (x < 0 || x >= Rules::Reels || y < 0 || y >= Rules::Rows || text == "0" || picture.ReelsRect == nullptr) return;
    const auto lantern = Rules::Parse(text);
    if (!lantern) {
        AppUtilities::Debugger::Warn("ZuvurIdadodiv picture: \"{0}\" names no lantern", text);
        return;
    }
    const int kind = Self::LanternKind(*lantern);
    if (kind < 0) return;
    // The copy has no controller: the lantern's template is found under the machine's object, as its build finds it.
    const SymbolController* from =
        picture.MachineObject != nullptr
            ? ChildParts::Part<SymbolController>(picture.MachineObject, Self::LanternTemplateNames[kind])
            : nullptr;
    engine::Transform* reels = picture.ReelsRect->transform();
    engine::GameObject* made = from != nullptr ? engine::GameObject::Instantiate(from->gameObject(), reels)
                               : picture.MakeSymbol ? picture.MakeSymbol(reels)
                                                    : nullptr;
    if (made == nullptr) return;
    made->SetName(std::string("Lantern_") + Self::LanternKindWords[kind]);
    made->SetActive(true);
    const engine::Vector2 origin = static_cast<std::size_t>(x) < picture.CurSlotReelPosList.size()
                                       ? picture.CurSlotReelPosList[static_cast<std::size_t>(x)]
                                       : engine::Vector2();
    const float pitch = picture.CurSlotData->ReelsData->SymbolHeight;
    made->transform()->SetLocalPosition(engine::Vector3(origin.x, origin.y + pitch * static_cast<float>(y), 0.0f));
    made->transform()->SetAsLastSibling();
    std::string& over = picture.Over[{x, y}];
    over = std::string(Self::LanternKindWords[kind]) + " lantern";
    if (*lantern <= 0) return;
    const engine::Transform* number = made->transform()->Find(Self::EffectNames[Self::SlotNumber]);
    IconNumberAuto* widget = number != nullptr ? number->gameObject()->GetComponent<IconNumberAuto>() : nullptr;
    if (widget == nullptr) {
        if (auto* cell = made->GetComponent<SymbolController>()) widget = picture.AddLabel(*cell, nullptr);
    }
    std::int64_t coins = 0;
    if (__builtin_mul_overflow(*lantern, picture.Bet, &coins)) coins = 0;
    if (widget != nullptr) widget->NumberSet(coins, false);
    if (widget != nullptr) {
        for (const auto& part : widget->StringSelect) over += (&part == &widget->StringSelect.front() ? " " : "") + part;
    }
}

// The still picture of a broadcast win: the symbols of `elements1` (of `elements` without them), the collect symbols
// (12) drawn over the others, and the board of `lantern_list` (20 lanterns, five a row from the top) over the cells; a
// board of another size draws no lanterns.
void DrawReplay(ReplayPicture& picture) {
    using Rules = SlotMachineController_ZuvurIdadodiv::Rules;
    if (picture.Message == nullptr) return;
    // A message of an older server lists the cells in `elements` only.
    const auto& ids = picture.Message->elements1.empty() ? picture.Message->elements : picture.Message->elements1;
    picture.Lay(picture.Symbols(ids), false);
    picture.Cells();
    for (auto& [reel, cells] : picture.CurReelSymbolResultListDic) {
        for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
            if (*it != nullptr && (*it)->CurSymbolData != nullptr && (*it)->CurSymbolData->Id == Rules::CollectId)
                (*it)->transform()->SetAsLastSibling();
        }
    }
    const auto& board = picture.Message->lantern_list;
    if (board.size() == static_cast<std::size_t>(Rules::Cells)) {
        for (int i = 0; i < Rules::Cells; ++i)
            PictureLantern(picture, board[static_cast<std::size_t>(i)], i % Rules::Reels, Rules::Rows - 1 - i / Rules::Reels);
    }
    picture.Show();
}

}  // namespace

LUMORA_MACHINE_ENTRY(ZuvurIdadodiv) {
    auto parts = SlotMachineController_ZuvurIdadodiv::RegistryParts();
    parts.Transcript = {.Shown = {{SlotMachineController_ZuvurIdadodiv::ShownRise, "lanterns rise: "},
                                  {SlotMachineController_ZuvurIdadodiv::ShownCollected, "lanterns collected: "},
                                  {SlotMachineController_ZuvurIdadodiv::ShownCoinGlow, "coin lanterns glow: "},
                                  {SlotMachineController_ZuvurIdadodiv::ShownLanterns, "lanterns: "},
                                  {SlotMachineController_ZuvurIdadodiv::ShownReels, "reels: "},
                                  {SlotMachineController_ZuvurIdadodiv::ShownBetTip, "bet-change tip: "}}};
    // Where the still picture of a broadcast win draws its frame.
    parts.Replay.Frame = ReplayFrame{.BackgroundAt = engine::Vector2(0.0f, -20.0f), .ReelsAt = engine::Vector2(0.0f, -20.0f), .ReelsSizeOfBackground = true, .FrameAt = engine::Vector2(-12.0f, 14.0f)};
    parts.Replay.Draw = DrawReplay;
    MachineRegistry::Add<SlotMachineController_ZuvurIdadodiv>(
        slotdef::Rules_ZuvurIdadodiv::Code, SlotMachineController_ZuvurIdadodiv::ClassName, std::move(parts));
    engine::TemplateFields::Declare<ZuvurIdadodivBalloonEffect>(
        ZuvurIdadodivBalloonEffect::ClassName, [](engine::FieldTable<ZuvurIdadodivBalloonEffect>& f) {
            f.Field("Type", &ZuvurIdadodivBalloonEffect::Type)
                .Field("IsCoinScaleEffect", &ZuvurIdadodivBalloonEffect::IsCoinScaleEffect)
                .Field("Coin_IconNumberAutoIntialScale", &ZuvurIdadodivBalloonEffect::Coin_IconNumberAutoIntialScale);
        });
}
