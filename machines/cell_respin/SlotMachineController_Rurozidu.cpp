#include "machines/cell_respin/SlotMachineController_Rurozidu.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/text/NumberFormatter.h"
#include "machines/cell_respin/SlotMachineController_Rurozidu_Cells.h"
#include "machines/cell_respin/SlotMachineController_Rurozidu_S.h"
#include "machines/kit/ReplayChips.h"
#include "machines/kit/ReplayPicture.h"
#include "slots/engine/SymbolController.h"
#include "ui/effects/numbers/IconNumberAuto.h"
#include "net/ClientBase.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/SaturatingSum.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/SymbolsData.h"

MachineRegistry::Parts SlotMachineController_Rurozidu::RegistryParts() {
    MachineRegistry::Parts parts;
    parts.Capture.FreeSpinsWon = [](const SlotMachineController& machine) {
        const auto* host = dynamic_cast<const SlotMachineController_Rurozidu*>(&machine);
        return host != nullptr ? host->FreeSpinsWonShown() : 0;
    };
    // A chip shows its coins at the bet; the special chip the sum it has absorbed.
    parts.Transcript = {.Shown = {{ShownGrid, "grid: "},
                                  {ShownCollection, "chip collection: "},
                                  {SlotMachineController_Rurozidu_S::ShownKept, "kept chips: "},
                                  {SlotMachineController_Rurozidu_Cells::ShownAbsorbed, "special chip: "}},
                        .Cell = [](const SlotMachineController& machine, std::int32_t, const SymbolData& symbol) {
                            // The transcript writes each grid on its own: the host's, the base grid's or the
                            // re-spin grid's cells.
                            const auto* cells = dynamic_cast<const SlotMachineController_Rurozidu_Cells*>(&machine);
                            const auto* base = dynamic_cast<const SlotMachineController_Rurozidu_S*>(&machine);
                            if (const auto* host = dynamic_cast<const SlotMachineController_Rurozidu*>(&machine))
                                cells = host->CellGrid();
                            const std::int64_t bet = machine.BetEventDataN ? machine.BetEventDataN->Bet : machine.Bet;
                            if (symbol.Id == Rules::SpecialChip) {
                                const std::int64_t absorbed = cells != nullptr ? cells->AbsorbedShown() : 0;
                                return absorbed > 0 ? NumberFormatter::Format(absorbed, "N0") : std::string();
                            }
                            if (cells != nullptr) return cells->Chips.CellText(symbol, bet);
                            return base != nullptr ? base->Chips.CellText(symbol, bet) : std::string();
                        }};
    return parts;
}

SlotMachineController_Rurozidu::SlotMachineController_Rurozidu() {
    const auto collecting = [this] { return CollectingFullGrid(); };
    SpinHolds.Add(FullGridHold, collecting);
    BigWinHolds.Add(FullGridHold, collecting);
    AutoSpinHolds.Add(FullGridHold, collecting);
}

void SlotMachineController_Rurozidu::BuildGrids() {
    if (!Grids.empty()) return;
    for (std::int32_t i = 0; i < Rules::Grids; ++i) {
        engine::GameObject* object = engine::GameObject::Create("Grid" + std::to_string(i), gameObject());
        engine::GameObject::Create("Reels", object)->AddComponent<SlotReelsController>();
        if (i == ReSpinGrid) {
            Grids.push_back(object->AddComponent<SlotMachineController_Rurozidu_Cells>());
        } else {
            Grids.push_back(object->AddComponent<SlotMachineController_Rurozidu_S>());
        }
    }
}

SlotMachineController_Rurozidu_Cells* SlotMachineController_Rurozidu::CellGrid() const {
    return dynamic_cast<SlotMachineController_Rurozidu_Cells*>(Grid(ReSpinGrid));
}

