/*
 * Runs a slot machine whose landed wilds grow into reel-high columns and whose two jackpot pools
 * are awarded through a pop-up. Once the last reel has stopped, a coroutine makes the columns, and
 * the base class may end the spin only after it. In paid spins a column is the landed cell itself;
 * in free spins it is a separate sticky cell that stays until a paid spin starts.
 * CurReelSymbolResultColumnSymbolDic records both kinds, and the landing effects, win effects and
 * cell lookup consult it. The spin-end event then feeds the jackpot award, whose step stands just
 * before the result effects.
 */
#include "machines/cell_value/SlotMachineController_Reridovi.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/FeatureGameEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_JackpotBonusEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "machines/kit/registry/ReelNames.h"
#include "machines/kit/reels/StickyWilds.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Image.h"
#include "platform/tween/Ease.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/cell_value/Rules_Reridovi.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/scene/GamePlayControllers.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "ui/UiEvents.h"

namespace {

using Machine = SlotMachineController_Reridovi;

// A null symbol counts as no match, so callers can pass a cell's missing symbol without testing it
// first.
bool IsType(const SymbolData* symbol, std::int32_t type) { return symbol != nullptr && symbol->Type == type; }

}  // namespace

// The grid gets a reference back to this controller; its overrides use that to reach the column
// record.
SlotMachineController_Reridovi::SlotMachineController_Reridovi()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)) {
    RemoveGameSteps({"BgEffect"});
    JackpotPools.Ask = [this] {
        if (ClientGameSlot* server = Session().Server()) server->AskPools(slotdef::Rules_Reridovi::JackpotPools);
    };
    JackpotPools.Show = [this](std::size_t tier, double value) { ShowPool(tier, value); };
    const auto resultStep = std::find_if(GameProcessSteps.begin(), GameProcessSteps.end(),
                                         [](const GameStep& step) { return step.Name == "ResultEffect"; });
    // The jackpot step goes directly in front of "ResultEffect". If no step has that name, find_if
    // returns the end and the step is appended as the last one.
    GameProcessSteps.insert(resultStep, {JackpotWinStep, [this] { RunJackpotWin(); }});
}

// ---------------------------------------------------------------------------------------------------------------
// Build and teardown

void SlotMachineController_Reridovi::Intial() {
    SlotMachineController::Intial();
    using Self = SlotMachineController_Reridovi;
    const std::pair<const char*, EventResult (Self::*)(EventArg)> handlers[] = {
        {UiEvents::SpinEnd, &Self::OnSpinEnd},
        {NetEvents::Svr_JackpotBonusCollect, &Self::OnJackpotBonusCollect},
        {TipJackpotGot::ClosedEvent, &Self::OnTipJackpotClosed},
    };
    // Two sets of events are taken: the machine's own, bound to member functions, and the pool
    // events, whose handlers JackpotPools supplies itself.
    TakeEvents(this, handlers);
    TakeEvents(JackpotPools.Handlers(slotdef::Rules_Reridovi::JackpotPools.Event, "Reridovi"));
}

// Finds the scene objects by name under the machine's root. The pop-up, the big wild sprite and
// the expansion sound are looked up only while unset, so a reference assigned earlier is kept.
void SlotMachineController_Reridovi::LinkScene() {
    engine::Transform* root = transform();
    JackPotMajorValue = JackpotPickScene::Child<engine::Text>(root, "JackPotMajorValue");
    JackPotGrandValue = JackpotPickScene::Child<engine::Text>(root, "JackPotGrandValue");
    if (!TipJackpotGot_N) TipJackpotGot_N = JackpotPickScene::Child<TipJackpotGot>(root, "TipJackpotGot");
    // The pop-up in the machine's own hierarchy comes first and the one held by the game play
    // controllers is the fallback. With neither, the pointer stays null and RunJackpotWin closes
    // the award without showing anything.
    if (GamePlayControllers* gamePlay = Session().GamePlay(); !TipJackpotGot_N && gamePlay != nullptr)
        TipJackpotGot_N = gamePlay->TipJackpotGot_N;
    JackpotBgListTransforms = JackpotPickScene::Children(root, "JackpotBgList");
    if (!EffectColumn_Wild_Big)
        EffectColumn_Wild_Big = ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(BigWildSprite);
    if (!EffectColumn_WildExpansion_Au)
        EffectColumn_WildExpansion_Au = ServiceSlot<ISlotMachineBundle>::Get().Sound(ExpansionSound);
}

