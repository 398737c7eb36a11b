#include "machines/cell_respin/SlotMachineController_DuzuRoza.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/FeatureGameEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "machines/cell_respin/SlotMachineController_DuzuRoza_Cells.h"
#include "machines/cell_respin/SlotMachineController_DuzuRoza_S.h"
#include "machines/kit/ReplayChips.h"
#include "slots/engine/SymbolController.h"
#include "slots/engine/SymbolsData.h"
#include "ui/effects/numbers/IconNumberAuto.h"
#include "net/ClientBase.h"
#include "net/MachineFeatureReplies.h"
#include "net/NetEvents.h"
#include "app/payloads/BetEventData.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/SlotData.h"
#include "slots/engine/SlotReelsController.h"

MachineRegistry::Parts SlotMachineController_DuzuRoza::RegistryParts() {
    MachineRegistry::Parts parts;
    parts.Replies.push_back(
        {"zivudirFeature", MachineFeatureReplies::Decoded<ProtoMessage::ZivudirFeatureResp>(
                               "DuzuRoza_GetFeature", [](const std::shared_ptr<ProtoMessage::ZivudirFeatureResp>& r) {
                                   auto data = std::make_shared<FeatureGameEventData>();
                                   data->Amount1 = r->bet;
                                   data->Amount2 = r->leftSpin;
                                   data->Amount3 = r->feature_mode;
                                   return data;
                               })});
    parts.Transcript = {.Shown = {{ShownGrid, "grid: "}, {ShownCollection, "chip collection: "}, {ShownLadder, "ladder: "}}};
    return parts;
}

void SlotMachineController_DuzuRoza::BuildGrids() {
    if (!Grids.empty()) return;
    for (std::int32_t i = 0; i < slotdef::Rules_DuzuRoza::Grids; ++i) {
        engine::GameObject* object = engine::GameObject::Create("Grid" + std::to_string(i), gameObject());
        engine::GameObject::Create("Reels", object)->AddComponent<SlotReelsController>();
        if (i == slotdef::Rules_DuzuRoza::CellGrid) {
            Grids.push_back(object->AddComponent<SlotMachineController_DuzuRoza_Cells>());
        } else {
            Grids.push_back(object->AddComponent<SlotMachineController_DuzuRoza_S>());
        }
    }
}

SlotMachineController_DuzuRoza_Cells* SlotMachineController_DuzuRoza::CellGrid() const {
    return dynamic_cast<SlotMachineController_DuzuRoza_Cells*>(Grid(slotdef::Rules_DuzuRoza::CellGrid));
}

void SlotMachineController_DuzuRoza::SlotMachineIntial() {
    BuildGrids();
    MultiGridHost::SlotMachineIntial();
    // The host has no reels of its own: what the bundle gives it stays out of view.
    if (engine::Transform* reels = transform()->Find("Reels")) reels->gameObject()->SetActive(false);
    SwapToGrid(BaseGrid);
    panels_.Link(transform());
    if (ClientBase::JoinRoomResp_N) ladder_.Enter(*ClientBase::JoinRoomResp_N);
    ResumeSeries();
    if (!chipHandler_) {
        chipHandler_ = true;
        Dispatcher::Register(SlotMachineController_DuzuRoza_Cells::GetChipEvent,
                             Dispatcher::DispatchEventHandler(this, &SlotMachineController_DuzuRoza::OnGetChip));
    }
}

void SlotMachineController_DuzuRoza::ResumeSeries() {
    const auto& room = ClientBase::JoinRoomResp_N;
    SlotMachineController_DuzuRoza_Cells* cells = CellGrid();
    if (!room || !cells || !CurSlotData || !SpinEventDataN || !SpinEventDataN->IsReSpin ||
        !SpinEventDataN->IsReSpinContinue)
        return;
    // The series goes on on the cell grid, holding the chips the room lists by cell (0 an empty cell).
    std::map<std::int32_t, SymbolList> board;
    for (std::int32_t reel = 0; reel < slotdef::Rules_DuzuRoza::Reels; ++reel)
        board[reel].assign(static_cast<std::size_t>(slotdef::Rules_DuzuRoza::Rows), nullptr);
    for (std::size_t index = 0; index < room->sticky_list.size(); ++index) {
        const std::int32_t id = room->sticky_list[index];
        const auto cell = slotdef::Rules_DuzuRoza::CellOfIndex(static_cast<std::int32_t>(index));
        if (id == 0 || !cell) continue;
        if (!slotdef::Rules_DuzuRoza::IsChip(id)) {
            AppUtilities::Debugger::Error("DuzuRoza's room lists {0} at cell {1}, which is no chip; the cell stays free",
                                          id, static_cast<std::int64_t>(index));
            continue;
        }
        board[cell->Reel][static_cast<std::size_t>(cell->Row)] = CurSlotData->SymbolDataGet_Id(id);
    }
    cells->HoldBoard(board);
    Bring(slotdef::Rules_DuzuRoza::CellGrid, "cell grid");
    panels_.ShowCounter(SpinEventDataN->ReSpinCount);
}

