/*
 * Adds one machine's own features to the shared controller and reel grid: jackpot art by reel,
 * random faces, tier pools, a jackpot pop-up and link wilds. A spin reply fills RandIds and the
 * jackpot list; the grid's SpinStop then paints the cells, and the landing effects, link wilds and
 * win texts work from what it leaves behind. A jackpot runs as a chain of events: spin end, bonus
 * collect, a coroutine that waits for the reels, the layer, then its closed event. jackpotShowing_
 * guards that chain and also holds the periodic pool refresh, so it must be cleared when the layer
 * closes.
 */
#include "machines/progressive/SlotMachineController_Vevarivodaviz.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/BottomOpEventData.h"
#include "app/payloads/JackpotBroadcastEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/services/ServiceSlot.h"
#include "app/text/NumberFormatter.h"
#include "machines/kit/series/FreeSpinsAddedTip.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "machines/kit/reels/StickyWilds.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/progressive/Rules_Vevarivodaviz.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/LineRewardData.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/engine/WinTipText.h"
#include "slots/scene/tips/FreeSpinLayer_Add.h"
#include "slots/scene/tips/JackpotLayer_Get.h"
#include "ui/UiEvents.h"
#include "ui/effects/numbers/NumStep.h"

namespace {

using Machine = SlotMachineController_Vevarivodaviz;

// Calls come in pairs: OnSpinEnd turns the bar off when a jackpot chain starts and
// OnJackpotLayerClosed turns it on again, so a chain that starts has to reach the closed event.
void BottomBarEnable(bool enable) {
    auto data = std::make_shared<BottomOpEventData>();
    data->IsEnable = enable;
    Dispatcher::Dispatch(UiEvents::BottomOpEnable, data);
}

// Turns zero-based indexes into one-based text for the screen report: reel 0, row 2 gives "reel 1,
// row 3 from the bottom".
std::string CellName(std::int32_t reel, std::int32_t row) {
    return "reel " + std::to_string(reel + 1) + ", row " + std::to_string(row + 1) + " from the bottom";
}

}  // namespace

// The base takes ownership of the grid while this class's own members are not yet constructed, so
// OwnGrid's constructor may store the reference but must not use the machine through it. The pool
// callbacks set below capture this and live in a member, so they go away with the machine.
SlotMachineController_Vevarivodaviz::SlotMachineController_Vevarivodaviz()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)) {
    RemoveGameSteps({"BgEffect"});
    JackpotPools.Ask = [this] {
        if (ClientGameSlot* server = Session().Server()) server->AskPools(slotdef::Rules_Vevarivodaviz::JackpotPools);
    };
    JackpotPools.Show = [this](std::size_t tier, double value) { ShowPool(tier, value); };
    // A bet change retargets every pool from the last reply; a broadcast is kept, and refreshes the pools unless a
    // jackpot of this machine is being shown (its close refreshes them).
    JackpotPools.RetargetFromReply = true;
    // This hold starts earlier than the one on refreshes: ApplySpinFeatures sets
    // IsGotJackpotResult as soon as the reply lists a jackpot, while jackpotShowing_ waits for the
    // bonus-collect event. Other players' wins thus cannot move the pools while the reels are
    // still turning towards a jackpot.
    JackpotPools.BroadcastHeld = [this] { return SpinEventDataN && SpinEventDataN->IsGotJackpotResult; };
    // The pool won shows what it paid while its jackpot is shown: no periodic answer moves it meanwhile.
    JackpotPools.RefreshHeld = [this] { return jackpotShowing_; };
    // The payload arrives by reference, so a copy of its own is stored and stays valid after the
    // call.
    JackpotPools.Broadcast = [this](const JackpotBroadcastEventData& won) {
        JackpotBroadcast_N = std::make_shared<JackpotBroadcastEventData>(won);
    };
}

// ---------------------------------------------------------------------------------------------------------------
// Build and teardown

void SlotMachineController_Vevarivodaviz::Awake() {
    SlotMachineController::Awake();
    // Free spins resume; re-spins never do.
    ResumeTable = FreeSpinsResumePlan;
}