bool SlotMachineController_Rurozidu::CheckGrids() const {
    bool built = true;
    for (std::int32_t i = 0; i < Rules::Grids; ++i) {
        const MultiGridGrid* grid = Grid(i);
        if (grid == nullptr) {
            AppUtilities::Debugger::Error("Rurozidu lacks its grid {0}; it opens without it", i);
            built = false;
        } else if (!grid->CurSlotData) {
            AppUtilities::Debugger::Error("Rurozidu's grid {0} has no machine definition; it opens without it", i);
            built = false;
        }
    }
    const SlotMachineController_Rurozidu_Cells* cells = CellGrid();
    if (cells != nullptr && cells->CurSlotData && (!cells->Cells.Built() || cells->CellStripInUse().empty())) {
        AppUtilities::Debugger::Error("Rurozidu's re-spin grid has no cells on its strip; re-spins stay on the base grid");
        built = false;
    }
    if (cells != nullptr && cells->CurSlotData &&
        (!cells->Chips.ChipSymbolData_Id(Rules::FirstChip) || !cells->Chips.ChipSymbolData_Id(Rules::SpecialChip))) {
        AppUtilities::Debugger::Error("Rurozidu's definition lacks its value chips {0} to {1}; re-spins stay on the base grid",
                                      Rules::FirstChip, Rules::SpecialChip);
        built = false;
    }
    return built;
}

void SlotMachineController_Rurozidu::SlotMachineIntial() {
    BuildGrids();
    MultiGridHost::SlotMachineIntial();
    // The host has no reels of its own: what the bundle gives it stays out of view.
    if (engine::Transform* reels = transform()->Find("Reels")) reels->gameObject()->SetActive(false);
    gridsBuilt_ = CheckGrids();
    SwapToGrid(BaseGrid);
    panels_.Link(transform());
    Handlers(true);
}

void SlotMachineController_Rurozidu::Handlers(bool on) {
    if (on == chipHandler_) return;
    chipHandler_ = on;
    using Self = SlotMachineController_Rurozidu;
    const std::pair<const char*, EventResult (Self::*)(EventArg)> handlers[] = {
        {SlotMachineController_Rurozidu_Cells::GetChipEvent, &Self::OnGetChip},
    };
    Dispatcher::Listen(this, handlers, on);
}

void SlotMachineController_Rurozidu::OnDestroy() {
    Handlers(false);
    MultiGridHost::OnDestroy();
}

void SlotMachineController_Rurozidu::Update() {
    MultiGridHost::Update();
    panels_.Advance(engine::Time::unscaledDeltaTime());
    const MultiGridGrid* base = Grid(BaseGrid);
    if (fullGridPending_ && !fullGridCollecting_ && base != nullptr && base->IsReelStopComplete && SpinEventDataN &&
        !SpinEventDataN->IsSpinning) {
        fullGridCollecting_ = true;
        fullGridPending_ = false;
        StartCoroutine(CollectFullGrid());
    }
}

