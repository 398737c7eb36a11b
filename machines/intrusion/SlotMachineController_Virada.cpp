/*
 * Runs a slot machine whose spins can drop a tall wild over a reel and bring in an extra row of
 * symbols, and whose free spins open behind a step wheel. Column data is one spin ahead: a reply's
 * data waits in RudevIntusionResultRespNext and becomes current at the next spin start, while the
 * extra row belongs to the reply's own spin. SpinStopUpdate holds the reels back until the columns
 * and then the row have finished, tracked by started and complete flags. OwnGrid feeds the same
 * column, row and scatter pay state into decoding, reel stops and win effects. What these steps
 * put on screen stays until ClearColumnsAndRow at the next spin start.
 */
#include "machines/intrusion/SlotMachineController_Virada.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/bus/BusHandlers.h"
#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/JackpotBroadcastEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/services/ServiceSlot.h"
#include "machines/intrusion/TipFreeSpinStartStart_Virada.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/reels/StickyWilds.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/tween/Ease.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/intrusion/Rules_Virada.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/scene/tips/TopTip.h"

namespace {

using Machine = SlotMachineController_Virada;
using Tip = TipFreeSpinStartStart_Virada;
using Rules = slotdef::Rules_Virada;
using Replies = MachineFeatureReplies;

// Turns zero-based reel indices into one-based words: {0, 2, 4} gives "1, 3 and 5", {1} gives "2",
// and an empty list gives an empty text.
std::string ReelsText(const std::vector<std::int32_t>& reels) {
    std::string text;
    for (std::size_t i = 0; i < reels.size(); ++i) {
        if (i > 0) text += i + 1 == reels.size() ? " and " : ", ";
        text += std::to_string(reels[i] + 1);
    }
    return text;
}

}  // namespace

// The grid is handed a reference to a machine whose own members are not built yet, so the grid's
// constructor may keep that reference but must not read those members through it.
SlotMachineController_Virada::SlotMachineController_Virada() : SlotMachineController(std::make_unique<OwnGrid>(*this)) {
    // The server is looked up at the time of asking, so a session without one just sends no
    // request.
    JackpotPools.Ask = [this] {
        if (ClientGameSlot* server = Session().Server()) server->AskPools(slotdef::Rules_Virada::JackpotPools);
    };
    JackpotPools.Show = [this](std::size_t tier, double value) { ShowPool(tier, value); };
    // One condition serves both holds: while the spin's jackpot result flag is up, neither a
    // refresh nor a broadcast should change the pools. OnFreeSpinStartEndTip lowers the flag
    // again.
    const auto presenting = [this] { return SpinEventDataN && SpinEventDataN->IsGotJackpotResult; };
    JackpotPools.RefreshHeld = presenting;
    JackpotPools.BroadcastHeld = presenting;
    JackpotPools.Broadcast = [this](const JackpotBroadcastEventData& won) {
        JackpotBroadcast_N = std::make_shared<JackpotBroadcastEventData>(won);
    };
    // No background effects and no re-spins.
    RemoveGameSteps({"BgEffect", "ReSpin"});
    ResumeTable = FreeSpinsResumePlan;
    // Reports a hold while the wheel is in play and its spin data has arrived; with no wheel there
    // is nothing to hold for.
    HeldTipHolds.Add("StepWheel", [this] {
        const auto* wheel = Wheel();
        return wheel != nullptr && wheel->InPlay() && wheel->IsWheel_SpinDataGet;
    });
}

// Looks the component up at each call, so null covers both a missing tip object and an object
// without the component. Callers have to test the result.
TipFreeSpinStartStart_Virada* SlotMachineController_Virada::Wheel() const {
    return WheelTip ? WheelTip->GetComponent<TipFreeSpinStartStart_Virada>() : nullptr;
}