void SlotMachineController_Vevarivodaviz::Intial() {
    SlotMachineController::Intial();
    using Self = SlotMachineController_Vevarivodaviz;
    // OnSpinEnd raises Svr_JackpotBonusCollect, which this same table routes to
    // OnJackpotBonusCollect; dropping either entry breaks the jackpot chain.
    const std::pair<const char*, EventResult (Self::*)(EventArg)> handlers[] = {
        {UiEvents::SpinEnd, &Self::OnSpinEnd},
        {NetEvents::Svr_JackpotBonusCollect, &Self::OnJackpotBonusCollect},
        {JackpotLayer_Get::ClosedEvent, &Self::OnJackpotLayerClosed},
        {FreeSpinsAddedTip::StartTip, &Self::OnSpinFreeAddStartTip},
    };
    TakeEvents(this, handlers);
    TakeEvents(JackpotPools.Handlers(slotdef::Rules_Vevarivodaviz::JackpotPools.Event, "Vevarivodaviz"));
}

void SlotMachineController_Vevarivodaviz::OnDestroy() {
    SlotMachineController::OnDestroy();
    // No reply of this machine is left for the next one.
    if (OwnsSession()) Session().DropStoredSpin();
}

// Can run again on a later build: the value texts are cleared first so they don't pile up, and the
// two pop-ups are looked up only while their references are empty.
void SlotMachineController_Vevarivodaviz::LinkScene() {
    engine::Transform* root = transform();
    JackPotValues.clear();
    // The order is the tier index that ShowPool receives: 0 minor, 1 major, 2 grand. Reordering
    // the names would put amounts under the wrong label.
    for (const char* name : {"JackPotMinorValue", "JackPotMajorValue", "JackPotGrandValue"})
        JackPotValues.emplace_back(JackpotPickScene::Child<engine::Text>(root, name));
    JackpotBgListTransforms = JackpotPickScene::Children(root, "JackpotBgList");
    if (!FreeSpinLayer_Add_N)
        FreeSpinLayer_Add_N = FreeSpinsAddedTip::Find(gameObject(), TipContainer ? TipContainer.get() : gameObject());
    if (!JackpotLayer_Get_N) JackpotLayer_Get_N = JackpotPickScene::Child<JackpotLayer_Get>(root, "JackpotLayer_Get");
    if (JackpotLayer_Get_N) return;
    // A bundle without a layer of its own shows the plain one: a background, the tier's picture and the count.
    JackpotLayer_Get_N =
        JackpotPickScene::PlainJackpotLayer("JackpotLayer_Get", TipContainer ? TipContainer.get() : gameObject());
}

void SlotMachineController_Vevarivodaviz::SlotMachineIntial() {
    if (Grid().CurSlotData) {
        LinkScene();
        const auto& room = Session().Room();
        // Replacing the list also discards a plain face that GetRandId drew and kept earlier. It
        // happens before the base builds the machine because DealtSymbol reads RandIds for random
        // strip symbols.
        RandIds = room ? room->rand_element : std::vector<std::int32_t>{};
        roomLinksTaken_ = false;
        JackpotPools.JackpotInfo = TierPoolTicker::FirstOptionMultiples(room.get(), "Vevarivodaviz");
    }
    SlotMachineController::SlotMachineIntial();
    if (!Grid().CurSlotData) return;
    // DelayShowJackpot polls this flag, so spin data left with it false would keep that coroutine
    // waiting although no reel is turning.
    if (SpinEventDataN) SpinEventDataN->IsSpinningEnd = true;
    StickyWilds::PrepareTables(*this);
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        // Until the first spin a reel's result cells are its first cells, so that resumed link wilds can cover them.
        const CellList& cells = Grid().CurReelSymbolListDic[r];
        CellList& result = Grid().CurReelSymbolResultListDic[r];
        // A negative row count cast to size_t would become huge, hence the clamp to 0. The copy
        // below takes the smaller of rows and cells: 3 rows with 5 cells copies 3, 3 rows with 2
        // cells copies 2.
        const auto rows = static_cast<std::size_t>(std::max(0, Grid().RowCount(r)));
        if (result.empty())
            result.assign(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(std::min(rows, cells.size())));
    }
}

// Works on the transforms that LinkScene collected; before LinkScene has run the list is empty.
// The pointers are plain ones and do not keep the objects alive.
void SlotMachineController_Vevarivodaviz::BgEffectIntial() {
    SlotMachineController::BgEffectIntial();
    JackpotPickScene::LiftForTallScreen(JackpotBgListTransforms);
}

void SlotMachineController_Vevarivodaviz::FixedUpdate() {
    SlotMachineController::FixedUpdate();
    JackpotPools.FixedStep(engine::Time::fixedDeltaTime());
}