SlotMachineController::EventResult SlotMachineController_Rurozidu::OnGetChip(EventArg) {
    // A chip held in a re-spin shows the counter back at its full count, once a spin.
    if (SpinEventDataN && SpinEventDataN->IsReSpinStart) panels_.ResetCount(Rules::ReSpins);
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Rurozidu::OnSpin(EventArg data) {
    MultiGridHost::OnSpin(std::move(data));
    if (SpinEventDataN && SpinEventDataN->IsSpinning && SpinEventDataN->IsReSpinStart) {
        panels_.NewSpin();
        panels_.SetCount(SpinEventDataN->ReSpinCount);
    }
    return nullptr;
}

void SlotMachineController_Rurozidu::Bring(std::int32_t index, const char* shown) {
    if (CurrentGrid() == index) return;
    if (SwapToGrid(index)) engine::ScreenListener::Get().Shown(ShownGrid, shown);
}

SlotMachineController::EventResult SlotMachineController_Rurozidu::OnSvr_SpinResult(EventArg data) {
    MultiGridHost::OnSvr_SpinResult(std::move(data));
    const auto& stored = ClientBase::Svr_SpinEventData_N;
    if (!SpinEventDataN || !stored || !stored->SpinResp_N) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    const auto& reply = *stored->SpinResp_N;
    // A base spin whose window is all chips, opening no re-spins, is collected at once once its reels are still.
    fullGridPending_ = gridsBuilt_ && !spin.IsReSpinStart && !spin.IsReSpin && reply.re_spin_num <= 0 &&
                       reply.element.size() == static_cast<std::size_t>(Rules::Cells) &&
                       std::all_of(reply.element.begin(), reply.element.end(), Rules::ValueChip);
    // In the re-spins a reply lists the re-spins left, not those won: the count left holds once it is in.
    if (spin.IsReSpinStart) {
        const std::int32_t left = stored->SpinResp_N->re_spin_num;
        spin.ReSpinCountAdd = std::max(0, left - spin.ReSpinCount);
        if (left < spin.ReSpinCount) spin.ReSpinCount = std::max(0, left);
    }
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Rurozidu::OnReSpinStart(EventArg data) {
    const bool starting = SpinEventDataN && !SpinEventDataN->IsReSpinStart && !SpinEventDataN->IsReSpinning;
    const bool resumed = SpinEventDataN && SpinEventDataN->IsReSpinContinue;
    MultiGridHost::OnReSpinStart(std::move(data));
    if (!starting || !SpinEventDataN || !gridsBuilt_) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    // The triggering spin's own win is paid as the re-spins start; the series' total is paid at their end.
    if (!resumed && !spin.IsFreeSpin && spin.SpinResultWin > 0) {
        const auto& stored = ClientBase::Svr_SpinEventData_N;
        if (stored && stored->Svr_ChipsUpdateEventData_N)
            Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, stored->Svr_ChipsUpdateEventData_N);
    }
    SlotMachineController_Rurozidu_Cells* cells = CellGrid();
    MultiGridGrid* base = Grid(BaseGrid);
    if (cells == nullptr || base == nullptr || CurrentGrid() == ReSpinGrid) return nullptr;
    cells->ResetAbsorbed();
    cells->HoldBoard(base->CurReelSymbolResultDataListDic);
    Bring(ReSpinGrid, "re-spin grid");
    // The special chip absorbs the chips the series opens with.
    cells->Absorb(BetEventDataN ? BetEventDataN->Bet : spin.Bet);
    panels_.ShowCounter(spin.ReSpinCount);
    return nullptr;
}

void SlotMachineController_Rurozidu::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    MultiGridHost::ApplySpinFeatures(reply);
    if (!SpinEventDataN) return;
    SpinEventData& spin = *SpinEventDataN;
    const bool series = reply.re_spin_num > 0 || spin.IsReSpinStart;
    keptApartByReply_ = 0;
    if (spin.IsFreeSpin && series && reply.free_spin_num > 0 && spin.FreeSpinCountAdd > 0) {
        keptApartByReply_ = spin.FreeSpinCountAdd;
        freeSpinsAfterReSpins_ = SaturatingSum::Add(freeSpinsAfterReSpins_, spin.FreeSpinCountAdd, "free spins won");
        spin.IsFreeSpinData = false;
        spin.FreeSpinCountAdd = 0;
        IsLineEffectFreeSpinNeed = IsLineEffectFreeSpin = false;
    }
}

std::int32_t SlotMachineController_Rurozidu::FreeSpinsWonShown() const {
    if (SpinEventDataN && SpinEventDataN->IsFreeSpinData) return SpinEventDataN->FreeSpinCountAdd;
    return keptApartByReply_;
}