// Fills only the links that are still empty, so references set beforehand are kept and a second
// call does not search again for what the first one found. The wheel is sought in three steps: a
// child of the right name, then any descendant carrying the component, then a plain one made on
// the spot.
void SlotMachineController_Virada::LinkScene() {
    if (!WheelTip) {
        // The name alone is not enough: an object without the tip component is passed over,
        // because Wheel() would return null for it.
        if (engine::Transform* found = transform()->Find(TipName);
            found != nullptr && found->gameObject()->GetComponent<Tip>() != nullptr)
            WheelTip = found->gameObject();
    }
    if (!WheelTip) {
        if (auto* tip = gameObject()->GetComponentInChildren<Tip>(true)) WheelTip = tip->gameObject();
    }
    if (!WheelTip) WheelTip = Tip::Plain(TipName, TipContainer ? TipContainer.get() : gameObject())->gameObject();
    if (WheelTip) {
        // Both members point at the same object from here on, and it starts hidden until
        // ShowFreeSpinStart activates it.
        FreeSpinStartStartTip = WheelTip;
        WheelTip->SetActive(false);
    }
    if (auto* wheel = Wheel()) wheel->LinkMachine(*this);
    static constexpr std::array<const char*, Rules::Tiers> PoolLabels = {"JackPotMinorValue", "JackPotMajorValue",
                                                                         "JackPotGrandValue"};
    for (std::size_t tier = 0; tier < PoolLabels.size(); ++tier) {
        if (!JackPotValues[tier]) JackPotValues[tier] = ChildParts::Part<engine::Text>(transform(), PoolLabels[tier]);
    }
    if (!CurSlotExtraAddRect) CurSlotExtraAddRect = ChildParts::Part<engine::RectTransform>(transform(), "ExtraRow");
    if (!CurSlotExtraAddBgRect)
        CurSlotExtraAddBgRect = ChildParts::Part<engine::RectTransform>(transform(), "ExtraRow/ExtraRowBg");
    if (CurSlotExtraAddBgRect) CurSlotExtraAddBgRect->gameObject()->SetActive(false);
    if (!ReelsCenterContainerRect)
        ReelsCenterContainerRect = ChildParts::Part<engine::RectTransform>(transform(), "CenterContainer");

    // Builds the missing x positions for rows of n symbols, centred on zero: n = 2 gives -0.5 and
    // 0.5 times ExtraRowSpacing, n = 3 gives -1, 0 and 1 times it. Lists that already hold values
    // are left as they are.
    for (std::size_t n = 1; n < CurSlotExtraAddPosList.size(); ++n) {
        auto& xs = CurSlotExtraAddPosList[n];
        if (!xs.empty()) continue;
        for (std::size_t i = 0; i < n; ++i)
            xs.push_back((static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * ExtraRowSpacing);
    }
}

void SlotMachineController_Virada::Intial() {
    SlotMachineController::Intial();
    using Handler = EventResult (Machine::*)(EventArg);
    static constexpr BusHandler<Handler> Handlers[] = {
        {Tip::JackpotCollectedEvent, &Machine::OnJackpotBonusCollectComplete}};
    TakeEvents(this, Handlers);
    TakeEvents(JackpotPools.Handlers(slotdef::Rules_Virada::JackpotPools.Event, "Virada"));
}

void SlotMachineController_Virada::FixedUpdate() {
    SlotMachineController::FixedUpdate();
    JackpotPools.FixedStep(engine::Time::fixedDeltaTime());
}

// The base handles the event first, and the pools then follow whatever bet data it leaves; with
// none, they are not stepped.
SlotMachineController::EventResult SlotMachineController_Virada::OnBet(EventArg data) {
    SlotMachineController::OnBet(data);
    if (BetEventDataN) JackpotPools.OnBetStep(BetEventDataN->BetIndex, Bet);
    return nullptr;
}

// Collecting the wheel's jackpot is treated like a broadcast, which sets the pools going with the
// configured refresh time. The event's own data is not read.
SlotMachineController::EventResult SlotMachineController_Virada::OnJackpotBonusCollectComplete(EventArg) {
    JackpotPools.OnBroadcast(TierPoolTicker::ConfiguredRefreshSeconds());
    return nullptr;
}

// The label's text is the source for the wheel too, so a tier without a label is shown in neither
// place. A hidden wheel is skipped here and catches up in ShowFreeSpinStart.
void SlotMachineController_Virada::ShowPool(std::size_t tier, double value) {
    if (tier >= JackPotValues.size() || !JackPotValues[tier]) return;
    JackPotValues[tier]->text = TierPoolTicker::Text(value);
    auto* wheel = Wheel();
    if (wheel != nullptr && WheelTip->activeSelf()) wheel->ShowPool(tier, JackPotValues[tier]->text);
}

// Links come before the base set-up so that the wheel tip and labels are already in place when it
// runs. The steps after it need the grid's reels and slot data.
void SlotMachineController_Virada::SlotMachineIntial() {
    LinkScene();
    SlotMachineController::SlotMachineIntial();
    JackpotPools.JackpotInfo = TierPoolTicker::FirstOptionMultiples(Session().Room().get(), "Virada");
    if (!ReelsCenterContainerRect && Grid().CurSlotReels)
        ReelsCenterContainerRect = Grid().CurSlotReels->gameObject()->GetComponent<engine::RectTransform>();
    if (!Grid().CurSlotData) return;
    Grid().ScaterSymbolData = Grid().CurSlotData->SymbolDataGet_Id(Rules::ScatterId);
    Grid().WildScaterSymbolData = nullptr;
    StickyWilds::PrepareTables(*this);
    CurReelSymbolResultColumnSymbolDic.clear();
    // Gives each reel an entry up front, where null means that no column stands on it.
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) CurReelSymbolResultColumnSymbolDic[r] = nullptr;
    CurReelSymbolResultExtraAddList.clear();
    const auto& room = Session().Room();
    // Seeds the waiting column data from the room, so the first spin after entering can already
    // have columns; an empty list means none.
    RudevIntusionResultRespNext =
        room && !room->rudev_intrusion_result_list.empty() ? room->rudev_intrusion_result_list.front() : nullptr;
    RudevIntusionResultRespCurrent = nullptr;
}

// Lists the current spin's column reels in the order the data names them, which is also the order
// they drop in. Indices the grid does not accept and repeats are left out: {3, 1, 3} gives {3, 1}.
// Without current data the list is empty.
std::vector<std::int32_t> SlotMachineController_Virada::ColumnReels() const {
    std::vector<std::int32_t> reels;
    if (!RudevIntusionResultRespCurrent) return reels;
    for (const auto reel : RudevIntusionResultRespCurrent->first_theme_reels)
        if (Grid().IsReel(reel) && std::find(reels.begin(), reels.end(), reel) == reels.end()) reels.push_back(reel);
    return reels;
}

// An index past the last reel simply gives false, since ColumnReels holds accepted reels only. The
// grid relies on this when it asks about reelIndex + 1.
bool SlotMachineController_Virada::IsColumnReel(std::int32_t reelIndex) const {
    const auto reels = ColumnReels();
    return std::find(reels.begin(), reels.end(), reelIndex) != reels.end();
}

