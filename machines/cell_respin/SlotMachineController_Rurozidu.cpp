#include "machines/cell_respin/SlotMachineController_Rurozidu.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "machines/cell_respin/SlotMachineController_Rurozidu_Cells.h"
#include "machines/cell_respin/SlotMachineController_Rurozidu_S.h"
#include "machines/kit/reels/BetWindows.h"
#include "machines/kit/reels/MiddleScale.h"
#include "slots/engine/symbols/SymbolController.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/data/SymbolsData.h"

SlotMachineController_Rurozidu::SlotMachineController_Rurozidu() {
    // A collection runs between the landing that makes it due and the spin's end ("SpinEnd", the coins shown), and
    // holds the next spin, the big win (which then shows the total paid), the level-up and the series' loops.
    series_.HoldWhileCollecting([this] { return CollectingFullGrid(); });
    // The next re-spin waits until the special chip has absorbed the chips held.
    ReSpinHolds.Add(AbsorbHold, [this] {
        const SlotMachineController_Rurozidu_Cells* cells = CellGrid();
        return cells != nullptr && cells->Absorbing();
    });
}

void SlotMachineController_Rurozidu::BuildGrids() {
    if (!Grids.empty()) return;
    for (std::int32_t i = 0; i < Rules::Grids; ++i) {
        if (i == ReSpinGrid) {
            cellGrid_.Add(AddGrid<SlotMachineController_Rurozidu_Cells>());
        } else {
            AddGrid<SlotMachineController_Rurozidu_S>();
        }
    }
}

std::int64_t SlotMachineController_Rurozidu::CurrentBet() const {
    if (BetEventDataN && BetEventDataN->Bet > 0) return BetEventDataN->Bet;
    // A resumed series' bet step names its coins in the room's bet list (the host's Bet).
    if (Bet > 0) return Bet;
    return SpinEventDataN ? SpinEventDataN->Bet : 0;
}

SlotMachineController_Rurozidu_Cells* SlotMachineController_Rurozidu::CellGrid() const {
    return cellGrid_.At(ReSpinGrid);
}

bool SlotMachineController_Rurozidu::CheckGrids() const {
    bool built = true;
    for (std::int32_t i = 0; i < Rules::Grids; ++i) {
        const MultiGridGrid* grid = GridAt(i);
        if (grid == nullptr) {
            AppUtilities::Debugger::Error("Rurozidu lacks its grid {0}; it opens without it", i);
            built = false;
        } else if (!grid->Grid().CurSlotData) {
            AppUtilities::Debugger::Error("Rurozidu's grid {0} has no machine definition; it opens without it", i);
            built = false;
        }
    }
    const SlotMachineController_Rurozidu_Cells* cells = CellGrid();
    if (cells != nullptr && cells->Grid().CurSlotData && (!cells->Cells.Built() || cells->CellStripInUse().empty())) {
        AppUtilities::Debugger::Error("Rurozidu's re-spin grid has no cells on its strip; re-spins stay on the base grid");
        built = false;
    }
    if (cells != nullptr && cells->Grid().CurSlotData &&
        (!cells->Chips.ChipSymbolData_Id(Rules::FirstChip) || !cells->Chips.ChipSymbolData_Id(Rules::SpecialChip))) {
        AppUtilities::Debugger::Error("Rurozidu's definition lacks its value chips {0} to {1}; re-spins stay on the base grid",
                                      Rules::FirstChip, Rules::SpecialChip);
        built = false;
    }
    return built;
}

void SlotMachineController_Rurozidu::SlotMachineIntial() {
    // The middle scaled to the screen, the background at full size.
    MiddleScale::Fit(*this, MiddleScaleCap, true);
    BuildGrids();
    MultiGridHost::SlotMachineIntial();
    gridsBuilt_ = CheckGrids();
    SwapToGrid(BaseGrid);
    series_.Panels.Link(transform());
    // A series the room resumes goes on on the re-spin grid with the chips the room lists, started as the series
    // that opened it was; its special chip has absorbed the others already and shows their sum at once.
    if (const auto& room = Session().Room();
        room && gridsBuilt_ && series_.Resume(room->sticky_list, &Rules::ValueChip, "Rurozidu")) {
        SpinEventDataN->IsReSpinStart = true;
        // The series plays at the room's bet step, whose coins the room's bet list names.
        std::int64_t bet = CurrentBet();
        const auto step = static_cast<std::size_t>(std::max(room->bet_index, 0));
        if (room->bet_config && step < room->bet_config->bet_option.size() && room->bet_config->bet_option[step])
            bet = room->bet_config->bet_option[step]->bet;
        CellGrid()->AbsorbAtOnce(bet);
        CellGrid()->LoopHeldChips();
    }
    using Self = SlotMachineController_Rurozidu;
    const std::pair<const char*, EventResult (Self::*)(EventArg)> handlers[] = {
        {SlotMachineController_Rurozidu_Cells::GetChipEvent, &Self::OnGetChip},
    };
    TakeEvents(this, handlers);
}

void SlotMachineController_Rurozidu::Update() {
    MultiGridHost::Update();
    series_.Panels.Advance(engine::Time::unscaledDeltaTime());
    const MultiGridGrid* base = GridAt(BaseGrid);
    if (fullGridPending_ && !fullGridCollecting_ && base != nullptr && base->Grid().IsReelStopEffectComplete) {
        fullGridCollecting_ = true;
        fullGridPending_ = false;
        StartCoroutine(CollectFullGrid());
    }
    if (series_.CollectionStarts()) StartCoroutine(CollectSeries());
}