SlotMachineController::EventResult SlotMachineController_Rurozidu::OnFreeSpinStart(EventArg data) {
    const bool retrigger = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    MultiGridHost::OnFreeSpinStart(std::move(data));
    if (SpinEventDataN && !retrigger) SpinEventDataN->FreeSpinAmountSum = 0;
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Rurozidu::OnReSpinEndStartTip(EventArg) {
    // No end pop-up: the chips are collected, then the series ends.
    StartCoroutine(CollectChips());
    return nullptr;
}

engine::Routine SlotMachineController_Rurozidu::CollectChips() {
    co_await engine::WaitForSecondsRealtime(CollectionLead);
    if (CurrentGrid() == ReSpinGrid) co_await StartCoroutine(RunCollection());
    Dispatcher::Dispatch("SpinReEndEndTip");
}

engine::Routine SlotMachineController_Rurozidu::RunCollection() {
    SlotMachineController_Rurozidu_Cells* cells = CellGrid();
    if (cells == nullptr || !SpinEventDataN) co_return;
    const std::int64_t bet = BetEventDataN ? BetEventDataN->Bet : SpinEventDataN->Bet;
    CellRespinGrid::Collection collection = cells->Collect(bet);
    panels_.ShowAmount();
    co_await engine::WaitForSecondsRealtime(CollectionDelay);
    while (!collection.Finished()) {
        for (const auto& event : collection.Advance(CollectionStep)) {
            if (event.What != CellRespinGrid::Collection::Cue::Added) continue;
            panels_.Collected(event.Total);
            engine::ScreenListener::Get().Shown(ShownCollection,
                                                "total " + CellRespinGrid::Panels::FormatAmount(event.Total));
        }
        co_await engine::WaitForSecondsRealtime(CollectionStep);
    }
}

engine::Routine SlotMachineController_Rurozidu::CollectFullGrid() {
    SlotMachineController_Rurozidu_Cells* cells = CellGrid();
    MultiGridGrid* base = Grid(BaseGrid);
    if (cells != nullptr && base != nullptr && SpinEventDataN) {
        cells->ResetAbsorbed();
        cells->HoldBoard(base->CurReelSymbolResultDataListDic);
        Bring(ReSpinGrid, "re-spin grid");
        cells->Absorb(BetEventDataN ? BetEventDataN->Bet : SpinEventDataN->Bet);
        co_await engine::WaitForSecondsRealtime(CollectionLead);
        co_await StartCoroutine(RunCollection());
        cells->ReleaseAll();
        cells->ResetAbsorbed();
        panels_.HideBoth();
        Bring(BaseGrid, "base grid");
    }
    fullGridCollecting_ = false;
}

SlotMachineController::EventResult SlotMachineController_Rurozidu::OnReSpinEndEndTip(EventArg data) {
    MultiGridHost::OnReSpinEndEndTip(std::move(data));
    if (SlotMachineController_Rurozidu_Cells* cells = CellGrid()) {
        cells->ReleaseAll();
        cells->ResetAbsorbed();
    }
    panels_.HideBoth();
    Bring(BaseGrid, "base grid");
    // The free spins won with the re-spins start now.
    const std::int32_t won = std::exchange(freeSpinsAfterReSpins_, 0);
    if (won > 0 && SpinEventDataN && !SpinEventDataN->IsFreeSpinData) {
        SpinEventData& spin = *SpinEventDataN;
        spin.FreeSpinCountAdd = won;
        spin.IsFreeSpinData = true;
        Dispatcher::Dispatch(SlotEvents::SpinFreeStart, SpinEventDataN);
    }
    return nullptr;
}

LUMORA_MACHINE_ENTRY(Rurozidu) {
    using Rules = slotdef::Rules_Rurozidu;
    auto parts = SlotMachineController_Rurozidu::RegistryParts();
    // The still picture of a broadcast win: the value chips with their values, the special chip with its face.
    const std::string chipFace = std::to_string(Rules::ChipSymbol);
    // The special chip on its face with the coins the message names (params[7]; no number without them), a plain
    // symbol drawn for an unknown cell.
    parts.Replay = {.Draw = [chipFace](ReplayPicture& picture) {
        const auto& params = picture.Message->params;
        const std::int64_t special = params.size() > 7 ? ReplayPicture::Number(params[7], -1) : -1;
        ReplayPicture::CellSteps steps;
        steps.AfterIntial = [special](SymbolController& cell, std::int32_t, std::int32_t) {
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
    MachineRegistry::Add<SlotMachineController_Rurozidu>(79, SlotMachineController_Rurozidu::ClassName, std::move(parts));
}