// Called back by the pool ticker. A tier without a text in the scene, or beyond the list, is
// ignored.
void SlotMachineController_Vevarivodaviz::ShowPool(std::size_t tier, double value) {
    if (tier < JackPotValues.size() && JackPotValues[tier]) JackPotValues[tier]->text = TierPoolTicker::Text(value);
}

// The base goes first because BetEventDataN and Bet are read after it has handled the change. The
// argument is moved into that call and must not be used afterwards.
SlotMachineController::EventResult SlotMachineController_Vevarivodaviz::OnBet(EventArg data) {
    auto answer = SlotMachineController::OnBet(std::move(data));
    if (BetEventDataN) JackpotPools.OnBetStep(BetEventDataN->BetIndex, Bet);
    return answer;
}

// ---------------------------------------------------------------------------------------------------------------
// Random faces and the jackpot art

std::int32_t SlotMachineController_Vevarivodaviz::GetRandId(std::int32_t id) {
    // Zero asks for a random face. With RandIds {7, 3}, id 5 returns 5 and id 0 returns 7, since
    // only the first entry is looked at.
    if (id != 0) return id;
    if (RandIds.empty()) {
        // The upper bound is exclusive. Storing the draw makes later random cells show the same
        // face until a room or a reply supplies a new list.
        RandIds.push_back(engine::Random::Range(1, 11));
        return RandIds.back();
    }
    // A plain face in front is shared by all random cells. A scatter in front only says that some
    // scatter is due, so its face comes from two fresh rolls of 0 to 99 on each call.
    if (!Rules::IsScatter(RandIds.front())) return RandIds.front();
    const bool free = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    return Rules::ScatterFace(free, engine::Random::Range(0, 100), engine::Random::Range(0, 100));
}

// Returns null when there is no slot data, so callers need a fallback: DealtSymbol keeps the strip
// symbol, SpinStop skips the cell.
std::shared_ptr<SymbolData> SlotMachineController_Vevarivodaviz::GetRandSymbol(std::int32_t id) {
    return Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(GetRandId(id)) : nullptr;
}

// Swaps the random placeholder for a drawn face as a strip symbol is dealt; other symbols pass
// through. If no face can be found, the placeholder itself is returned rather than null.
std::shared_ptr<SymbolData> SlotMachineController_Vevarivodaviz::OwnGrid::DealtSymbol(
    std::int32_t, const std::shared_ptr<SymbolData>& strip, bool) {
    if (strip && strip->Id == RID) {
        if (auto face = Machine().GetRandSymbol(0)) return face;
    }
    return strip;
}

// Gives a jackpot cell the sprite name of its reel and any other cell an empty name, so a cell
// that changes symbol doesn't keep the old jackpot art. The cell is set up again only when the
// name changes. Don't call it on a link wild: it would wipe the sprite name by which
// LinkMultiplier recognises the kind.
void SlotMachineController_Vevarivodaviz::JackpotSprite(SymbolController& cell, std::int32_t reelIndex) const {
    const std::string want =
        cell.CurSymbolData && cell.CurSymbolData->Id == JID ? Rules::JackpotSprite(reelIndex) : std::string();
    if (cell.SymbolSpriteNameSet == want) return;
    cell.SymbolSpriteNameSet = want;
    cell.Intial(cell.CurSymbolData, cell.CurSymbolStickyData, SpinEventDataN, false, reelIndex, false, nullptr, -1);
}