void SlotMachineController_Reridovi::SlotMachineIntial() {
    LinkScene();
    SlotMachineController::SlotMachineIntial();
    // The rest of the set-up reads the grid's slot data, so without it the pools' record, the
    // sticky layer and the column table are left unprepared.
    if (!Grid().CurSlotData) return;
    // The pools' multiples per bet of the room's jackpot record; without it every multiple is 1.
    JackpotPools.JackpotInfo = TierPoolTicker::RoomJackpotRecord(Session().Room().get());
    JackpotPickScene::LiftForTallScreen(JackpotBgListTransforms);
    // The sticky layer holds the free spins' columns, drawn without its own image or mask, whatever the
    // definition says of sticky wilds.
    if (!Grid().CurSlotStickyReels) {
        // Without a sticky layer, MakeColumnCell falls back to the machine's own transform as the
        // parent of new columns.
        if (engine::Transform* reels = transform()->Find("ReelsSticky"))
            Grid().CurSlotStickyReels = reels->gameObject()->GetComponent<SlotReelsController>();
    }
    StickyWilds::LinkContainerTemplate(*this);
    StickyWilds::LayerGraphicsOff(*this);
    if (!Grid().CurReelSymbolResultStickyListDic) Grid().CurReelSymbolResultStickyListDic.emplace();
    // Starts the record afresh, with a null entry for each reel meaning "no column".
    CurReelSymbolResultColumnSymbolDic.clear();
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        // A negative row count would turn into a huge size in the cast, so it is raised to 0
        // first.
        const auto rows = static_cast<std::size_t>(std::max(0, Grid().RowCount(r)));
        (*Grid().CurReelSymbolResultStickyListDic)[r] = CellList(rows);
        CurReelSymbolResultColumnSymbolDic[r] = nullptr;
        // Result cells exist before the first spin, so that a restored column has its cell to stand on.
        auto& result = Grid().CurReelSymbolResultListDic[r];
        const auto& active = Grid().CurReelSymbolListDic[r];
        // The active list can be longer or shorter than the visible rows, so the copy stops at the
        // smaller count. With 3 rows and 5 active cells, cells 0 to 2 are taken; with only 2
        // active cells, both are.
        result.assign(active.begin(), active.begin() + static_cast<std::ptrdiff_t>(std::min(rows, active.size())));
    }
}

void SlotMachineController_Reridovi::BgEffectSet(std::int32_t) {
    // No background effect in any mode.
    if (NormalBgEffect && NormalBgEffect->activeSelf()) NormalBgEffect->SetActive(false);
    if (FreeSpinBgEffect && FreeSpinBgEffect->activeSelf()) FreeSpinBgEffect->SetActive(false);
}

SlotMachineController::EventResult SlotMachineController_Reridovi::OnBet(EventArg data) {
    SlotMachineController::OnBet(std::move(data));
    // The pools are told of the bet after the base has handled the event, and only if there is bet
    // data to take the index from.
    if (BetEventDataN) JackpotPools.OnBetStep(BetEventDataN->BetIndex, Bet);
    return nullptr;
}

void SlotMachineController_Reridovi::FixedUpdate() {
    SlotMachineController::FixedUpdate();
    JackpotPools.FixedStep(engine::Time::fixedDeltaTime());
}

void SlotMachineController_Reridovi::ShowPool(std::size_t tier, double value) {
    // The server lists the major pool, then the grand.
    const engine::Ref<engine::Text>& text = tier == 0 ? JackPotMajorValue : JackPotGrandValue;
    // Any tier other than 0 selects the grand text above, so the range test is what stops a tier
    // beyond the rules' count from overwriting the grand amount.
    if (tier < Rules::Tiers && text) text->text = TierPoolTicker::Text(value);
}

// ---------------------------------------------------------------------------------------------------------------
// Spin