void SlotMachineController_DuzuRoza::OnDestroy() {
    if (chipHandler_) {
        chipHandler_ = false;
        Dispatcher::Unregister(SlotMachineController_DuzuRoza_Cells::GetChipEvent,
                               Dispatcher::DispatchEventHandler(this, &SlotMachineController_DuzuRoza::OnGetChip));
    }
    MultiGridHost::OnDestroy();
}

void SlotMachineController_DuzuRoza::Update() {
    MultiGridHost::Update();
    panels_.Advance(engine::Time::unscaledDeltaTime());
}

SlotMachineController::EventResult SlotMachineController_DuzuRoza::OnGetChip(EventArg) {
    // A chip held in a re-spin shows the counter back at its full count, once a spin.
    if (SpinEventDataN && SpinEventDataN->IsReSpinStart) panels_.ResetCount(slotdef::Rules_DuzuRoza::ReSpins);
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_DuzuRoza::OnSpin(EventArg data) {
    MultiGridHost::OnSpin(std::move(data));
    if (SpinEventDataN && SpinEventDataN->IsSpinning && SpinEventDataN->IsReSpinStart) {
        panels_.NewSpin();
        panels_.SetCount(SpinEventDataN->ReSpinCount);
    }
    return nullptr;
}

void SlotMachineController_DuzuRoza::Bring(std::int32_t index, const char* shown) {
    if (CurrentGrid() == index) return;
    if (SwapToGrid(index)) engine::ScreenListener::Get().Shown(ShownGrid, shown);
}

SlotMachineController::EventResult SlotMachineController_DuzuRoza::OnSvr_SpinResult(EventArg data) {
    MultiGridHost::OnSvr_SpinResult(std::move(data));
    const auto& stored = ClientBase::Svr_SpinEventData_N;
    if (!SpinEventDataN || !stored || !stored->SpinResp_N) return nullptr;
    if (const auto level = ladder_.Progress(stored->SpinResp_N->zivudirInfoMsg.get()))
        engine::ScreenListener::Get().Shown(ShownLadder, "level " + std::to_string(*level) + " reached");
    SpinEventData& spin = *SpinEventDataN;
    // The pools a reply pays wait for the chip collection, which claims each at its chip's cell (the mini after
    // the chips); they hold nothing else, so that no flag of theirs outlives the spin.
    const auto& paid = stored->SpinResp_N->jackpot_result;
    if (!paid.empty()) spin.JackpotResultList = paid;
    // In the re-spins a reply lists the re-spins left, not those won: the count left holds once it is in.
    if (spin.IsReSpinStart) {
        const std::int32_t left = stored->SpinResp_N->re_spin_num;
        spin.ReSpinCountAdd = std::max(0, left - spin.ReSpinCount);
        if (left < spin.ReSpinCount) spin.ReSpinCount = std::max(0, left);
    }
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_DuzuRoza::OnReSpinStart(EventArg data) {
    const bool starting = SpinEventDataN && !SpinEventDataN->IsReSpinStart && !SpinEventDataN->IsReSpinning;
    const bool resumed = SpinEventDataN && SpinEventDataN->IsReSpinContinue;
    MultiGridHost::OnReSpinStart(std::move(data));
    if (!starting || !SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    // The triggering spin's own win is paid as the re-spins start (the coins then stand at the server's balance
    // after it); the series' total, which opens with it, is paid at their end.
    if (!resumed && !spin.IsFreeSpin && spin.SpinResultWin > 0) {
        const auto& stored = ClientBase::Svr_SpinEventData_N;
        if (stored && stored->Svr_ChipsUpdateEventData_N)
            Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, stored->Svr_ChipsUpdateEventData_N);
    }
    SlotMachineController_DuzuRoza_Cells* cells = CellGrid();
    MultiGridGrid* base = Grid(BaseGrid);
    // A resumed series is on the cell grid already, with the room's chips.
    if (cells == nullptr || base == nullptr || CurrentGrid() == slotdef::Rules_DuzuRoza::CellGrid) return nullptr;
    cells->HoldBoard(base->CurReelSymbolResultDataListDic);
    Bring(slotdef::Rules_DuzuRoza::CellGrid, "cell grid");
    panels_.ShowCounter(spin.ReSpinCount);
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_DuzuRoza::OnReSpinEndStartTip(EventArg) {
    // No end pop-up: the chips are collected, then the series ends.
    StartCoroutine(CollectChips());
    return nullptr;
}

engine::Routine SlotMachineController_DuzuRoza::CollectChips() {
    co_await engine::WaitForSecondsRealtime(CollectionLead);
    SlotMachineController_DuzuRoza_Cells* cells = CellGrid();
    if (cells != nullptr && SpinEventDataN && CurrentGrid() == slotdef::Rules_DuzuRoza::CellGrid) {
        HoldCollection::Results results = SpinEventDataN->JackpotResultList.value_or(HoldCollection::Results{});
        const std::int64_t bet = BetEventDataN ? BetEventDataN->Bet : SpinEventDataN->Bet;
        CellRespinGrid::Collection collection = cells->Collect(bet, results);
        panels_.ShowAmount();
        co_await engine::WaitForSecondsRealtime(CollectionDelay);
        while (!collection.Finished()) {
            for (const auto& event : collection.Advance(CollectionStep)) {
                if (event.What != CellRespinGrid::Collection::Cue::Added &&
                    event.What != CellRespinGrid::Collection::Cue::PopupOpen)
                    continue;
                panels_.Collected(event.Total);
                engine::ScreenListener::Get().Shown(ShownCollection,
                                                    "total " + CellRespinGrid::Panels::FormatAmount(event.Total));
            }
            // The pools' pop-ups are not shown yet: a pool's jackpot is added with its chip.
            if (collection.PopupOpen()) collection.PopupClosed();
            co_await engine::WaitForSecondsRealtime(CollectionStep);
        }
    }
    Dispatcher::Dispatch("SpinReEndEndTip");
}

SlotMachineController::EventResult SlotMachineController_DuzuRoza::OnReSpinEndEndTip(EventArg data) {
    MultiGridHost::OnReSpinEndEndTip(std::move(data));
    if (SlotMachineController_DuzuRoza_Cells* cells = CellGrid()) cells->ReleaseAll();
    panels_.HideBoth();
    Bring(BaseGrid, "base grid");
    return nullptr;
}

namespace {

// The still picture of a broadcast win: the base grid's five reels with the chips on their face, a value chip with
// its multiple of the bet (none for a multiplier below 1), a jackpot chip with its pool's name; an id of 0 or less
// shows a plain symbol.
void DrawReplay(ReplayPicture& picture) {
    using Rules = slotdef::Rules_DuzuRoza;
    HoldChipTable chips(SlotMachineController_DuzuRoza_Cells::ChipBand());
    if (picture.CurSlotData != nullptr) chips.Build(*picture.CurSlotData);
    ReplayPicture::CellSteps steps;
    steps.AfterIntial = [&chips](SymbolController& cell, std::int32_t, std::int32_t) {
        const std::int32_t id = cell.CurSymbolData != nullptr ? cell.CurSymbolData->Id : 0;
        if (!Rules::IsChip(id) || Rules::IsJackpotChip(id)) return;
        const auto chip = chips.ChipSymbolData_Id(id);
        if (chip != nullptr && chip->Multiplier >= 1) return;
        if (auto* label = cell.gameObject()->GetComponentInChildren<IconNumberAuto>(true))
            label->gameObject()->SetActive(false);
    };
    ReplayChips{.Band = SlotMachineController_DuzuRoza_Cells::ChipBand(),
                .Faces = {{Rules::FirstChip, Rules::LastChip, SlotMachineController_DuzuRoza_Cells::ChipFaceSprite}},
                .LabelledAbove = Rules::FirstChip - 1,
                .ByCount = false,
                .FiveReels = true,
                .LastPlain = Rules::LastPlain}
        .Draw(picture, steps);
}

}  // namespace

LUMORA_MACHINE_ENTRY(DuzuRoza) {
    auto parts = SlotMachineController_DuzuRoza::RegistryParts();
    parts.Replay = {.Draw = DrawReplay};
    MachineRegistry::Add<SlotMachineController_DuzuRoza>(82, SlotMachineController_DuzuRoza::ClassName,
                                                         std::move(parts));
    engine::TemplateFields::Declare<SlotMachineController_DuzuRoza_S>(SlotMachineController_DuzuRoza_S::ClassName);
}