// Lets the base add cells, then treats only those past the old size: with 4 cells before and 7
// after, indexes 4 to 6. This relies on the base appending at the end of the list.
void SlotMachineController_Vevarivodaviz::OwnGrid::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                                             bool isSlotMachineIntial) {
    const std::size_t before = IsReel(reelIndex) ? CurReelSymbolListDic[reelIndex].size() : 0;
    ReelGrid::SymbolAdd(reelIndex, force, intialAlpha, isSlotMachineIntial);
    if (!IsReel(reelIndex)) return;
    CellList& cells = CurReelSymbolListDic[reelIndex];
    for (std::size_t i = before; i < cells.size(); ++i) {
        if (SymbolController* cell = cells[i].get()) {
            Machine().JackpotSprite(*cell, reelIndex);
            // Set after JackpotSprite, because that call may run Intial on the cell again.
            cell->SetSymbolIconAlpha(intialAlpha);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Spin, reply and reel stop

void SlotMachineController_Vevarivodaviz::SpinStartIntial() {
    SlotMachineController::SpinStartIntial();
    // The slots hold plain pointers to the last spin's jackpot cells. They are nulled, not
    // removed, because SpinStop writes a cell only where a slot for its row exists.
    if (Grid().CurReelSymbolResultGiftSymbolListDic) {
        for (auto& [reel, slots] : *Grid().CurReelSymbolResultGiftSymbolListDic)
            std::fill(slots.begin(), slots.end(), nullptr);
    }
}

void SlotMachineController_Vevarivodaviz::SpinStopIntial() {
    SlotMachineController::SpinStopIntial();
    // SpinStop only ever sets this flag, so without the reset one reel lacking the jackpot symbol
    // would block the jackpot anticipation on later spins too.
    IsJackpotBreak = false;
}

void SlotMachineController_Vevarivodaviz::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    SlotMachineController::ApplySpinFeatures(reply);
    // A reply without the list leaves the previous faces in force.
    if (!reply.rand_element.empty()) RandIds = reply.rand_element;
    if (!SpinEventDataN) return;
    SpinEventData& spin = *SpinEventDataN;
    if (reply.jackpot_result.empty()) return;
    spin.JackpotResultList.emplace();
    for (const auto& result : reply.jackpot_result) {
        // Null entries are dropped here, and DelayShowJackpot relies on that when it dereferences
        // the first one. The list can therefore exist and still be empty, which is why its readers
        // test both.
        if (result) spin.JackpotResultList->push_back(result);
    }
    if (!spin.JackpotResultList->empty()) spin.IsGotJackpotResult = true;
}

std::int32_t SlotMachineController_Vevarivodaviz::OwnGrid::ScatterWatchWeight(const SymbolData* landed) const {
    // The three scatters count alike.
    return landed != nullptr && Rules::IsScatter(landed->Id) ? 1 : 0;
}

// Stops one reel while showing something other than the reply's symbols. The shown symbols are
// lent to the base through its own lists, the lists are put back, and then the cells are painted
// again with jackpot art and sticky symbols. The closing steps (sound, AfterReelStop,
// anticipation) run here and not for a call with IsToDone set.
void SlotMachineController_Vevarivodaviz::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    if (!IsReel(reelIndex) || !SpinEventDataN) return;
    const auto rows = static_cast<std::size_t>(std::max(0, RowCount(reelIndex)));
    // This is a copy, while window below is a reference into the grid; kept saves the window's
    // content because the entry above the visible rows may be overwritten.
    SymbolList result = CurReelSymbolResultDataListDic[reelIndex];
    SymbolList& window = CurReelSymbolResultDataExtraDic[reelIndex];
    const SymbolList kept = window;
    // The cells show the strips' window; a random cell the reply's symbol, the cell above a drawn face.
    SymbolList shown = result;
    // One entry more than the rows is needed. With 3 rows, entries 0 to 2 are the visible cells
    // and entry 3 is the one above them. With a shorter window the reply's symbols are shown as
    // they are.
    if (window.size() > rows) {
        shown.assign(window.begin(), window.begin() + static_cast<std::ptrdiff_t>(rows));
        for (std::size_t row = 0; row < rows; ++row) {
            if (shown[row] && shown[row]->Id == RID)
                shown[row] = row < result.size() ? result[row] : Machine().GetRandSymbol(0);
        }
        if (window[rows] && window[rows]->Id == RID) window[rows] = Machine().GetRandSymbol(0);
    }
    CurReelSymbolResultDataListDic[reelIndex] = shown;
    // IsToDone is passed as true whatever the caller gave; the caller's own value is tested
    // further down, once the cells have their final look.
    ReelGrid::SpinStop(reelIndex, true, intialAlpha);
    // Restoring matters for later readers: SpecialGet counts scatters in this list and must see
    // the reply's symbols, not the strip's.
    CurReelSymbolResultDataListDic[reelIndex] = result;
    window = kept;

    bool jackpotShown = false;
    bool scatterShown = false;
    CellList& cells = CurReelSymbolResultListDic[reelIndex];
    auto* gifts = CurReelSymbolResultGiftSymbolListDic ? &(*CurReelSymbolResultGiftSymbolListDic)[reelIndex] : nullptr;
    for (std::size_t row = 0; row < cells.size() && row < shown.size(); ++row) {
        SymbolController* cell = cells[row].get();
        if (cell == nullptr || !shown[row]) continue;
        // Removes a name left from the cell's earlier symbol before Intial runs; JackpotSprite
        // then sets it again if the cell shows the jackpot.
        cell->SymbolSpriteNameSet.clear();
        const auto sticky = row < result.size() ? result[row] : shown[row];
        cell->Intial(shown[row], sticky, SpinEventDataN, false, reelIndex, false, nullptr, -1);
        Machine().JackpotSprite(*cell, reelIndex);
        cell->SetSymbolIconAlpha(intialAlpha);
        if (shown[row]->Id == JID) {
            jackpotShown = true;
            if (gifts && row < gifts->size()) (*gifts)[row] = cell;
            // Moves the cell to the end of its siblings so that it is drawn over its neighbours.
            cell->transform()->SetAsLastSibling();
        }
        scatterShown = scatterShown || Rules::IsScatter(shown[row]->Id);
    }
    // The cell above the window.
    const CellList& active = CurReelSymbolListDic[reelIndex];
    // Cells outside the result list were not repainted by the loop above, so their jackpot art is
    // brought up to date here.
    for (const auto& cell : active) {
        if (cell && std::find(cells.begin(), cells.end(), cell) == cells.end())
            Machine().JackpotSprite(*cell, reelIndex);
    }
    // One reel without the symbol is enough, and the flag stays set for the reels that stop after
    // it.
    if (!jackpotShown) Machine().IsJackpotBreak = true;
    if (IsToDone) return;

    PlayReelStopSound();
    AfterReelStop(reelIndex, scatterShown);

    // Every reel so far shows the jackpot symbol: the next reel spins on under the anticipation.
    const bool scatterAnticipation = IsScaterReelEffectEver && !IsScaterBreak && !IsScaterNotEnough;
    // Needs two stopped reels and at least one still to come: with 5 reels this can hold at
    // indexes 1, 2 and 3. It stands back when the scatter anticipation is already running, since
    // both use the same effect flag and stop delay.
    if (reelIndex >= 1 && !Machine().IsJackpotBreak && reelIndex < CurReelDataCount - 1 && !scatterAnticipation) {
        IsScaterReelEffectEver = true;
        ReelStopDelay = ReelStopFastDelaySet;
        StartCoroutine(SpinFastEffect(reelIndex));
    }
}

engine::Routine SlotMachineController_Vevarivodaviz::OwnGrid::SpecialGet(std::int32_t reelIndex) {
    // Only scatters land with an effect: a wild leaves no sticky copy of its own here (link wilds come from the
    // scatters 13 and 14 of a trigger).
    if (!IsReel(reelIndex) || !CurSlotData || !CurSlotData->ScatersData) co_return;
    const std::int32_t last = CurReelDataCount - 1;
    std::int32_t count = 0;
    bool missing = false;
    // Recounts from reel 0 on each call, so nothing has to be carried from one reel's stop to the
    // next. missing records whether some reel so far had no scatter.
    for (std::int32_t r = 0; r <= reelIndex; ++r) {
        std::int32_t onReel = 0;
        for (const auto& s : CurReelSymbolResultDataListDic[r]) onReel += ScatterWatchWeight(s.get());
        count += onReel;
        missing = missing || onReel == 0;
    }
    // Scatters get the effect only while a trigger is still possible, reckoning one scatter for
    // each reel to come. With 5 reels and a MinCount of 3, a count of 1 after reel index 2 passes
    // (1 + 2 = 3), but after index 3 it fails (1 + 1 = 2). A reel without a scatter is tolerated
    // only before ScaterBreakReelIndex, and the last reel gets no effect.
    const bool counts = reelIndex < last && count + (last - reelIndex) >= CurSlotData->ScatersData->MinCount &&
                        (!missing || reelIndex < ScaterBreakReelIndex);
    bool landed = false;
    CellList& cells = CurReelSymbolResultListDic[reelIndex];
    for (std::size_t row = 0; row < cells.size() && counts; ++row) {
        SymbolController* cell = cells[row].get();
        if (cell == nullptr || !cell->CurSymbolData || cell->CurSymbolData->Type != SymbolData::kTypeScatter) continue;
        // A cell covered by a link wild is left alone, as raising it would bring the scatter out
        // from under the wild.
        if (Machine().LinkAt(reelIndex, static_cast<std::int32_t>(row)) != nullptr) continue;
        cell->transform()->SetAsLastSibling();
        CellLandingEffectStart(*cell, *cell->CurSymbolData);
        landed = true;
    }
    // Played once for the reel, however many scatters landed on it.
    if (landed) PlayScatterLandingSound();
    co_return;
}

// ---------------------------------------------------------------------------------------------------------------
// Jackpots

SlotMachineController::EventResult SlotMachineController_Vevarivodaviz::OnSpinEnd(EventArg) {
    // The flag keeps a second spin-end event from starting another chain while a jackpot is up.
    if (!SpinEventDataN || jackpotShowing_) return nullptr;
    const auto& list = SpinEventDataN->JackpotResultList;
    if (!list || list->empty()) return nullptr;
    BottomBarEnable(false);
    // The server paid the jackpot with the spin's coins: the pop-up chain starts as for a prize of its own.
    Dispatcher::Dispatch(NetEvents::Svr_JackpotBonusCollect);
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Vevarivodaviz::OnJackpotBonusCollect(EventArg) {
    if (!SpinEventDataN || jackpotShowing_) return nullptr;
    const auto& list = SpinEventDataN->JackpotResultList;
    if (!list || list->empty() || !list->front()) return nullptr;
    // Set before the coroutine starts, so a repeated event is turned away during the wait as well.
    // From here on the periodic refresh is held.
    jackpotShowing_ = true;
    SpinEventDataN->IsGotJackpotResult = true;
    // A negative type would turn into a huge tier index in the cast, so such a result leaves the
    // pools alone. The chain works with the first result of the list.
    if (list->front()->type >= 0) JackpotPools.Paid(static_cast<std::size_t>(list->front()->type), list->front()->value);
    StartCoroutine(DelayShowJackpot());
    return nullptr;
}

engine::Routine SlotMachineController_Vevarivodaviz::DelayShowJackpot() {
    // Also ends if the spin data disappears during the wait, so the loop cannot run on without a
    // spin.
    while (SpinEventDataN && !SpinEventDataN->IsSpinningEnd)
        co_await engine::WaitForSecondsRealtime(JackpotCheckSeconds);
    co_await engine::WaitForSecondsRealtime(JackpotDelaySeconds);
    // Checked again because the spin data can change while the coroutine is suspended. The
    // reference taken next is not held across another wait.
    if (!SpinEventDataN || !SpinEventDataN->JackpotResultList || SpinEventDataN->JackpotResultList->empty()) co_return;
    const ProtoMessage::JackpotResult& won = *SpinEventDataN->JackpotResultList->front();
    engine::ScreenListener::Get().Shown(ShownJackpot, std::string(Rules::PoolName(won.type)) + " jackpot pays " +
                                                          NumberFormatter::Format(won.value, "N0") + " coins");
    JackpotLayer_Get* layer = JackpotLayer_Get_N.get();
    if (layer == nullptr) {
        AppUtilities::Debugger::Error("Vevarivodaviz: no jackpot layer; the jackpot shows in the win alone");
        // Raises the closed event by hand, so OnJackpotLayerClosed still clears the flags and
        // gives the bottom bar back when there is no layer to close.
        Dispatcher::Dispatch(JackpotLayer_Get::ClosedEvent);
        co_return;
    }
    if (FrontContainer) {
        engine::Transform* t = layer->transform();
        t->SetParent(FrontContainer->transform(), false);
        // Scale and position are reset after the move, so values from the former parent don't
        // shift or resize the layer.
        t->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
        t->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    }
    // Tier and amount are handed over before OnShow, which is the call that presents them.
    layer->Type = won.type;
    layer->Value = won.value;
    layer->OnShow();
    if (const auto clip = ServiceSlot<ISlotMachineBundle>::Get().Sound("JackpotShowClip"))
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(clip, 1.0f);
}

SlotMachineController::EventResult SlotMachineController_Vevarivodaviz::OnJackpotLayerClosed(EventArg) {
    // Ignores a closed event that belongs to no running jackpot, so the bar and pools are not
    // touched out of turn.
    if (!jackpotShowing_) return nullptr;
    // Both flags have to be down before the OnBroadcast call below, because the ticker's hold
    // callbacks read them.
    jackpotShowing_ = false;
    if (SpinEventDataN) SpinEventDataN->IsGotJackpotResult = false;
    BottomBarEnable(true);
    // A pool that was won drops at once.
    JackpotPools.OnBroadcast(TierPoolTicker::ConfiguredRefreshSeconds());
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Link wilds

SymbolController* SlotMachineController_Vevarivodaviz::LinkAt(std::int32_t reelIndex, std::int32_t row) const {
    return StickyWilds::CopyAt(*this, reelIndex, row);
}

// Refuses an unknown kind, a cell off the grid and a cell that already has a link wild. Calling it
// twice for a cell is therefore harmless, but the second call cannot change the first one's kind.
bool SlotMachineController_Vevarivodaviz::AddWildStickySymbol(std::int32_t reelIndex, std::int32_t row,
                                                              std::int32_t kind) {
    const std::string sprite = Rules::LinkSprite(kind);
    if (sprite.empty() || !Grid().IsReel(reelIndex) || row < 0 || LinkAt(reelIndex, row) != nullptr) return false;
    const CellList& result = Grid().CurReelSymbolResultListDic[reelIndex];
    if (static_cast<std::size_t>(row) >= result.size() || !result[static_cast<std::size_t>(row)]) return false;
    // The wild is placed at the result cell's position, so that cell must exist; SlotMachineIntial
    // fills the result lists for the time before the first spin.
    const auto position = result[static_cast<std::size_t>(row)]->transform()->position();
    SymbolController* link =
        StickyWilds::MakeLooked(*this, reelIndex, row, position,
                                StickyWilds::Look{.SpriteName = sprite, .StickyAnimation = {}, .FrontEffect = nullptr});
    if (link == nullptr) return false;
    // These indexes are zero-based, unlike the reported text: "Link_Symbol_1_2" is reel 2, row 3.
    link->gameObject()->SetName("Link_Symbol_" + std::to_string(reelIndex) + "_" + std::to_string(row));
    // A kind-2 link wild doubles the lines through it (LinkMultiplier).
    engine::ScreenListener::Get().Shown(ShownLinks, std::string(kind == 2 ? "a doubling link wild" : "a link wild") +
                                                        " stays on " + CellName(reelIndex, row));
    return true;
}

std::int32_t SlotMachineController_Vevarivodaviz::AddWildStickySymbol() {
    std::int32_t laid = 0;
    for (std::int32_t reel = 0; reel < Grid().CurReelDataCount; ++reel) {
        // The index in this list is the row, with null where a row holds no counted scatter. A
        // scatter whose kind has no link sprite is turned down by the call below and adds 0.
        const CellList& scatters = Grid().CurReelSymbolResultScaterListDic[reel];
        for (std::size_t row = 0; row < scatters.size(); ++row) {
            const SymbolController* cell = scatters[row].get();
            if (cell == nullptr || !cell->CurSymbolData) continue;
            laid += AddWildStickySymbol(reel, static_cast<std::int32_t>(row), Rules::LinkKind(cell->CurSymbolData->Id));
        }
    }
    return laid;
}

std::int32_t SlotMachineController_Vevarivodaviz::InitialWildStickySymbol(const std::vector<std::int32_t>& kinds) {
    std::int32_t laid = 0;
    // The row count of reel 0 is used for the whole list. With no reels it is 0, and indexes that
    // CellOf rejects are skipped.
    const std::int32_t rows = Grid().CurReelDataCount > 0 ? Grid().RowCount(0) : 0;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        int reel = 0, row = 0;
        if (!Rules::CellOf(static_cast<int>(i), Grid().CurReelDataCount, rows, reel, row)) continue;
        laid += AddWildStickySymbol(reel, row, kinds[i]);
    }
    return laid;
}

// Only a start during running free spins is handled here, without the base. A first start goes to
// the base, and its link wilds follow in OnFreeSpinStartEndTip.
SlotMachineController::EventResult SlotMachineController_Vevarivodaviz::OnFreeSpinStart(EventArg data) {
    if (!SpinEventDataN || !SpinEventDataN->IsFreeSpin) return SlotMachineController::OnFreeSpinStart(std::move(data));
    // A re-trigger's scatters 13 and 14 leave their link wilds before the count goes up; the added pop-up shows
    // before the bar counts the spins.
    AddWildStickySymbol();
    FreeSpinsAdd();
    Dispatcher::Dispatch(FreeSpinsAddedTip::StartTip, SpinEventDataN);
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Vevarivodaviz::OnSpinFreeAddStartTip(EventArg) {
    StartCoroutine(FreeSpinsAddedTip::Play(FreeSpinLayer_Add_N, FrontContainer, TipContainer, SpinEventDataN,
                                           {.Delay = 0.0f, .Shown = AddTipSeconds, .Close = AddTipHideSeconds}));
    return nullptr;
}

// A new series takes its link wilds from the scatters on the reels; a resumed one, or one without
// spin data, takes them from the room. They are laid before the base carries on with the series.
SlotMachineController::EventResult SlotMachineController_Vevarivodaviz::OnFreeSpinStartEndTip(EventArg data) {
    if (SpinEventDataN && !SpinEventDataN->IsFreeSpinContinue) {
        AddWildStickySymbol();
    } else if (!roomLinksTaken_) {
        // Resumed free spins lay the room's link wilds once per room entry.
        roomLinksTaken_ = true;
        // roomLinksTaken_ is already set by now, so an empty list also uses up the room's one
        // turn; SlotMachineIntial gives it back.
        if (const auto& room = Session().Room(); room && !room->sticky_list.empty())
            InitialWildStickySymbol(room->sticky_list);
    }
    return SlotMachineController::OnFreeSpinStartEndTip(std::move(data));
}

// ---------------------------------------------------------------------------------------------------------------
// Win texts

std::int64_t SlotMachineController_Vevarivodaviz::LinkMultiplier(
    const std::vector<std::shared_ptr<LineRewardData>>& lines) const {
    // Each reel can double once, however many lines or wilds meet there. Kind-2 wilds on two
    // winning reels give 4; two lines through such wilds on the same reel give 2. The result is at
    // least 1, so ShowGroupLine can divide by it.
    std::int64_t m = 1;
    for (std::int32_t reel = 0; reel < Grid().CurReelDataCount; ++reel) {
        bool doubled = false;
        for (const auto& line : lines) {
            // Only the counted part of a line matters: a win of 3 covers reels 0 to 2, so a wild
            // on reel 3 doubles nothing.
            if (!line || !line->IndexList || reel >= line->RewardSymbolCount) continue;
            const auto& rows = *line->IndexList;
            if (static_cast<std::size_t>(reel) >= rows.size()) continue;
            const SymbolController* link = LinkAt(reel, rows[static_cast<std::size_t>(reel)]);
            // The kind is recognised by the sprite name given when the wild was laid, so that name
            // must stay unchanged.
            doubled = doubled || (link != nullptr && link->SymbolSpriteNameSet == Rules::LinkSprite(2));
        }
        if (doubled) m *= 2;
    }
    return m;
}

void SlotMachineController_Vevarivodaviz::OwnGrid::ShowGroupLine(
    const std::vector<std::shared_ptr<LineRewardData>>& lines, const std::vector<std::int32_t>& indexes,
    std::int32_t symbolId, std::int64_t) {
    // The group must not be empty. Its first line stands for all of them in symbol count and pay.
    const LineRewardData& first = *lines.front();
    const auto& rewards = CurSlotData ? CurSlotData->RewardsData : nullptr;
    const bool showsLines = !(rewards && rewards->IsNoLine);
    const bool ways = rewards && rewards->AllLine;
    const std::int64_t multiplier = SpinEventDataN ? SpinEventDataN->BetMultiplier : 1;
    // A kind-2 link wild doubles the multiplier shown; the listed pay is the doubled one.
    const std::int64_t m = Machine().LinkMultiplier(lines);
    // Widened before the multiplication so that large bets don't overflow 32 bits. A pay of 10 at
    // multiplier 5 is 50; with m = 2 the text gets 50 / 2 = 25 and the factor 2.
    const std::int64_t amount = static_cast<std::int64_t>(first.RewardBonusAmount) * multiplier;
    const std::string text = WinTipText::Group(amount / m, m, static_cast<std::int64_t>(lines.size()), showsLines, ways,
                                               indexes, GroupTextFactor());
    const ISymbolSprites& sprites = ServiceSlot<ISymbolSprites>::Get();
    ISlotMachineStage& stage = ServiceSlot<ISlotMachineStage>::Get();
    if (symbolId == WID) {
        // The wild's own wins: any of its faces counts.
        stage.LineTipGroupLine(AnyLabel + std::to_string(first.RewardSymbolCount),
                               sprites.GetSymbolSprite(std::to_string(WID)), sprites.GetSymbolSprite(Rules::LinkSprite(1)),
                               sprites.GetSymbolSprite(Rules::LinkSprite(2)), text);
        return;
    }
    // Other symbols show a single picture and the plain count, on the tip object held in
    // LineRewardTip_N.
    stage.LineTipGroupLine(LineRewardTip_N.get(), std::to_string(first.RewardSymbolCount),
                           sprites.GetSymbolSprite(std::to_string(symbolId)), text, SymbolIconScaleSet);
}