void SlotMachineController_Reridovi::SpinStartIntial() {
    // Both flags are re-armed for the new spin: the first lets the column coroutine start again,
    // the second holds back the base's end of the spin until that coroutine is through.
    IsSpecialColumn_BeforeEnd = false;
    endReady_ = false;
    Grid().ResultEffectClear(false);
    // The column effects have to be cleared while the record still points at the cells, because
    // DropColumns sets the entries to null.
    for (auto& [reel, column] : CurReelSymbolResultColumnSymbolDic) {
        if (!column) continue;
        column->IsLineRewardEffect = false;
        column->EffectColumn_Clear(RestGroup);
    }
    SlotMachineController::SpinStartIntial();
    // Free spins keep their columns, so wild reels add up over the series; a spin that is not free
    // starts with none.
    if (SpinEventDataN && !SpinEventDataN->IsFreeSpin) DropColumns();
}

// Removes the traces of all columns: the sticky slots, the sticky state of the result cells, the
// record and the container. The record is emptied before the container is destroyed, so it does
// not keep pointers to cells that go with it.
void SlotMachineController_Reridovi::DropColumns() {
    if (Grid().CurReelSymbolResultStickyListDic) {
        for (auto& [reel, slots] : *Grid().CurReelSymbolResultStickyListDic)
            std::fill(slots.begin(), slots.end(), nullptr);
    }
    // Result cells under free-spin columns were given StickySet(0.0f). The reset is applied to all
    // cells, not just to those.
    for (auto& [reel, cells] : Grid().CurReelSymbolResultListDic) {
        for (auto& cell : cells)
            if (cell) cell->StickyReset();
    }
    for (auto& [reel, column] : CurReelSymbolResultColumnSymbolDic) column = nullptr;
    if (Grid().CurSlotStickyReelsContainer) {
        // Hiding the container first takes the old columns off the screen without depending on
        // when the destruction happens. The null pointer below makes MakeColumnCell create a new
        // container for the next column.
        Grid().CurSlotStickyReelsContainer->gameObject()->SetActive(false);
        engine::Object::Destroy(Grid().CurSlotStickyReelsContainer->gameObject());
        Grid().CurSlotStickyReelsContainer = nullptr;
    }
}

void SlotMachineController_Reridovi::OwnGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                              SpinResultDecoding::Decoded& decoded) {
    // A full reel passes its symbol on to the next reel with room; every line pay is a pay line.
    SpinResultDecoding::Decode(*CurSlotData, reply, RowCounts(), StripsInUse(), decoded,
                               SpinResultDecoding::MatchesPaidSymbol, SpinResultDecoding::Deal::ToRoom);
}

SlotMachineController::EventResult SlotMachineController_Reridovi::OnSvr_SpinResult(EventArg data) {
    // The event is passed on without being moved, since the reply is read from it again below.
    auto answer = SlotMachineController::OnSvr_SpinResult(data);
    const auto& stored = SpinReplyOf(data);
    if (!SpinEventDataN || !stored || !stored->SpinResp_N) return answer;
    const ProtoMessage::SpinResp& reply = *stored->SpinResp_N;
    // A reply without jackpot results leaves the spin's list as it is; OnSpinEnd treats an absent
    // list as an empty one.
    if (!reply.jackpot_result.empty()) {
        auto& list = SpinEventDataN->JackpotResultList;
        if (!list) list.emplace();
        // Emptied before filling, so a second reply for the same spin data replaces the results
        // instead of adding to them.
        list->clear();
        for (const auto& result : reply.jackpot_result)
            if (result) list->push_back(result);
    }
    return answer;
}