// Counts from 2 to 7 have their own list; anything else falls back to list 1. The list can
// therefore be shorter than the row, and the caller has to limit its index.
const std::vector<float>& SlotMachineController_Virada::ExtraRowPositions(std::size_t count) const {
    return CurSlotExtraAddPosList[count >= 2 && count <= 7 ? count : 1];
}

// Moves the waiting data instead of copying it, so one result serves one spin. If no reply fills
// it again, the following spin has no columns.
void SlotMachineController_Virada::SpinStartIntial_ReelIntrude() {
    RudevIntusionResultRespCurrent = RudevIntusionResultRespNext;
    RudevIntusionResultRespNext = nullptr;
}

// Removes the last spin's columns, extra row and scatter pays. Pointers to the cells are dropped
// along with the objects, so no later step can reach a destroyed cell through them. Objects are
// deactivated before Destroy, which takes them off the screen at once whenever the destruction
// itself happens.
void SlotMachineController_Virada::ClearColumnsAndRow() {
    if (Grid().CurReelSymbolResultStickyListDic) {
        for (auto& [reel, slots] : *Grid().CurReelSymbolResultStickyListDic)
            std::fill(slots.begin(), slots.end(), nullptr);
    }
    for (auto& [reel, list] : Grid().CurReelSymbolResultListDic)
        for (auto& cell : list)
            if (cell) cell->StickyReset();
    for (auto& [reel, column] : CurReelSymbolResultColumnSymbolDic) {
        // A column made outside the sticky container (a scene without one) goes by itself.
        const engine::Transform* container =
            Grid().CurSlotStickyReelsContainer ? Grid().CurSlotStickyReelsContainer->transform() : nullptr;
        if (column && column->transform()->parent() != container) {
            column->gameObject()->SetActive(false);
            engine::Object::Destroy(column->gameObject());
        }
        column = nullptr;
    }
    // Destroying the container also takes the columns parented to it, which is why the loop above
    // destroys just those with another parent.
    if (Grid().CurSlotStickyReelsContainer) {
        Grid().CurSlotStickyReelsContainer->gameObject()->SetActive(false);
        engine::Object::Destroy(Grid().CurSlotStickyReelsContainer->gameObject());
    }
    Grid().CurSlotStickyReelsContainer = nullptr;
    for (auto& cell : CurReelSymbolResultExtraAddList) {
        if (!cell) continue;
        cell->gameObject()->SetActive(false);
        engine::Object::Destroy(cell->gameObject());
    }
    CurReelSymbolResultExtraAddList.clear();
    if (CurSlotExtraAddContainer) {
        CurSlotExtraAddContainer->gameObject()->SetActive(false);
        engine::Object::Destroy(CurSlotExtraAddContainer->gameObject());
    }
    CurSlotExtraAddContainer = nullptr;
    // The panel is kept and reused rather than destroyed, so it goes back to the height its next
    // drop starts from.
    if (CurSlotExtraAddBgRect) {
        CurSlotExtraAddBgRect->gameObject()->SetActive(false);
        CurSlotExtraAddBgRect->transform()->SetLocalPosition(engine::Vector3(0.0f, PanelStartY, 0.0f));
    }
    RestoreReelArea();
    ExtraRowIds.clear();
    ScatterRewardDataDic.Clear();
    Recorded.ApartWins.clear();
}

void SlotMachineController_Virada::SpinStartIntial() {
    // The top tip an extra row hid comes back for the base to restart.
    if (TopTip* tips = Session().Tips()) tips->gameObject()->SetActive(true);
    // Must come before ColumnReels is read, both below and during the stop, or the spin would use
    // the previous spin's columns. The clearing then empties the picture before the base starts
    // the new spin.
    SpinStartIntial_ReelIntrude();
    ClearColumnsAndRow();
    SlotMachineController::SpinStartIntial();
    const auto reels = ColumnReels();
    // Reels {0, 2} are reported as "reels 1 and 3", and {4} as "reel 5".
    if (!reels.empty())
        engine::ScreenListener::Get().Shown(ShownColumns,
                                            "reel" + std::string(reels.size() > 1 ? "s " : " ") + ReelsText(reels));
}

// Rearms both stages for the next stop. In each pair the first flag says the stage has started and
// the second that it has finished.
void SlotMachineController_Virada::SpinStopIntial() {
    SlotMachineController::SpinStopIntial();
    IsSpinStop_Ahead1 = IsSpinStop_AheadComplete1 = false;
    IsSpinStop_Ahead2 = IsSpinStop_AheadComplete2 = false;
}

// Acts as a gate in front of the base: while the spin has not begun to stop, it returns early
// until the reply is in, the delay has run out and both stages are complete. Once the base has
// started or finished stopping the reels, the gate is skipped.
void SlotMachineController_Virada::SpinStopUpdate() {
    if (SpinEventDataN && SpinEventDataN->IsSpinning && !Grid().IsReelStopStart && !Grid().IsReelStopComplete) {
        // The first-stop delay runs from the reply; then the columns drop, then the extra row comes in.
        if (!SpinEventDataN->IsSpinResult) return;
        // The frame that uses up the delay still returns: with 0.010 s left and a frame of 0.016 s
        // the delay becomes -0.006, and the columns start on the next frame.
        if (Grid().ReelStopStartDelay > 0.0f) {
            Grid().ReelStopStartDelay -= engine::Time::deltaTime();
            return;
        }
        // The complete flag is tested again right after the start, because a stage with nothing to
        // show finishes within the call. A spin without columns or extra row thus loses no frame
        // here.
        if (!IsSpinStop_AheadComplete1) {
            if (!IsSpinStop_Ahead1) SpinStop_Ahead1();
            if (!IsSpinStop_AheadComplete1) return;
        }
        if (!IsSpinStop_AheadComplete2) {
            if (!IsSpinStop_Ahead2) SpinStop_Ahead2();
            if (!IsSpinStop_AheadComplete2) return;
        }
    }
    SlotMachineController::SpinStopUpdate();
}

