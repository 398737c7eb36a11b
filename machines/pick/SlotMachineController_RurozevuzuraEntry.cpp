// Rurozevuzura's registry entry and what of it only the tools use (the live machine is beside it).
#include "machines/pick/SlotMachineController_Rurozevuzura.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/series/FreeSpinTypeChoice.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "machines/kit/registry/SymbolWords.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Mask.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/pick/Rules_Rurozevuzura.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

// Starts from the parts shared by the pick machines, bound to the select command and its reply
// event, then adds a second reply route that ties FeatureCommand to FeatureEvent. The entry at the
// end fills in the transcript, tap and replay parts before registering.
MachineRegistry::Parts SlotMachineController_Rurozevuzura::RegistryParts() {
    using Replies = MachineFeatureReplies;
    auto parts = PickRegistryParts(Shared::PickCommand, SelectReplyEvent);
    parts.Replies.push_back({Shared::FeatureCommand, Replies::FeatureSelect(FeatureEvent)});
    return parts;
}

namespace {

using Shared = slotdef::Rules_Rurozevuzura;

// The gold-pays bar's tips: the player closes the start tip, then keeps the bet step in force in the bet tip.
bool AnswerBarTips(RurozevuzuraGoldPaysBar* bar, MachineRegistry::Player& player) {
    // True tells the caller that a tip is up, even when nothing was pressed yet; false means there
    // is no bar or no tip to answer.
    if (bar == nullptr) return false;
    if (bar->IsGuideShowing()) {
        if (!player.Looked()) return true;
        player.Say("the player closes the gold-pays start tip");
        MachineRegistry::Player::PressOr(bar->StartTipCloseBtn.get(), [bar] { bar->OnGoldPaysStartTipClose(); });
        return true;
    }
    if (!bar->IsBetTipShowing()) return false;
    // A step has already been chosen while the tip still shows, so the player waits instead of
    // pressing a second time.
    if (bar->IsBetSelect) {
        player.Wait();
        return true;
    }
    if (!player.Looked()) return true;
    // The clamp keeps the index inside BetBtns. The spoken step counts from one, so index 2 is
    // announced as bet step 3.
    const auto step = std::clamp(bar->CurrentIndex, 0, RurozevuzuraGoldPaysBar::BetSteps - 1);
    player.Say("the player keeps bet step " + std::to_string(step + 1) + " in the bet tip");
    MachineRegistry::Player::PressOr(bar->BetBtns[static_cast<std::size_t>(step)].get(), [bar, step] { bar->OnGoldPaysBetTipBetSelect(step); });
    return true;
}

// The player's choice of the type, at random among the offered ones, and the bar's tips.
bool AnswerChoice(SlotMachineController& machine, MachineRegistry::Player& player, MachineRegistry::TapAt at) {
    // The cast is unchecked. It holds because AnswerChoice is installed only as the tap of this
    // machine's own entry, below.
    auto& self = static_cast<SlotMachineController_Rurozevuzura&>(machine);
    // Frame taps go to the bar's tips alone; the other tap points go to the type choice.
    if (at == MachineRegistry::TapAt::Frame) return AnswerBarTips(self.GoldPaysBar_N.get(), player);
    return FreeSpinTypeChoice::PlayerPicks(self.TypeChoice(), player, at, slotdef::Rules_Rurozevuzura::FreeSpinsOf);
}

// The still picture of a broadcast win: the cells on their rows, a tall gold symbol shown once where the window
// cuts it (the piece of a cut end moved into the window, the pieces under a whole one hidden), the frame's top, and
// the gold-pays bar lit to the winner's bet level; the machine area at 1.1 times its size, 10 lower.
void DrawReplay(ReplayPicture& picture) {
    picture.Lay(picture.Symbols(), false);
    const auto record = picture.SpinRecord(false);
    ReplayPicture::CellSteps steps;
    // The closure keeps its own copy of the record, so every cell is drawn from the one read
    // above.
    steps.Record = [record] { return record; };
    picture.Cells(steps);
    // The reel area clips by its image.
    if (picture.ReelsRect != nullptr) {
        if (auto* image = picture.ReelsRect->GetComponent<engine::Image>()) image->SetEnabled(true);
        if (auto* mask = picture.ReelsRect->GetComponent<engine::Mask>()) mask->SetEnabled(true);
    }
    const float h = picture.SymbolHeight;
    for (std::int32_t reel = 0; reel < picture.CurReelDataCount; ++reel) {
        const auto& cells = picture.ReelCells(reel);
        // The tests below read positions 0, 1 and 2, so a reel with fewer cells stays as it was
        // laid.
        if (cells.size() < 3) continue;
        // An empty cell counts as not tall. The move and hide helpers dereference their cell,
        // which works because they are called only on positions this test found tall.
        const auto tall = [&](std::size_t p) { return cells[p] && Shared::IsTall(ReplayPicture::IdOf(cells[p].get())); };
        const auto move = [&](std::size_t p, float by) {
            engine::Transform* at = cells[p]->transform();
            engine::Vector3 to = at->localPosition();
            to.y += by;
            at->SetLocalPosition(to);
        };
        const auto hide = [&](std::size_t p) { cells[p]->SetContainerActive(false); };
        // Position 0 is the low end and 2 the high end. With no gold, a lone middle, or both ends
        // without the middle, no branch matches and the cells stay put.
        const bool low = tall(0), middle = tall(1), high = tall(2);
        if (low && !middle && !high) {
            // Only the low end is gold, so its picture drops by one cell: with h at 100, a cell at
            // y -100 goes to -200.
            move(0, -h);
        } else if (low && middle && high) {
            // The whole symbol is in the window. The middle cell stays as its single picture and
            // the two outer ones go dark.
            hide(0);
            hide(2);
        } else if (middle && (low || high)) {
            // Two neighbours are gold, so the end cell keeps the picture and the middle one is
            // hidden; otherwise the symbol would show twice.
            hide(1);
        } else if (!low && !middle && high) {
            // The mirror of the first case: a lone gold at the high end rises by one cell.
            move(2, h);
        }
    }
    picture.FrameTop(engine::Vector2(0.0f, 40.0f));
    const engine::Transform* bar = picture.MachineObject != nullptr
                                       ? picture.MachineObject->Find(SlotMachineController_Rurozevuzura::GoldPaysName)
                                       : nullptr;
    const engine::Vector2 barAt(0.0f, -172.0f);
    engine::GameObject* copy = ReplayPicture::Overlay(bar != nullptr ? bar->gameObject() : nullptr,
                                                      picture.FrameIma != nullptr ? picture.FrameIma->transform() : nullptr,
                                                      SlotMachineController_Rurozevuzura::GoldPaysName, barAt);
    if (copy == nullptr && picture.FrameIma != nullptr) {
        // The machine's object has no bar of its own: the plain bar the machine makes when it plays.
        copy = GoldPaysBar::TakeOrMake<RurozevuzuraGoldPaysBar>(nullptr, SlotMachineController_Rurozevuzura::GoldPaysName,
                                                                picture.FrameIma->gameObject())
                   ->gameObject();
        // Overlay was given barAt to place its copy; a bar made here has to be put at the same
        // spot by hand, and last among its siblings so that it draws over them.
        copy->transform()->SetLocalPosition(engine::Vector3(barAt.x, barAt.y, 0.0f));
        copy->transform()->SetAsLastSibling();
    }
    if (copy != nullptr) {
        // The level counts from zero and falls back to 0 without a message. A level of 3 lights
        // the bar and is noted as bet step 4.
        const std::int32_t level = picture.Message != nullptr ? picture.Message->bet_index : 0;
        if (auto* shown = copy->GetComponent<RurozevuzuraGoldPaysBar>()) shown->OnBet_Broadcast(level);
        picture.Notes.push_back("gold-pays bar: gold up to bet step " + std::to_string(level + 1));
    }
    for (std::int32_t reel = 0; reel < picture.CurReelDataCount; ++reel) {
        for (const auto& cell : picture.ReelCells(reel)) {
            if (!cell) continue;
            // Only z is flattened; x and y keep the shifts given to the tall symbols above, so
            // this pass has to leave them alone.
            engine::Vector3 at = cell->transform()->localPosition();
            at.z = 0.0f;
            cell->transform()->SetLocalPosition(at);
        }
    }
    picture.DrawOrder();
    picture.Show();
    picture.AreaAt(0.0f, -10.0f);
}

}  // namespace