void SlotMachineController_Reridovi::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    // No anticipation in free spins.
    if (SpinEventDataN && SpinEventDataN->IsFreeSpin) IsScaterNotEnough = true;
    ReelGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
    // The code below indexes by reel, and operator[] on the cell dictionary would add an entry for
    // a reel that does not exist.
    if (!IsReel(reelIndex)) return;
    // Each cell shows the strip window's symbol of its row and keeps the server's as its second symbol.
    const SymbolList& server = CurReelSymbolResultDataListDic[reelIndex];
    const SymbolList& strip = CurReelSymbolResultDataExtraDic[reelIndex];
    auto& cells = CurReelSymbolResultListDic[reelIndex];
    for (std::size_t row = 0; row < cells.size(); ++row) {
        if (!cells[row]) continue;
        // The two lists are measured separately, and a row missing from either gives null instead
        // of a read past its end.
        const auto shown = row < strip.size() ? strip[row] : nullptr;
        const auto kept = row < server.size() ? server[row] : nullptr;
        // If the strip has a cherry in row 1 and the server a wild, the cell shows the cherry and
        // keeps the wild. ShownWildCell goes by the shown symbol, ResultLineEffectIntial by the
        // server's list.
        cells[row]->Intial(shown, kept, SpinEventDataN, false, reelIndex, false, nullptr, -1);
        cells[row]->SetSymbolIconAlpha(intialAlpha);
    }
    // Lower rows cover upper ones; wilds and scatters cover everything.
    for (auto it = cells.rbegin(); it != cells.rend(); ++it)
        if (*it && (*it)->CurSymbolData) (*it)->transform()->SetAsLastSibling();
    // SetAsLastSibling puts a cell on top of those moved before it. With rows 0 to 2, the first
    // pass leaves the order 2, 1, 0; a wild in row 1 then makes it 2, 0, 1. In a single pass, the
    // plain cell of row 0 would be moved later and cover that wild.
    for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
        const SymbolData* s = *it ? (*it)->CurSymbolData.get() : nullptr;
        if (IsType(s, SymbolData::kTypeWild) || IsType(s, SymbolData::kTypeScatter) ||
            IsType(s, SymbolData::kTypeWildScatter))
            (*it)->transform()->SetAsLastSibling();
    }
}

// Starts the landing effects of a reel that has stopped. It contains no wait, so the effects of
// one reel start together.
engine::Routine SlotMachineController_Reridovi::OwnGrid::SpecialGet(std::int32_t reelIndex) {
    if (!IsReel(reelIndex) || !CurSlotData || !SpinEventDataN) co_return;
    const SpinEventData& spin = *SpinEventDataN;
    const std::int32_t last = CurReelDataCount - 1;
    // The last reel gets no landing effect here, not even for a wild.
    if (reelIndex >= last) co_return;
    // Counts the scatters on the reels up to this one from the server's symbols, with a
    // wild-scatter counting as one. The effects further down go by what the cells show.
    std::int32_t scattersSoFar = 0;
    for (std::int32_t r = 0; r <= reelIndex; ++r) {
        for (const auto& s : CurReelSymbolResultDataListDic[r])
            scattersSoFar += IsType(s.get(), SymbolData::kTypeScatter) || IsType(s.get(), SymbolData::kTypeWildScatter);
    }
    // Without scatter data the need is 0, so the count test below holds for any number of
    // scatters.
    const std::int32_t need = CurSlotData->ScatersData ? CurSlotData->ScatersData->MinCount : 0;
    const bool broken = IsScaterBreak && ScaterBreakReelIndex <= reelIndex;
    bool scatterLanded = false;
    for (const auto& cell : CurReelSymbolResultListDic[reelIndex]) {
        if (!cell || !cell->CurSymbolData) continue;
        const SymbolData& symbol = *cell->CurSymbolData;
        if (symbol.Type == SymbolData::kTypeWild || symbol.Type == SymbolData::kTypeWildScatter) {
            CellLandingEffectStart(*cell, symbol);
        } else if (symbol.Type == SymbolData::kTypeScatter && !broken && !Machine().HasColumn(reelIndex) &&
                   !spin.IsFreeSpin && scattersSoFar + (last - reelIndex) >= need) {
            // A scatter is lit only while the needed count is still in reach, allowing one scatter
            // for each reel to come. With 5 reels and a need of 3, one scatter by reel 2 gives 1 +
            // 2 = 3 and is lit; by reel 3 it gives 1 + 1 = 2 and is not.
            CellLandingEffectStart(*cell, symbol);
            scatterLanded = true;
        }
    }
    // Played after the loop, so a reel with several lit scatters sounds once.
    if (scatterLanded) PlayScatterLandingSound();
}