// The started flag goes up before the coroutine begins, so the next update waits for it instead of
// starting a second one.
void SlotMachineController_Virada::SpinStop_Ahead1() {
    IsSpinStop_Ahead1 = true;
    if (ColumnReels().empty()) {
        IsSpinStop_AheadComplete1 = true;
        return;
    }
    StartCoroutine(SpinStop_Ahead_Effect1());
}

// Depends on ExtraRowIds from this spin's reply, so it may run only after the reply has been taken
// in; the gate in SpinStopUpdate sees to that order.
void SlotMachineController_Virada::SpinStop_Ahead2() {
    IsSpinStop_Ahead2 = true;
    if (ExtraRowIds.empty()) {
        IsSpinStop_AheadComplete2 = true;
        return;
    }
    StartCoroutine(SpinStop_Ahead_Effect2());
}

// Drops the columns one after another. With n columns the stage lasts n times (ColumnDropTime +
// ColumnEffectTime), plus ColumnStepEnd, and the reels are held for all of it.
engine::Routine SlotMachineController_Virada::SpinStop_Ahead_Effect1() {
    for (const auto reel : ColumnReels()) {
        const engine::Vector2 origin = Grid().CurSlotReelPosList[reel];
        // The column comes to rest one symbol height above the reel's origin, and the same height
        // plus ColumnDropHeight is where it starts.
        const float rest = origin.y + Grid().SymbolHeight();
        SymbolController* cell = Grid().StickyCopyAt(reel, 1, engine::Vector3(origin.x, rest + ColumnDropHeight, 0.0f));
        // When the grid supplies no sticky copy, a plain overlay cell stands in, placed under the
        // sticky container or, without one, where OverlayCell puts it.
        if (cell == nullptr)
            cell = OverlayCell(Grid().CurSlotStickyReels ? Grid().CurSlotStickyReels->transform() : nullptr);
        // Row 1 is the slot the copy was asked for; the size test keeps a reel with fewer slots
        // from being written past its end.
        if (cell != nullptr && Grid().CurReelSymbolResultStickyListDic) {
            auto& slots = (*Grid().CurReelSymbolResultStickyListDic)[reel];
            if (slots.size() > 1) slots[1] = cell;
        }
        if (cell != nullptr) {
            cell->transform()->SetLocalPosition(engine::Vector3(origin.x, rest + ColumnDropHeight, 0.0f));
            cell->SymbolSpriteNameSet = BigWildSprite;
            cell->Intial(Grid().WildSymbolData, Grid().WildSymbolData, SpinEventDataN, false, reel, false, nullptr, -1);
            cell->IsSticky = true;
            // From here ShownCell answers with this column for the whole reel, and
            // ClearColumnsAndRow can find it at the next spin.
            CurReelSymbolResultColumnSymbolDic[reel] = cell;
            tween::TweenManager::Kill(cell->transform());
            tween::LocalMoveYTo(cell->transform(), rest, ColumnDropTime)
                ->SetEase(tween::Ease::OutBounce)
                .SetUpdate(true);
        }
        // The waits run in real time, so a changed time scale does not stretch them, and they run
        // even if no cell could be made.
        co_await engine::WaitForSecondsRealtime(ColumnDropTime);
        co_await engine::WaitForSecondsRealtime(ColumnEffectTime);
    }
    co_await engine::WaitForSecondsRealtime(ColumnStepEnd);
    IsSpinStop_AheadComplete1 = true;
}