SlotMachineController::EventResult SlotMachineController_Rurozidu::OnGetChip(EventArg) {
    series_.ChipHeld();
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Rurozidu::OnSpin(EventArg data) {
    MultiGridHost::OnSpin(std::move(data));
    series_.SpinStarted();
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Rurozidu::OnSvr_SpinResult(EventArg data) {
    // The base grid's picture is kept as its bet's last, an unknown cell as the plain symbol the reels then show.
    if (CurrentGrid() == BaseGrid && SpinEventDataN && !SpinEventDataN->IsReSpinStart)
        BetWindows::KeepReply(*this, CurrentBet(), Rules::LastPlain);
    MultiGridHost::OnSvr_SpinResult(data);
    const auto& stored = SpinReplyOf(data);
    if (!SpinEventDataN || !stored || !stored->SpinResp_N) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    const auto& reply = *stored->SpinResp_N;
    // A base spin whose window is all chips, opening no re-spins, is collected at once once its reels are still.
    fullGridPending_ = gridsBuilt_ && !spin.IsReSpinStart && !spin.IsReSpin && reply.re_spin_num <= 0 &&
                       reply.element.size() == static_cast<std::size_t>(Rules::Cells) &&
                       std::all_of(reply.element.begin(), reply.element.end(), Rules::ValueChip);
    // The last re-spin: its chips are collected once its cells have landed, before the big win and the end.
    series_.ReplyTaken();
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Rurozidu::OnReSpinStart(EventArg data) {
    const auto opening = series_.BeforeStart();
    MultiGridHost::OnReSpinStart(std::move(data));
    if (!gridsBuilt_ || !opening.Starting) return nullptr;
    if (SlotMachineController_Rurozidu_Cells* cells = CellGrid()) cells->ResetAbsorbed();
    // The special chip absorbs the chips the series opens with, the others playing their loops.
    if (series_.AfterStart(opening)) {
        CellGrid()->LoopHeldChips();
        CellGrid()->Absorb(CurrentBet());
    }
    return nullptr;
}

void SlotMachineController_Rurozidu::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    MultiGridHost::ApplySpinFeatures(reply);
    series_.KeepFreeSpins(reply);
}

SlotMachineController::EventResult SlotMachineController_Rurozidu::OnFreeSpinStart(EventArg data) {
    const bool retrigger = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    MultiGridHost::OnFreeSpinStart(std::move(data));
    if (SpinEventDataN && !retrigger) SpinEventDataN->FreeSpinAmountSum = 0;
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Rurozidu::OnReSpinEndStartTip(EventArg) {
    // No end pop-up: the chips were collected once the last re-spin landed; the series ends.
    series_.End();
    return nullptr;
}

engine::Routine SlotMachineController_Rurozidu::CollectSeries() {
    co_await engine::WaitForSecondsRealtime(CollectionLead);
    // The special chip absorbs what the last re-spin landed first.
    while (CellGrid() != nullptr && CellGrid()->Absorbing()) co_await engine::NextFrame();
    co_await StartCoroutine(RunCollection(CollectionDelay));
    series_.CollectionDone();
}

engine::Routine SlotMachineController_Rurozidu::RunCollection(float delay) {
    SlotMachineController_Rurozidu_Cells* cells = CellGrid();
    if (cells == nullptr || !SpinEventDataN) co_return;
    CellRespinGrid::Collection collection = cells->Collect(CurrentBet());
    series_.Panels.ShowAmount();
    co_await engine::WaitForSecondsRealtime(delay);
    // The collection runs on the real clock: each of its steps comes on the first frame its wait has run out, so
    // the waits neither round up to a step nor add up their frames' overshoot.
    double elapsed = 0.0;
    while (true) {
        for (const auto& event : collection.Advance(elapsed)) {
            if (event.What == CellRespinGrid::Collection::Cue::Visit) cells->ChipCollected(event.VisitIndex);
            if (event.What != CellRespinGrid::Collection::Cue::Added) continue;
            cells->ChipCounted(event.VisitIndex);
            series_.Panels.Collected(event.Total);
            engine::ScreenListener::Get().Shown(ShownCollection,
                                                "total " + CellRespinGrid::Panels::FormatAmount(event.Total));
        }
        if (collection.Finished()) break;
        co_await engine::NextFrame();
        elapsed = engine::Time::unscaledDeltaTime();
    }
}

engine::Routine SlotMachineController_Rurozidu::CollectFullGrid() {
    SlotMachineController_Rurozidu_Cells* cells = CellGrid();
    MultiGridGrid* base = GridAt(BaseGrid);
    if (cells != nullptr && base != nullptr && SpinEventDataN) {
        cells->ResetAbsorbed();
        cells->HoldBoard(base->Grid().CurReelSymbolResultDataListDic);
        series_.Bring(ReSpinGrid, "re-spin grid");
        cells->Absorb(CurrentBet());
        while (cells->Absorbing()) co_await engine::NextFrame();
        co_await engine::WaitForSecondsRealtime(CollectionLead);
        co_await StartCoroutine(RunCollection(FullGridCollectionDelay));
        series_.Close();
        cells->ResetAbsorbed();
    }
    fullGridCollecting_ = false;
}

SlotMachineController::EventResult SlotMachineController_Rurozidu::OnReSpinEndEndTip(EventArg data) {
    MultiGridHost::OnReSpinEndEndTip(std::move(data));
    series_.Close();
    if (SlotMachineController_Rurozidu_Cells* cells = CellGrid()) cells->ResetAbsorbed();
    series_.StartKeptFreeSpins();
    return nullptr;
}