// ---------------------------------------------------------------------------------------------------------------
// Columns

bool SlotMachineController_Reridovi::HasColumn(std::int32_t reelIndex) const {
    // A reel without an entry and a reel with a null entry both count as having no column; the
    // lookup adds nothing to the record.
    const auto found = CurReelSymbolResultColumnSymbolDic.find(reelIndex);
    return found != CurReelSymbolResultColumnSymbolDic.end() && found->second;
}

// Holds back the base's end of the spin while columns grow. Once the last reel's stop effect is
// complete, the first call starts the coroutine and further calls return early until endReady_ is
// set.
void SlotMachineController_Reridovi::SpinStopUpdate() {
    if (SpinEventDataN && SpinEventDataN->IsSpinning &&
        Grid().CurReelStopEffectCompleteIndex >= Grid().CurReelDataCount - 1 && !endReady_) {
        SpecialColumn_BeforeEnd();
        // Read again because the coroutine has no wait when no column was made and may already
        // have finished.
        if (!endReady_) return;
    }
    SlotMachineController::SpinStopUpdate();
}

void SlotMachineController_Reridovi::SpecialColumn_BeforeEnd() {
    // SpinStopUpdate can come here many times in one spin; the flag limits it to one coroutine
    // until SpinStartIntial clears it.
    if (IsSpecialColumn_BeforeEnd) return;
    IsSpecialColumn_BeforeEnd = true;
    StartCoroutine(SpecialColumn_BeforeEndProcess());
}

// Returns the first cell in row order that shows a wild, or null. A reel with two wilds therefore
// grows one column, from the lower row index.
SymbolController* SlotMachineController_Reridovi::ShownWildCell(std::int32_t reelIndex) const {
    const auto found = Grid().CurReelSymbolResultListDic.find(reelIndex);
    if (found == Grid().CurReelSymbolResultListDic.end()) return nullptr;
    for (const auto& cell : found->second) {
        // The symbol the cell shows decides; a wild-scatter or a scatter makes no column.
        if (cell && IsType(cell->CurSymbolData.get(), SymbolData::kTypeWild)) return cell.get();
    }
    return nullptr;
}

float SlotMachineController_Reridovi::ShiftOf(std::int32_t row) const {
    // The distance from a row to the last row, counted in symbol heights. With 3 rows of height
    // 100, row 0 gives 200, row 1 gives 100 and row 2 gives 0; a row past the last would go
    // negative and is held at 0.
    return std::max(0.0f, Grid().SymbolHeight() * static_cast<float>(Grid().RowCount(0) - 1 - row));
}

// The bundle's column effect of the wild; a bundle without one shows the column as the wild's cell, without growth.
const engine::GameObject* SlotMachineController_Reridovi::ColumnEffect() const {
    const ABSlotEffectPrefab* effects = Session().Effects();
    return effects != nullptr && Grid().WildSymbolData ? effects->GetWildEffect(Grid().WildSymbolData->Effect)
                                                       : nullptr;
}

// Builds the separate cell used as a free-spin column and records it for its reel. If no cell can
// be made it returns null and leaves the record unchanged, so callers have to test the result.
SymbolController* SlotMachineController_Reridovi::MakeColumnCell(std::int32_t reelIndex,
                                                                 const engine::Vector3& position) {
    // The container is copied from its template when the first column needs it, then shared by
    // later columns until DropColumns destroys it.
    if (!Grid().CurSlotStickyReelsContainer && Grid().CurSlotStickyReelsContainerSet && Grid().CurSlotStickyReels) {
        engine::GameObject* made = engine::GameObject::Instantiate(Grid().CurSlotStickyReelsContainerSet->gameObject(),
                                                                   Grid().CurSlotStickyReels->transform());
        Grid().CurSlotStickyReelsContainer = made != nullptr ? made->GetComponent<engine::RectTransform>() : nullptr;
    }
    engine::Transform* parent = Grid().CurSlotStickyReelsContainer ? Grid().CurSlotStickyReelsContainer->transform()
                                : Grid().CurSlotStickyReels        ? Grid().CurSlotStickyReels->transform()
                                                                   : transform();
    SymbolController* cell = Grid().InstantiateCell(parent);
    if (cell == nullptr) {
        AppUtilities::Debugger::Error("Reridovi: the bundle has no symbol cell template; reel {0} gets no column",
                                      static_cast<std::int64_t>(reelIndex));
        return nullptr;
    }
    cell->transform()->SetPosition(position);
    cell->Intial(Grid().WildSymbolData, Grid().WildSymbolData, SpinEventDataN, false, reelIndex, false, nullptr, -1);
    // ResultEffectClear looks at this mark to pick out the free-spin columns.
    cell->IsSticky = true;
    cell->StickySet(0.0f);
    cell->transform()->SetAsLastSibling();
    CurReelSymbolResultColumnSymbolDic[reelIndex] = cell;
    return cell;
}