engine::Routine SlotMachineController_Virada::SpinStop_Ahead_Effect2() {
    // No anticipation and no scatter landing while an extra row plays.
    Grid().IsScaterBreak = true;
    // Without a parent rect no container is made; the symbols then go to OverlayCell's fallback
    // parent and are still removed one by one through CurReelSymbolResultExtraAddList.
    if (!CurSlotExtraAddContainer && CurSlotExtraAddRect) {
        // The row's own container, gone at the next spin start with its symbols.
        auto* made = engine::GameObject::Create("ExtraRowContainer", CurSlotExtraAddRect->gameObject());
        CurSlotExtraAddContainer = made->AddComponent<engine::RectTransform>();
    }
    if (CurSlotExtraAddBgRect) {
        engine::Transform* panel = CurSlotExtraAddBgRect->transform();
        tween::TweenManager::Kill(panel);
        CurSlotExtraAddBgRect->gameObject()->SetActive(true);
        panel->SetLocalPosition(engine::Vector3(0.0f, PanelStartY, 0.0f));
        tween::LocalMoveYTo(panel, 0.0f, PanelDropSeconds)->SetEase(tween::Ease::OutBounce).SetUpdate(true);
    }
    // The row takes the top tip's place until the next spin.
    if (TopTip* tips = Session().Tips()) tips->gameObject()->SetActive(false);
    ShakeReelArea();
    engine::ScreenListener::Get().Shown(
        ShownExtraRow, std::string("the reels shake") + (CurSlotExtraAddBgRect ? " and the row's panel drops in" : ""));
    co_await engine::WaitForSecondsRealtime(ExtraRowShakeTime);
    const auto& xs = ExtraRowPositions(ExtraRowIds.size());
    engine::Transform* parent = CurSlotExtraAddContainer ? CurSlotExtraAddContainer->transform() : nullptr;
    // A screen taller than the reference starts the symbols lower and throws them higher.
    const float shape = ConfigSceneModel::RatioScreenOriginal();
    // The factor does not go below 1: a ratio of 0.8 counts as 1, while 1.2 makes the start and
    // peak heights 1.2 times as large.
    const float ratio = shape > 1.0f ? shape : 1.0f;
    for (std::size_t i = 0; i < ExtraRowIds.size(); ++i) {
        // A symbol that cannot be made is skipped, but i still advances, so the others keep their
        // own places in the row.
        const auto symbol = Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(ExtraRowIds[i]) : nullptr;
        SymbolController* cell = symbol ? OverlayCell(parent) : nullptr;
        if (cell == nullptr) continue;
        cell->gameObject()->SetName("Symbol_ExtraAdd");
        // The index is held to the last position because the list can have fewer entries than the
        // row has symbols.
        const float x = xs.empty() ? 0.0f : xs[std::min(i, xs.size() - 1)];
        engine::Transform* t = cell->transform();
        t->SetLocalPosition(engine::Vector3(x, ExtraRowStartY * ratio, 0.0f));
        t->SetLocalScale(engine::Vector3::one());
        t->SetAsLastSibling();
        // The reel argument is -1 because these cells belong to no reel.
        cell->Intial(symbol, symbol, SpinEventDataN, false, -1, false, nullptr, -1);
        CurReelSymbolResultExtraAddList.push_back(cell);
        // One random delay is shared by the symbol's three tweens, which keeps its turn, rise and
        // fall together. With a delay of 0.2 s and a rise of 0.3 s, say, the fall begins at 0.5 s,
        // just as the rise ends.
        const float delay = engine::Random::Range(0.0f, ExtraSymbolLatestSeconds);
        tween::TweenManager::Kill(t);
        t->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, static_cast<float>(engine::Random::Range(-180, 180))));
        tween::LocalRotateTo(t, engine::Vector3(0.0f, 0.0f, 0.0f), ExtraSymbolRiseSeconds)
            ->SetDelay(delay)
            .SetUpdate(true);
        tween::LocalMoveYTo(t, ExtraRowPeakY * ratio, ExtraSymbolRiseSeconds)
            ->SetEase(tween::Ease::OutQuad)
            .SetDelay(delay)
            .SetUpdate(true);
        tween::LocalMoveYTo(t, 0.0f, ExtraSymbolDropSeconds)
            ->SetEase(tween::Ease::OutBounce)
            .SetDelay(delay + ExtraSymbolRiseSeconds)
            .SetUpdate(true);
    }
    // Counted from the throw, not from the end of the tweens. For the row to lie still before the
    // reels stop, it has to cover ExtraSymbolLatestSeconds + ExtraSymbolRiseSeconds +
    // ExtraSymbolDropSeconds.
    co_await engine::WaitForSecondsRealtime(ExtraRowSettleTime);
    IsSpinStop_AheadComplete2 = true;
}

// Layers three motions on the reel area: a chain of swings, a lift and return in height, and a
// vertical squeeze. The squeeze is not undone here; RestoreReelArea does that at the next spin
// start.
void SlotMachineController_Virada::ShakeReelArea() {
    if (!ReelsCenterContainerRect) return;
    engine::RectTransform* area = ReelsCenterContainerRect.get();
    engine::Transform* t = area->transform();
    // Stops tweens still running on the area, such as an unfinished restore, which would otherwise
    // pull against the new ones.
    tween::TweenManager::Kill(t);
    // Each swing: its start (s from now), the range of its angle (its sign alternating from +) and its length.
    struct Swing {
        float start, low, high, seconds;
    };
    // Each swing starts when the one before it ends: 1.3 + 0.1 = 1.4, 1.4 + 0.4 = 1.8, 1.8 + 0.4 =
    // 2.2. Keep this when changing a length, or two rotations would run at once. The last range is
    // zero, so the area ends upright after 2.6 s.
    static constexpr Swing Swings[] = {{0.0f, 1.0f, 2.0f, 0.1f}, {0.1f, 1.0f, 2.0f, 0.1f}, {0.2f, 1.0f, 2.0f, 0.1f},
                                       {0.3f, 1.0f, 2.0f, 0.1f}, {0.4f, 1.0f, 2.0f, 0.1f}, {0.5f, 1.0f, 2.0f, 0.1f},
                                       {0.6f, 1.0f, 2.0f, 0.1f}, {0.7f, 1.0f, 2.0f, 0.1f}, {0.8f, 1.5f, 2.5f, 0.1f},
                                       {0.9f, 1.5f, 2.5f, 0.1f}, {1.0f, 2.0f, 3.0f, 0.1f}, {1.1f, 2.0f, 3.0f, 0.1f},
                                       {1.2f, 2.0f, 3.0f, 0.1f}, {1.3f, 2.0f, 3.0f, 0.1f}, {1.4f, 3.0f, 4.0f, 0.4f},
                                       {1.8f, 1.6f, 2.8f, 0.4f}, {2.2f, 0.0f, 0.0f, 0.4f}};
    float sign = 1.0f;
    for (const Swing& swing : Swings) {
        const float angle = sign * engine::Random::Range(swing.low, swing.high);
        tween::LocalRotateTo(t, engine::Vector3(0.0f, 0.0f, angle), swing.seconds)
            ->SetDelay(swing.start)
            .SetUpdate(true);
        sign = -sign;
    }
    tween::AnchorPosYTo(area, ShakeLiftY, ShakeLiftSeconds)
        ->SetEase(tween::Ease::OutQuart)
        .SetDelay(ShakeLiftAt)
        .SetUpdate(true);
    tween::AnchorPosYTo(area, ShakeRestY, ShakeRestSeconds)
        ->SetEase(tween::Ease::InQuart)
        .SetDelay(ShakeRestAt)
        .SetUpdate(true);
    // RestoreReelArea takes a y scale below 1 as the sign of a past shake, so ShakeSqueezeY has to
    // stay below 1 for the area to be brought back.
    tween::ScaleYTo(t, ShakeSqueezeY, ShakeSqueezeSeconds)
        ->SetEase(tween::Ease::OutBack)
        .SetDelay(ShakeSqueezeAt)
        .SetUpdate(true);
}