LUMORA_MACHINE_ENTRY(Rurozevuzura) {
    auto parts = SlotMachineController_Rurozevuzura::RegistryParts();
    // Pairs the names under which the machine and its bar report to the screen with the words that
    // open their transcript lines.
    parts.Transcript = {.Shown = {{SlotMachineController_Rurozevuzura::ShownChoice, "free-spin type: "},
                                  {RurozevuzuraGoldPaysBar::ShownBetTip, "gold-pays bar: "},
                                  {SlotMachineController_Rurozevuzura::ShownTall, "tall gold: "},
                                  {SlotMachineController_Rurozevuzura::ShownTriple, "wild x3: "}}};
    parts.Tap = AnswerChoice;
    parts.Replay = {.Frame = ReplayFrame::Framed(0.0f, 0.0f, -40.0f, 0.0f, 1.1f), .Draw = DrawReplay};
    // The parts are moved into the registry here, so everything they carry must be set before this
    // call and nothing may read them after it.
    MachineRegistry::Add<SlotMachineController_Rurozevuzura>(slotdef::Rules_Rurozevuzura::Code,
                                                             SlotMachineController_Rurozevuzura::ClassName,
                                                             std::move(parts));
    engine::TemplateFields::Declare<FreeSpinTypeChoice>(FreeSpinTypeChoice::ClassName);
    JackpotPickScene::DeclareTemplateClasses();
}