// Turns shown wilds into columns, waits for their growth and ends the spin. The columns start in
// one pass, so the wait is the same length for one as for several.
engine::Routine SlotMachineController_Reridovi::SpecialColumn_BeforeEndProcess() {
    IsEffectColumn_Expansioning = false;
    const bool free = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    std::vector<std::int32_t> made;
    for (std::int32_t reel = 0; reel < Grid().CurReelDataCount; ++reel) {
        SymbolController* found = ShownWildCell(reel);
        // A reel that still has its column from an earlier free spin is passed over, so no second
        // one is laid on it.
        if (found == nullptr || HasColumn(reel)) continue;
        const auto& cells = Grid().CurReelSymbolResultListDic[reel];
        // The wild was found in this same list, so the search succeeds and gives its row.
        const auto row = static_cast<std::int32_t>(
            std::find_if(cells.begin(), cells.end(), [found](const auto& c) { return c.get() == found; }) -
            cells.begin());
        SymbolController* column = found;
        // In a free spin the column is a new cell at the wild's position, and the landed cell gets
        // StickySet(0.0f) only once that column exists. In a paid spin the landed cell becomes the
        // column and is moved in front of its siblings.
        if (free) {
            column = MakeColumnCell(reel, found->transform()->position());
            if (column == nullptr) continue;
            found->StickySet(0.0f);
        } else {
            CurReelSymbolResultColumnSymbolDic[reel] = found;
            found->transform()->SetAsLastSibling();
        }
        // Without an effect there is no growth, yet the sound, the report and the wait below still
        // apply.
        if (const engine::GameObject* effect = ColumnEffect())
            column->EffectColumn_Expansion(effect, engine::Vector3(0.0f, 0.0f, 0.0f), row, ShiftOf(row), ExpandGroup,
                                           "", ExpandSeconds, tween::Ease::OutQuart);
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(EffectColumn_WildExpansion_Au, 1.0f);
        IsEffectColumn_Expansioning = true;
        made.push_back(reel);
    }
    if (!made.empty())
        engine::ScreenListener::Get().Shown(ShownColumns,
                                            ReelNames::Of(made) + (free ? " wild for the free spins" : " wild"));
    // The wait runs in real time, so a changed time scale neither shortens nor stretches it.
    if (IsEffectColumn_Expansioning) co_await engine::WaitForSecondsRealtime(ColumnEndWait);
    // The base's end of the spin: "SpinEnd", the coin update outside series, the small-win sound.
    endReady_ = true;
    // The base is called by name to get past the override's hold. With endReady_ set, later calls
    // of the override go on to the base as well.
    SlotMachineController::SpinStopUpdate();
}