void SlotMachineController_Virada::RestoreReelArea() {
    if (!ReelsCenterContainerRect) return;
    engine::Transform* t = ReelsCenterContainerRect->transform();
    // At full height there is nothing to restore, so a spin after one without an extra row starts
    // no tweens. Otherwise scale, height and angle return together.
    if (t->localScale().y >= 1.0f) return;
    tween::TweenManager::Kill(t);
    tween::ScaleYTo(t, 1.0f, RestoreSeconds)->SetEase(tween::Ease::Linear).SetUpdate(true);
    tween::AnchorPosYTo(ReelsCenterContainerRect.get(), 0.0f, RestoreSeconds)
        ->SetEase(tween::Ease::Linear)
        .SetUpdate(true);
    tween::LocalRotateTo(t, engine::Vector3(0.0f, 0.0f, 0.0f), RestoreSeconds)->SetUpdate(true);
}

// Picks the nearest parent there is: the one given, else the reels, else the machine itself, so a
// cell can be made even in a scene without the containers.
SymbolController* SlotMachineController_Virada::OverlayCell(engine::Transform* parent) {
    if (parent == nullptr) parent = Grid().CurSlotReels ? Grid().CurSlotReels->transform() : transform();
    return Grid().InstantiateCell(parent);
}

// The sprite name is written in both cases, so a cell that held the free-spin scatter loses that
// picture's name once it shows something else. The icon itself is changed just for a scatter
// during free spins.
void SlotMachineController_Virada::ShowScatterPicture(SymbolController& cell) const {
    const bool free = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    const bool scatter = cell.CurSymbolData && cell.CurSymbolData->Id == Rules::ScatterId;
    cell.SymbolSpriteNameSet = free && scatter ? FreeScatterSprite : "";
    if (free && scatter) cell.SetSymbolIcon(FreeScatterSprite, false);
}

// The cell count before and after the base call tells whether it added a cell, and only then is
// the newest one given its scatter picture. Without the comparison an older cell could be taken
// for the new one.
void SlotMachineController_Virada::OwnGrid::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                                      bool isSlotMachineIntial) {
    const auto before = CurReelSymbolListDic[reelIndex].size();
    ReelGrid::SymbolAdd(reelIndex, force, intialAlpha, isSlotMachineIntial);
    auto& cells = CurReelSymbolListDic[reelIndex];
    if (cells.size() > before && cells.back()) Machine().ShowScatterPicture(*cells.back());
}

// The base lays the result cells first, and they then get their scatter picture. The timing for
// the following reel is changed last, so the base cannot overwrite it; a call with IsToDone leaves
// it alone.
void SlotMachineController_Virada::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    ReelGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
    for (auto& cell : CurReelSymbolResultListDic[reelIndex])
        if (cell) Machine().ShowScatterPicture(*cell);
    if (IsToDone) return;
    // The reel before a column reel stops it at once, without the anticipation.
    if (reelIndex <= 3 && Machine().IsColumnReel(reelIndex + 1)) {
        IsScaterReelEffect = false;
        // Converts milliseconds to seconds: a setting of 250 gives 0.25.
        ReelStopDelay = ReelStopFastDelaySet * 0.001f;
    }
}

// Skips the base's effect when the next reel holds a column, in line with the quick stop that
// SpinStop gives that reel.
engine::Routine SlotMachineController_Virada::OwnGrid::SpinFastEffect(std::int32_t reelIndex) {
    if (Machine().IsColumnReel(reelIndex + 1)) co_return;
    co_await ReelGrid::SpinFastEffect(reelIndex);
}