// Rebuilds the columns of a free-spin series that is being continued, from the reel numbers in the
// room's list. Unlike a fresh wild, a restored column plays no sound and is not waited for.
void SlotMachineController_Reridovi::RestoreColumns() {
    const auto& room = Session().Room();
    if (!room || room->sticky_list.empty() || !SpinEventDataN || !SpinEventDataN->IsFreeSpinContinue) return;
    std::vector<std::int32_t> restored;
    for (std::int32_t reel = 0; reel < Grid().CurReelDataCount; ++reel) {
        const bool listed =
            std::find(room->sticky_list.begin(), room->sticky_list.end(), reel) != room->sticky_list.end();
        if (!listed || HasColumn(reel)) continue;
        auto& cells = Grid().CurReelSymbolResultListDic[reel];
        // The column takes its position from the cell in RestoreRow, so a reel without that cell
        // is logged and skipped.
        if (cells.size() <= static_cast<std::size_t>(RestoreRow) || !cells[RestoreRow]) {
            AppUtilities::Debugger::Warn("Reridovi: reel {0} has no cell to restore its column on",
                                         static_cast<std::int64_t>(reel));
            continue;
        }
        SymbolController& on = *cells[RestoreRow];
        SymbolController* column = MakeColumnCell(reel, on.transform()->position());
        if (column == nullptr) continue;
        if (const engine::GameObject* effect = ColumnEffect())
            column->EffectColumn_Expansion_ToTar(effect, engine::Vector3(0.0f, 0.0f, 0.0f), RestoreRow,
                                                 ShiftOf(RestoreRow), RestGroup, "", ExpandSeconds,
                                                 tween::Ease::OutQuart);
        on.StickySet(0.0f);
        restored.push_back(reel);
    }
    // The loop above walks the machine's own reels and so passes over a number outside them; this
    // one reports it.
    for (const auto reel : room->sticky_list) {
        if (!Grid().IsReel(reel))
            AppUtilities::Debugger::Warn("Reridovi: the room names column reel {0}, which the machine lacks",
                                         static_cast<std::int64_t>(reel));
    }
    // The list is used once. It is emptied even if a reel could not be restored, and a second call
    // then stops at the empty test.
    room->sticky_list.clear();
    if (!restored.empty()) engine::ScreenListener::Get().Shown(ShownColumns, ReelNames::Of(restored) + " wild again");
}

SlotMachineController::EventResult SlotMachineController_Reridovi::OnFreeSpinStartEndTip(EventArg data) {
    // The columns of the spin that won the free spins are not carried into them.
    for (auto& [reel, column] : CurReelSymbolResultColumnSymbolDic) column = nullptr;
    // Normal speed is set before the restored columns start their effects.
    engine::Time::SetTimeScale(1.0f);
    // The record has to be empty by now, because RestoreColumns skips a reel that still has a
    // column.
    RestoreColumns();
    return SlotMachineController::OnFreeSpinStartEndTip(std::move(data));
}

// ---------------------------------------------------------------------------------------------------------------
// Win presentation

void SlotMachineController_Reridovi::OwnGrid::ResultEffectClear(bool IsStickyIgnore) {
    ReelGrid::ResultEffectClear(IsStickyIgnore);
    // A free-spin column keeps its hidden icon and its effect; only its win effects go.
    for (auto& [reel, column] : Machine().CurReelSymbolResultColumnSymbolDic)
        if (column && column->IsSticky) column->RewardEffectClear(true, false, false);
}

// Resets the cells and columns before line wins are shown. Cells whose server symbol is a wild are
// left alone; a row beyond the server's list counts as not wild and is reset.
void SlotMachineController_Reridovi::OwnGrid::ResultLineEffectIntial() {
    for (std::int32_t r = 0; r < CurReelDataCount; ++r) {
        const SymbolList& server = CurReelSymbolResultDataListDic[r];
        auto& cells = CurReelSymbolResultListDic[r];
        for (std::size_t row = 0; row < cells.size(); ++row) {
            if (!cells[row]) continue;
            const bool wild = row < server.size() && IsType(server[row].get(), SymbolData::kTypeWild);
            if (wild) continue;
            cells[row]->SpecialGetEffectReset();
            cells[row]->IsLineRewardEffect = false;
            cells[row]->RewardLineEffectRefresh(1, false, false, nullptr, false, 0, 0);
        }
        // Columns are reset separately, since a free-spin column is not among the reel's result
        // cells.
        if (Machine().HasColumn(r)) {
            auto& column = Machine().CurReelSymbolResultColumnSymbolDic[r];
            column->IsLineRewardEffect = false;
            column->EffectColumn_Stop_Sticky();
        }
    }
}