void SlotMachineController_Virada::OwnGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                            SpinResultDecoding::Decoded& decoded) {
    // The line pays as the base reads them; the scatter pays (index -1) kept apart under their own keys.
    Machine().ScatterRewardDataDic.Clear();
    // Works on a copy, because the base must not see pays with a negative index as lines, while
    // the loop below still needs them from the untouched reply.
    ProtoMessage::SpinResp lines = reply;
    std::erase_if(lines.line_pay, [](const auto& pay) { return pay && pay->index < 0; });
    ReelGrid::DecodeSpinReply(lines, decoded);
    // The extra row's scatters count with the window's, for the trigger and its tip as for the server's pay.
    decoded.Scatters.Count = Rules::ScatterCount(decoded.Scatters.Count, reply.extra_row);
    // Decided again because the base saw the window alone. Two scatters there and one in the extra
    // row make three, and the spin triggers if the symbol has a reward entry for three.
    decoded.IsScatterTrigger =
        ScaterSymbolData && SlotData::SymbolRewardDataGet_Count(ScaterSymbolData, decoded.Scatters.Count) != nullptr;
    for (const auto& pay : reply.line_pay) {
        if (!pay || pay->index != -1) continue;
        const std::int32_t key = ScatterPayKey(pay->type);
        // Records are keyed by symbol, so a second pay for the same symbol writes into the same
        // record.
        auto& record = Machine().ScatterRewardDataDic[key];
        if (!record) record = std::make_shared<LineRewardData>();
        record->RewardSymbolId = pay->type;
        record->RewardBonusAmount = pay->value;
        record->LineIndex = key;
        record->WildMultipliers = pay->multipliers;
        record->Multiplier_NoLine = 1;
        // The reply gives the pay but the count is worked out here from both places: two cells in
        // the window and one in the extra row make 3. Empty cells add nothing.
        std::int32_t count = 0;
        for (const auto& reel : decoded.Result)
            for (const auto& cell : reel) count += cell && cell->Id == pay->type;
        count += static_cast<std::int32_t>(std::count(reply.extra_row.begin(), reply.extra_row.end(), pay->type));
        record->RewardSymbolCount = count;
        // The group holds no line win: it lights every cell of the symbol.
        decoded.Groups[std::to_string(pay->type) + ScatterKeySuffix];
    }
    // The scatter pays are kept apart from the line wins, as the reply listed them (index -1).
    Machine().Recorded.ApartWins.clear();
    for (const auto& [key, win] : Machine().ScatterRewardDataDic)
        if (win)
            Machine().Recorded.ApartWins.push_back(
                {-1, win->RewardSymbolId, win->RewardSymbolCount, win->RewardBonusAmount});
}

SlotMachineController::EventResult SlotMachineController_Virada::OnSvr_SpinResult(EventArg data) {
    // The reply is taken out before data is moved into the base call, since data must not be read
    // after that.
    const auto& stored = SpinReplyOf(data);
    const auto reply = stored ? stored->SpinResp_N : nullptr;
    SlotMachineController::OnSvr_SpinResult(std::move(data));
    if (!reply || reply->element.empty()) return nullptr;
    // These columns are for the following spin; the one now stopping uses the data moved at its
    // start. A reply without elements has returned above and leaves the waiting data as it was.
    RudevIntusionResultRespNext =
        reply->rudev_intrusion_result_list.empty() ? nullptr : reply->rudev_intrusion_result_list.front();
    ExtraRowIds.clear();
    for (const auto id : reply->extra_row) {
        // Keeping just the ids the machine knows lets the text below use the looked-up symbol
        // without a null test.
        if (Grid().CurSlotData && Grid().CurSlotData->SymbolDataGet_Id(id)) {
            ExtraRowIds.push_back(id);
        } else {
            AppUtilities::Debugger::Warn("Virada: the extra row names symbol {0}, which the machine lacks",
                                         static_cast<std::int64_t>(id));
        }
    }
    if (!ExtraRowIds.empty()) {
        std::string text;
        for (const auto id : ExtraRowIds)
            text += (text.empty() ? "" : ", ") + Grid().CurSlotData->SymbolDataGet_Id(id)->Name;
        engine::ScreenListener::Get().Shown(ShownExtraRow, text);
    }
    return nullptr;
}

// The base does not know the columns and extra row, so their marks are cleared here. A row cell
// left marked would be passed over by the next scatter group, which lights unmarked cells only.
void SlotMachineController_Virada::OwnGrid::ResultEffectClear(bool IsStickyIgnore) {
    ReelGrid::ResultEffectClear(IsStickyIgnore);
    for (auto& [reel, column] : Machine().CurReelSymbolResultColumnSymbolDic)
        if (column) column->IsLineRewardEffect = false;
    for (auto& cell : Machine().CurReelSymbolResultExtraAddList) {
        if (!cell) continue;
        cell->IsLineRewardEffect = false;
        cell->RewardEffectClear(IsStickyIgnore, false, false);
    }
}

// Handles scatter groups itself and leaves line groups, and the case of having nothing to show, to
// the base.
void SlotMachineController_Virada::OwnGrid::ResultLineGroupEffectStart() {
    if (!SpinEventDataN || CurLineGroupKeyList.empty() || CurReelSymbolResultListDic.empty()) {
        ReelGrid::ResultLineGroupEffectStart();
        return;
    }
    // Wraps to the first group when the index is out of range: with three groups, index 3 becomes
    // 0.
    if (LineEffectIndex < 0 || static_cast<std::size_t>(LineEffectIndex) >= CurLineGroupKeyList.size())
        LineEffectIndex = 0;
    const std::string& key = CurLineGroupKeyList[static_cast<std::size_t>(LineEffectIndex)];
    // The suffix is the one DecodeSpinReply put on the key. The digits in front of the first
    // underscore are the symbol's id, so such a key must keep starting with that number.
    if (key.find(ScatterKeySuffix) == std::string::npos) {
        ReelGrid::ResultLineGroupEffectStart();
        return;
    }
    // A scatter group: every cell that shows its symbol, the extra row's too.
    const std::int32_t symbol = std::stoi(key.substr(0, key.find('_')));
    const auto light = [](SymbolController& cell) {
        if (cell.IsLineRewardEffect) return;
        cell.IsLineRewardEffect = true;
        cell.RewardLineEffectRefresh(1, false, false, nullptr, false, 0, 0);
    };
    for (auto& [reel, cells] : CurReelSymbolResultListDic) {
        // A column covers this reel's cells, so lighting them would show a win on symbols the
        // player cannot see.
        if (Machine().IsColumnReel(reel)) continue;
        for (auto& cell : cells)
            if (cell && cell->CurSymbolData && cell->CurSymbolData->Id == symbol) light(*cell);
    }
    for (auto& cell : Machine().CurReelSymbolResultExtraAddList)
        if (cell && cell->CurSymbolData && cell->CurSymbolData->Id == symbol) light(*cell);
    GroupSoundPlay(false, symbol);
    // Its tip writes the pay as the trigger's scatter tip does, a plain whole number: the same tip reads the same.
    const auto* record = Machine().ScatterRewardDataDic.Find(ScatterPayKey(symbol));
    if (record != nullptr && *record) {
        // Widened to 64 bits before multiplying, so a large bet does not overflow a 32-bit
        // product: a pay of 5 at a bet of 2000 is written as 10000.
        const std::int64_t amount = static_cast<std::int64_t>((*record)->RewardBonusAmount) * SpinEventDataN->Bet;
        ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(
            LineRewardTip_N.get(), std::to_string((*record)->RewardSymbolCount),
            ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(std::to_string(symbol)),
            std::to_string(amount), SymbolIconScaleSet);
    }
    // The base's version is not run on this path, so the step to the next group has to be made
    // here.
    LineEffectAdvance();
}