void SlotMachineController_Reridovi::OwnGrid::ResultLineGroupEffectStart() {
    // The base goes first, then the columns whose IsLineRewardEffect is on are animated.
    // SpinStartIntial and ResultLineEffectIntial turn that flag off again.
    ReelGrid::ResultLineGroupEffectStart();
    // A column lit by the group plays its own win animation.
    const engine::GameObject* effect = Machine().ColumnEffect();
    if (effect == nullptr) return;
    for (auto& [reel, column] : Machine().CurReelSymbolResultColumnSymbolDic)
        if (column && column->IsLineRewardEffect) column->EffectColumn_Effect(effect, RestGroup, "", 0.0f);
}

SymbolController* SlotMachineController_Reridovi::OwnGrid::ShownCell(std::int32_t reelIndex, std::int32_t row) {
    // All rows of a reel with a column answer with the same cell, so a line through row 0 and one
    // through row 2 both reach that column.
    if (Machine().HasColumn(reelIndex)) return Machine().CurReelSymbolResultColumnSymbolDic[reelIndex].get();
    return ReelGrid::ShownCell(reelIndex, row);
}

// ---------------------------------------------------------------------------------------------------------------
// Jackpot award

SlotMachineController::EventResult SlotMachineController_Reridovi::OnSpinEnd(EventArg) {
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    JackpotWin.SpinEnd(spin.JackpotResultList.value_or(HoldCollection::Results{}), false);
    // Marks the spin while an award is due; OnTipJackpotClosed takes the mark away.
    if (JackpotWin.IsDue()) spin.IsGotJackpotResult = true;
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Reridovi::OnJackpotBonusCollect(EventArg data) {
    // An event with another kind of data makes the cast give null, and the award stored earlier is
    // kept.
    if (auto award = std::dynamic_pointer_cast<Svr_JackpotBonusEventData>(data)) JackpotBonusEventData_N = award;
    return nullptr;
}

void SlotMachineController_Reridovi::RunJackpotWin() {
    if (!SpinEventDataN) return;
    const SpinEventData& spin = *SpinEventDataN;
    // The award advances by unscaled time and is told whether the spin has fully ended. Nothing is
    // shown until Advance returns true.
    if (!JackpotWin.Advance(engine::Time::unscaledDeltaTime(), spin.IsSpinningEnd && !spin.IsSpinning)) return;
    const std::int32_t type = JackpotWin.Popup().Type;
    if (!TipJackpotGot_N) {
        AppUtilities::Debugger::Warn("Reridovi: no jackpot-won pop-up; the jackpot of {0} closes at once",
                                     JackpotWin.Popup().Value);
        // The closing event is sent even without a pop-up, because OnTipJackpotClosed finishes the
        // award and clears the spin's mark on it. Returning without it would leave the award open.
        Dispatcher::Dispatch(TipJackpotGot::ClosedEvent, std::make_shared<FeatureGameEventData>());
        return;
    }
    // The grand, type 1, becomes picture 0 and the major, type 0, becomes picture 1; another type
    // passes unchanged.
    TipJackpotGot& tip = *TipJackpotGot_N;
    // The result names the pool (0 major, 1 grand); the pop-up's pictures run from the grand at 0.
    tip.Type = type == Rules::GrandType ? 0 : type == Rules::MajorType ? 1 : type;
    tip.Value = JackpotWin.Popup().Value;
    engine::Transform* t = tip.transform();
    if (FrontContainer) t->SetParent(FrontContainer->transform(), true);
    // Changing the parent with the world position kept alters the local values, so scale and
    // position are set after it.
    t->SetLocalScale(engine::Vector3::one());
    t->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    // The type and value are in place and the object is active before OnShow runs.
    tip.gameObject()->SetActive(true);
    tip.OnShow();
}

SlotMachineController::EventResult SlotMachineController_Reridovi::OnTipJackpotClosed(EventArg) {
    // Reached both when the pop-up closes and when RunJackpotWin had none to show. Without spin
    // data the award is closed as one outside free spins.
    JackpotWin.Closed(Session(), SpinEventDataN && SpinEventDataN->IsFreeSpin);
    if (SpinEventDataN) SpinEventDataN->IsGotJackpotResult = false;
    return nullptr;
}