// One column stands for all rows of its reel. The lookup uses find, so asking about a reel does
// not add an entry to the map.
SymbolController* SlotMachineController_Virada::OwnGrid::ShownCell(std::int32_t reelIndex, std::int32_t row) {
    const auto column = Machine().CurReelSymbolResultColumnSymbolDic.find(reelIndex);
    if (column != Machine().CurReelSymbolResultColumnSymbolDic.end() && column->second) return column->second.get();
    return ReelGrid::ShownCell(reelIndex, row);
}

// Opens the wheel in place of the usual start, with the base's start as the fallback when there is
// no wheel.
bool SlotMachineController_Virada::ShowFreeSpinStart() {
    auto* wheel = Wheel();
    if (wheel == nullptr) {
        AppUtilities::Debugger::Warn("Virada: the machine has no step wheel; its free spins start as won");
        return SlotMachineController::ShowFreeSpinStart();
    }
    WheelTip->SetActive(true);
    wheel->Show(SpinEventDataN);
    // ShowPool passes values on only while the wheel is active, so the wheel is given the current
    // label texts once as it opens.
    for (std::size_t tier = 0; tier < JackPotValues.size(); ++tier) {
        if (JackPotValues[tier]) wheel->ShowPool(tier, JackPotValues[tier]->text);
    }
    // No further win groups show behind the wheel.
    Grid().CurLineGroupKeyList.clear();
    return true;
}

// A type above zero is moved to InFreeSpinType: 2 becomes InFreeSpinType 2 and FreeSpinType 0. A
// second call finds 0 and leaves the stored 2 alone.
void SlotMachineController_Virada::TakeFreeSpinType(SpinEventData& spin) {
    // The wheel has told the server; the type is kept as the running one and not sent again.
    if (spin.FreeSpinType > 0) spin.InFreeSpinType = spin.FreeSpinType;
    spin.FreeSpinType = 0;
}

// Closes the wheel in one of two ways: with free spins won, the base starts them; with a count of
// zero, the free-spin state is wiped and the game goes back to normal play.
SlotMachineController::EventResult SlotMachineController_Virada::OnFreeSpinStartEndTip(EventArg data) {
    // With the entries emptied, ShownCell answers with the reels' own cells again. Columns under
    // the sticky container are destroyed with it at the next spin start.
    for (auto& [reel, column] : CurReelSymbolResultColumnSymbolDic) column = nullptr;
    if (auto* wheel = Wheel(); wheel != nullptr && wheel->InPlay()) {
        // Closed from outside (its watchdog): the wheel stops; the free spins the trigger won play.
        wheel->Abandon();
        if (WheelTip) WheelTip->SetActive(false);
    }
    // Missing spin data also goes to the base, which is why the code after this block can use
    // SpinEventDataN without a test.
    if (!SpinEventDataN || SpinEventDataN->FreeSpinCount >= 1) {
        SlotMachineController::OnFreeSpinStartEndTip(std::move(data));
        // Lowering the flag ends the hold on pool refreshes and broadcasts set up in the
        // constructor; the branch below does the same.
        if (SpinEventDataN) SpinEventDataN->IsGotJackpotResult = false;
        return nullptr;
    }
    // The wheel paid a jackpot in place of the free spins: back to normal play.
    engine::Time::SetTimeScale(1.0f);
    if (WheelTip) WheelTip->SetActive(false);
    SpinEventData& spin = *SpinEventDataN;
    spin.IsGotJackpotResult = false;
    // The free-spin fields are reset before SpinFreeEndBackToGame goes out, because the event
    // carries this same object and its listeners would otherwise read a free spin still running.
    spin.IsFreeSpinData = spin.IsFreeSpinNew = spin.IsFreeSpin = spin.IsFreeSpinning = false;
    spin.FreeSpinCount = spin.FreeSpinCountSum = 0;
    spin.FreeSpinAmountSum = 0;
    spin.FreeSpinType = 0;
    IsFreeSpinEndStartTip = false;
    IsLineEffectFreeSpinNeed = IsLineEffectFreeSpin = false;
    spin.IsFreeSpinEffectComplete = true;
    Dispatcher::Dispatch(SlotEvents::SpinFreeEndBackToGame, SpinEventDataN);
    return nullptr;
}
