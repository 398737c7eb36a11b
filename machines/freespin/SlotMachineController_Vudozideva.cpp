/*
 * Runs a slot machine whose free spins come in typed runs, kept first in, first out in the session
 * room's list. A trigger during a run appends its type, and the end of a run takes the front type
 * and starts it with fresh spin counts. The running type decides the strips, whether wilds carry
 * coin values, and whether wilds drop in over the first spin. Replies are decoded into counts and
 * multipliers, landed reels turn these into labels and a list of cash wilds, and the stop step
 * holds the spin open until drop-in and collection have set their completion flags.
 */
#include "machines/freespin/SlotMachineController_Vudozideva.h"

#include <algorithm>
#include <string>

#include "app/bus/Dispatcher.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/freespin/TipFreeSpinStartStart_Vudozideva.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/grid/GridCell.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/scene/BottomBar.h"
#include "ui/effects/numbers/IconNumberAuto.h"

namespace {

using Rules = slotdef::Rules_Vudozideva;

// The spin record's free-spin state as the feature flow needs it.
bool InFreeSpins(const SpinEventData* spin) { return spin != nullptr && spin->IsFreeSpin; }

}  // namespace

// Hands out the room's own list, not a copy, so a push or erase through the pointer changes the
// session's queue. Null while the session has no room; callers check for that before they read it.
std::vector<std::int32_t>* SlotMachineController_Vudozideva::Queue() const {
    const auto& room = Session().Room();
    return room ? &room->forest_free_game_types : nullptr;
}

// Gives 0 when there is no spin record or the spin is not a free spin, so callers can ask at any
// time, even before the first spin. The type left in the record after a run is thereby ignored.
std::int32_t SlotMachineController_Vudozideva::RunType() const {
    return InFreeSpins(SpinEventDataN.get()) ? SpinEventDataN->InFreeSpinType : 0;
}

// Fills only references that are still empty, so parts already linked stay as they are and a
// second call does no harm. The queue display is the one part created when missing; the others may
// stay null, and their users check for it.
void SlotMachineController_Vudozideva::LinkParts() {
    using ChildParts::Part;
    const engine::Transform* root = transform();
    if (!IconNumberAuto_Features) IconNumberAuto_Features = Part<IconNumberAuto>(root, "FeatureQueue");
    if (!IconNumberAuto_Features) {
        // A bundle without its own queue display gets a plain one at the reels' right.
        engine::GameObject* queue = engine::GameObject::Create("FeatureQueue");
        queue->transform()->SetParent(transform(), false);
        IconNumberAuto_Features = queue->AddComponent<IconNumberAuto>();
    }
    if (!CashBonusCoinAddEffectRect) {
        if (engine::Transform* found = root->Find(CoinFlightName)) CashBonusCoinAddEffectRect = found->gameObject();
    }
    if (!SpinAfterEffectContainerRect) {
        if (engine::Transform* found = root->Find("SpinAfterEffect")) SpinAfterEffectContainerRect = found->gameObject();
    }
    if (!WildBonusGetEffect) {
        if (engine::Transform* found = root->Find("WildBonusGetEffect")) WildBonusGetEffect = found->gameObject();
    }
    if (!CashBonusGetEffect) {
        if (engine::Transform* found = root->Find("CashBonusGetEffect")) CashBonusGetEffect = found->gameObject();
    }
    // The holders are collected once. Without the check for a filled list, a second set-up would
    // append five more holders and double each lane's targets, and twice as many wilds would fall.
    if (!SpinAfterEffectContainerRect || !SpinAfterEffectHolderContainerRects.empty()) return;
    engine::Transform* layer = SpinAfterEffectContainerRect->transform();
    if (engine::Transform* found = layer->Find(DropWildName)) SpinAfterFreespinEffectRect = found->gameObject();
    if (engine::Transform* found = layer->Find(DropLandingName)) SpinAfterFreespinEffectEndRect = found->gameObject();
    // A missing holder is stored as null to keep the list index equal to the reel index. Reel 0
    // gets a holder entry but no targets, so the target lists are shifted by one: list 0 belongs
    // to reel 1, list 3 to reel 4.
    for (std::int32_t reel = 0; reel < 5; ++reel) {
        engine::Transform* holder = layer->Find("Holder" + std::to_string(reel));
        SpinAfterEffectHolderContainerRects.emplace_back(holder ? holder->gameObject() : nullptr);
        if (holder == nullptr || reel == 0) continue;
        // Each holder's targets, in the order the scene lists them.
        auto& targets = SpinAfterFreespinEffectLists[static_cast<std::size_t>(reel - 1)];
        for (int i = 0; i < holder->childCount(); ++i) {
            engine::Transform* target = holder->GetChild(i);
            if (target->gameObject()->name() == "Target") targets.push_back(target->localPosition().y);
        }
    }
}

// Links the parts before the base set-up runs and reads the grid's wild symbol after it. The cash
// table is parsed from that symbol's name field; without a wild symbol the table is a default one.
void SlotMachineController_Vudozideva::SlotMachineIntial() {
    ChildParts::AdoptStartDialog<TipFreeSpinStartStart_Vudozideva>(*this);
    LinkParts();
    CashWilds.clear();
    CashBonusWildMultipliers.clear();
    IsCashBonusEffect = IsCashBonusEffectComplete = false;
    IsSpinAfterEffectData = IsSpinAfterEffect = IsSpinAfterEffectComplete = false;
    SlotMachineController::SlotMachineIntial();
    QueueRecorded();
    CashTable = Grid().WildSymbolData ? Rules::CashTable::Parse(Grid().WildSymbolData->NName) : Rules::CashTable{};
    if (IconNumberAuto_Features) IconNumberAuto_Features->gameObject()->SetActive(false);
    if (SpinAfterEffectContainerRect) SpinAfterEffectContainerRect->SetActive(false);
    // Drops strips set aside before this set-up, so that StripsFor cannot put them back over the
    // ones now in the grid.
    freeStripsKept_.clear();
    // No spin of a queued run starts while its start pop-up is open.
    FreeSpinHolds.Add("QueuedRunTip", [this] {
        return IsFreeSpinEndStartTip && SpinEventDataN && SpinEventDataN->FreeSpinCount > 0;
    });
}

// Empties the grid's free-spin strips for a cash-wild run and sets them aside; another type, or 0
// after the last run, puts them back. Every path that changes the running type has to come through
// here, or a run would turn on the strips of the one before.
void SlotMachineController_Vudozideva::StripsFor(std::int32_t type) {
    if (type == Rules::CashWilds) {
        // Only filled strips are set aside. When two cash-wild runs follow each other, the grid's
        // strips are already empty at the second call, and moving them would overwrite the kept
        // ones with nothing.
        if (!Grid().CurReelSymbolDataListDic_FreeSpin.empty())
            freeStripsKept_ = std::move(Grid().CurReelSymbolDataListDic_FreeSpin);
        Grid().CurReelSymbolDataListDic_FreeSpin.clear();
    } else if (!freeStripsKept_.empty()) {
        Grid().CurReelSymbolDataListDic_FreeSpin = std::move(freeStripsKept_);
        freeStripsKept_.clear();
    }
}

// Draws a value for show only; what a landed wild is worth comes from the reply's multipliers.
std::int32_t SlotMachineController_Vudozideva::CashBonusMultiplierGetRandom() {
    // The distribution needs an upper bound no lower than its lower one, and both bounds are
    // included. A sum of 10 draws 0 to 9; a sum of 0 would ask for 0 to -1, so an empty table goes
    // straight to Pick.
    if (CashTable.Sum <= 0) return CashTable.Pick(0);
    std::uniform_int_distribution<std::int32_t> draw(0, CashTable.Sum - 1);
    return CashTable.Pick(draw(decoration_));
}

// Searches the reply's multipliers for the one whose running index falls on this cell. The first
// match wins, a negative multiplier counts as 0, and 0 also means that the cell has none, so
// callers treat 0 as "no cash here".
std::int32_t SlotMachineController_Vudozideva::CashBonusMultiplierGet_RowCol(std::int32_t reel, std::int32_t row) const {
    for (const auto& entry : CashBonusWildMultipliers) {
        if (!entry) continue;
        // The index is split into reel and row with the row count of reel 0 for the whole grid;
        // without a reel 0 the row count is 0.
        const auto cell =
            GridCell::OfIndex(entry->index, Grid().CurReelDataCount, Grid().IsReel(0) ? Grid().RowCount(0) : 0);
        if (cell && cell->Reel == reel && cell->Row == row) return std::max(0, entry->multiplier);
    }
    return 0;
}

// Hangs a coin value on a cell, from the template if there is one, otherwise on a bare object that
// gets the number widget added. The label becomes a child of the cell's icon, which is why
// SymbolIcon_ClearChildren is the way to take it off again.
void SlotMachineController_Vudozideva::Label(SymbolController& cell, std::int64_t coins) {
    engine::GameObject* label = IconNumberAuto_Vudozideva_N ? engine::GameObject::Instantiate(IconNumberAuto_Vudozideva_N.get())
                                                            : engine::GameObject::Create(LabelName);
    label->SetName(LabelName);
    auto* widget = label->GetComponent<IconNumberAuto>();
    if (widget == nullptr) widget = label->AddComponent<IconNumberAuto>();
    cell.SymbolIcon_AddChildren(label);
    label->SetActive(true);
    widget->NumberSetAndEffect(coins, 0.0f, false, LabelEffectSeconds);
}

void SlotMachineController_Vudozideva::OwnGrid::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                                          bool isSlotMachineIntial) {
    // The size before the base call marks where the new cells begin. If a reel grows from 6 to 8
    // cells, only cells 6 and 7 are looked at, so older wilds keep the value they already show and
    // get no second label.
    const std::size_t before = IsReel(reelIndex) ? CurReelSymbolListDic[reelIndex].size() : 0;
    ReelGrid::SymbolAdd(reelIndex, force, intialAlpha, isSlotMachineIntial);
    if (!IsReel(reelIndex) || !Rules::CarriesCash(Machine().RunType())) return;
    // A turning wild shows a value of the table; the landed values are the server's.
    CellList& cells = CurReelSymbolListDic[reelIndex];
    for (std::size_t i = before; i < cells.size(); ++i) {
        SymbolController* cell = cells[i].get();
        if (cell == nullptr || !cell->CurSymbolData || cell->CurSymbolData->Id != Rules::WildId) continue;
        // The value is the multiplier times the bet: 5 at a bet of 200 shows 1000. A draw of 0 or
        // less leaves the wild without a label.
        if (const std::int32_t multiplier = Machine().CashBonusMultiplierGetRandom(); multiplier > 0)
            Machine().Label(*cell, multiplier * SpinEventDataN->Bet);
    }
}

// Takes the labels off the cells that leave the reel. The list is copied first because the base
// call changes it, and the removed cells could no longer be found there afterwards.
void SlotMachineController_Vudozideva::OwnGrid::SymbolRemove(std::int32_t reelIndex) {
    if (!IsReel(reelIndex)) return;
    const CellList before = CurReelSymbolListDic[reelIndex];
    ReelGrid::SymbolRemove(reelIndex);
    // The removed cells are the first symbolRemoveCount of the copy; the second condition covers a
    // reel that held fewer than that.
    for (std::int32_t i = 0; i < symbolRemoveCount && static_cast<std::size_t>(i) < before.size(); ++i) {
        if (SymbolController* cell = before[static_cast<std::size_t>(i)].get()) cell->SymbolIcon_ClearChildren();
    }
}

// Clears what belongs to a single spin, including coin flights still on the screen. The drop-in
// flags are left alone on purpose of their scope: they belong to a whole run and are reset where a
// run begins or ends.
void SlotMachineController_Vudozideva::SpinStartIntial() {
    SlotMachineController::SpinStartIntial();
    for (const auto& flight : CashBonusCoinAddEffectRectList) {
        if (flight) engine::Object::Destroy(flight.get());
    }
    CashBonusCoinAddEffectRectList.clear();
    CashWilds.clear();
    CashBonusWildMultipliers.clear();
    IsCashBonusEffect = IsCashBonusEffectComplete = false;
    wildBonusCount_ = cashBonusCount_ = 0;
    ScaterCount_1 = wildBonusLanded_ = 0;
    IsScaterNotEnough_1 = wildBonusNotEnough_ = false;
}

// Adds the stopped reel's scatters to the two running counts and decides how fast the next reel
// stops. The counts build up from reel to reel and are zeroed only at spin start, so a reel must
// be counted once per spin.
void SlotMachineController_Vudozideva::OwnGrid::AfterReelStop(std::int32_t reelIndex, bool) {
    if (!CurSlotData || !CurSlotData->ScatersData || !SpinEventDataN || !IsReel(reelIndex)) return;
    const auto& scatters = *CurSlotData->ScatersData;
    const std::int32_t need = SpinEventDataN->IsFreeSpin ? scatters.FreeSpinMinCount : scatters.MinCount;
    for (const auto& cell : CurReelSymbolResultListDic[reelIndex]) {
        const SymbolData* symbol = cell ? cell->CurSymbolData.get() : nullptr;
        if (symbol == nullptr) continue;
        // A symbol that is wild and scatter at once adds one to both kinds.
        const bool both = symbol->Type == SymbolData::kTypeWildScatter;
        Machine().wildBonusLanded_ += both || symbol->Id == Rules::WildBonusId ? 1 : 0;
        Machine().ScaterCount_1 += both || symbol->Id == Rules::CashBonusId ? 1 : 0;
    }
    // Reels still to stop, each taken to bring at most one more of a kind. With 5 reels and 3
    // needed, after reel index 2 there are 2 left: a kind with none so far can reach only 2 and is
    // out, a kind with 1 can still make it.
    const std::int32_t left = CurReelDataCount - 1 - reelIndex;
    if (Machine().wildBonusLanded_ + left < need) Machine().wildBonusNotEnough_ = true;
    if (Machine().ScaterCount_1 + left < need) Machine().IsScaterNotEnough_1 = true;
    // The base's hold on the anticipation ends only when neither kind can still trigger.
    IsScaterNotEnough = Machine().wildBonusNotEnough_ && Machine().IsScaterNotEnough_1;
    // With both kinds out there is nothing to wait for, so the remaining reels follow at a
    // thousandth of the set delay.
    if (IsScaterNotEnough) {
        ReelStopDelay = ReelStopFastDelaySet * 0.001f;
        return;
    }
    // One short of the needed number in either kind is enough to slow the next reel and start its
    // effect, for example 2 landed of 3. After the last reel nothing is left to anticipate, hence
    // the check on the reels to come.
    if (left > 0 && (Machine().wildBonusLanded_ >= need - 1 || Machine().ScaterCount_1 >= need - 1)) {
        IsScaterReelEffectEver = true;
        ReelStopDelay = ReelStopFastDelaySet;
        StartCoroutine(SpinFastEffect(reelIndex));
    }
}

SlotMachineController_Vudozideva::EventResult SlotMachineController_Vudozideva::OnSpin(EventArg data) {
    SlotMachineController::OnSpin(std::move(data));
    // Looked at after the base call, so a press that leaves the machine not spinning starts no
    // drop-in. IsSpinAfterEffect stays set for the rest of the run, which limits the drop-in to
    // its first spin.
    if (SpinEventDataN && SpinEventDataN->IsSpinning && IsSpinAfterEffectData && !IsSpinAfterEffect) {
        IsSpinAfterEffect = true;
        StartCoroutine(OnSpinAfterEffect());
    }
    return nullptr;
}

engine::Routine SlotMachineController_Vudozideva::OnSpinAfterEffect() {
    // The wilds fall onto reels 2 to 5 while the run's first spin turns; the reels stop after them.
    co_await engine::WaitForSecondsRealtime(DropInLeadSeconds);
    if (SpinAfterEffectContainerRect) SpinAfterEffectContainerRect->SetActive(true);
    // Removes copies left over from an earlier drop-in by their names, so the holders' target
    // children stay. The loop runs backwards because a removal must not shift the children still
    // to be visited.
    for (const auto& holder : SpinAfterEffectHolderContainerRects) {
        if (!holder) continue;
        engine::Transform* t = holder->transform();
        for (int i = t->childCount() - 1; i >= 0; --i) {
            engine::GameObject* child = t->GetChild(i)->gameObject();
            if (child->name() == DropWildName || child->name() == DropLandingName) engine::Object::Destroy(child);
        }
    }
    const auto& reels = Grid().CurReelDataList;
    // The wilds start three and a half cells above the first reel's own height: with a reel at 0
    // and cells 100 high, at 350.
    SpinAfterFreespinEffectIntialY = (!reels.empty() && reels[0] ? reels[0]->Y : 0.0f) + 3.5f * Grid().SymbolHeight();
    std::size_t wilds = 0;
    // Every target gets a routine of its own, so the wilds of all lanes fall side by side. This
    // routine does not wait for them; it relies on the fixed DropInSeconds being long enough
    // before it hides the layer.
    for (std::size_t lane = 0; lane < SpinAfterFreespinEffectLists.size(); ++lane) {
        const auto& targets = SpinAfterFreespinEffectLists[lane];
        wilds += targets.size();
        for (std::size_t i = 0; i < targets.size(); ++i)
            StartCoroutine(OnSpinAfterEffectLane(lane, targets[i], static_cast<std::int32_t>(i)));
    }
    engine::ScreenListener::Get().Shown(ShownDropIn, std::to_string(wilds) + (wilds == 1 ? " wild falls" : " wilds fall") +
                                                         " onto reels 2 to 5 during the first spin");
    co_await engine::WaitForSecondsRealtime(DropInSeconds);
    if (SpinAfterEffectContainerRect) SpinAfterEffectContainerRect->SetActive(false);
    co_await engine::WaitForSecondsRealtime(DropInGoneSeconds);
    // SpinStopUpdate keeps the reels turning until this flag is set, so every path through the
    // routine has to reach this line.
    IsSpinAfterEffectComplete = true;
}

// Drops one wild: waits its turn, grows and falls to its target, then swaps the wild for a landing
// effect and removes both. Lane 0 is reel index 1, since the first reel takes no wilds.
engine::Routine SlotMachineController_Vudozideva::OnSpinAfterEffectLane(std::size_t lane, float target,
                                                                       std::int32_t index) {
    co_await engine::WaitForSecondsRealtime(static_cast<float>(index) * DropWildSpacing + DropLaneOffsets[lane]);
    const std::size_t reel = lane + 1;
    if (reel >= SpinAfterEffectHolderContainerRects.size() || !SpinAfterEffectHolderContainerRects[reel]) co_return;
    engine::Transform* holder = SpinAfterEffectHolderContainerRects[reel]->transform();
    const auto copyOf = [holder](const engine::Ref<engine::GameObject>& from, const char* name) {
        engine::GameObject* copy = from ? engine::GameObject::Instantiate(from.get(), holder) : engine::GameObject::Create(name);
        if (!from) copy->transform()->SetParent(holder, false);
        copy->SetName(name);
        copy->transform()->SetAsLastSibling();
        return copy;
    };
    const float startY = SpinAfterFreespinEffectIntialY;
    engine::Ref<engine::GameObject> wild(copyOf(SpinAfterFreespinEffectRect, DropWildName));
    engine::Transform* t = wild->transform();
    t->SetLocalScale(engine::Vector3::zero());
    t->SetLocalPosition(engine::Vector3(0.0f, startY, 0.0f));
    wild->SetActive(true);
    tween::TweenManager::Kill(t);
    const float pitch = Grid().SymbolHeight();
    // The time follows the distance in rows, so each wild falls at the same speed. From 350 to 50
    // with cells 100 high is 3 rows, or three times DropSecondsARow. A cell height of 0 is caught
    // before the division, and the lower limit keeps the duration above zero.
    const float fall = std::max(0.01f, pitch > 0.0f ? (startY - target) / pitch * DropSecondsARow : 0.0f);
    tween::ScaleTo(t, 1.0f, DropGrowSeconds)->SetUpdate(true);
    // The fall begins once the growing is over, so the wait below adds both times.
    tween::LocalMoveYTo(t, target, fall)->SetDelay(DropGrowSeconds).SetUpdate(true);
    if (WildAddEffectClip) ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(WildAddEffectClip, 1.0f);
    co_await engine::WaitForSecondsRealtime(fall + DropGrowSeconds);
    // The wild can be destroyed during the wait, for instance by the clean-up at the start of
    // another drop-in, so it is tested again before use.
    if (!wild) co_return;
    wild->SetActive(false);
    engine::Ref<engine::GameObject> landing(copyOf(SpinAfterFreespinEffectEndRect, DropLandingName));
    landing->transform()->SetLocalScale(engine::Vector3::one());
    // The wild is only hidden so far, because its resting place is still needed here.
    landing->transform()->SetLocalPosition(wild->transform()->localPosition());
    landing->SetActive(true);
    if (auto* skeleton = landing->GetComponent<skeleton::SkeletonGraphic>()) skeleton->state().SetAnimation(0, "animation", false);
    co_await engine::WaitForSecondsRealtime(DropLandingSeconds);
    for (const auto& done : {wild, landing}) {
        if (!done) continue;
        // Tweens are ended before the object goes, so none is left moving a destroyed transform.
        tween::TweenManager::Kill(done->transform());
        done->SetActive(false);
        engine::Object::Destroy(done.get());
    }
}

// Lets the base fill the decoded result first, then keeps the multipliers for the landing and
// counts both scatter kinds for their pays. The counts start from 0 here, so decoding again does
// not add up.
void SlotMachineController_Vudozideva::OwnGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                                SpinResultDecoding::Decoded& decoded) {
    ReelGrid::DecodeSpinReply(reply, decoded);
    Machine().CashBonusWildMultipliers = reply.wild_multipliers;
    // Counted over every reel of the decoded result.
    Machine().wildBonusCount_ = Machine().cashBonusCount_ = 0;
    for (const auto& symbols : decoded.Result) {
        for (const auto& symbol : symbols) {
            Machine().wildBonusCount_ += symbol && symbol->Id == Rules::WildBonusId ? 1 : 0;
            Machine().cashBonusCount_ += symbol && symbol->Id == Rules::CashBonusId ? 1 : 0;
        }
    }
}

// Once the base has put down the result cells, their turning labels are replaced by the values
// that count. Each labelled wild is also entered in CashWilds, the list that makes SpinStopUpdate
// collect before the spin ends.
void SlotMachineController_Vudozideva::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    ReelGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
    if (!IsReel(reelIndex)) return;
    const CellList& result = CurReelSymbolResultListDic[reelIndex];
    const bool cash = Rules::CarriesCash(Machine().RunType());
    for (std::size_t row = 0; row < result.size(); ++row) {
        SymbolController* cell = result[row].get();
        if (cell == nullptr) continue;
        // A landed cell shows no turning value; a cash wild shows the server's.
        cell->SymbolIcon_ClearChildren();
        if (!cash || !cell->CurSymbolData || cell->CurSymbolData->Id != Rules::WildId) continue;
        const std::int32_t multiplier =
            Machine().CashBonusMultiplierGet_RowCol(reelIndex, static_cast<std::int32_t>(row));
        // A wild without a multiplier gets neither label nor list entry. Otherwise a multiplier of
        // 3 at a bet of 500 gives 1500 coins for both, so the label and the collected amount
        // agree.
        if (multiplier <= 0) continue;
        const std::int64_t coins = multiplier * SpinEventDataN->Bet;
        Machine().Label(*cell, coins);
        Machine().CashWilds.push_back({reelIndex, static_cast<std::int32_t>(row), coins});
    }
}

// Called repeatedly while the spin stops, and passes control to the base only when nothing holds
// the spin. The drop-in is the first hold and the collection of cash wilds the second.
void SlotMachineController_Vudozideva::SpinStopUpdate() {
    if (!SpinEventDataN || !SpinEventDataN->IsSpinning) return;
    // The reels keep turning while the run's drop-in plays.
    if (SpinEventDataN->IsFreeSpin && IsSpinAfterEffectData && !IsSpinAfterEffectComplete) return;
    // Reels count from 0, so with 5 reels the last one has settled when the index reaches 4. Until
    // then the base goes on stopping reels, even if cash wilds are already listed.
    const bool landed = Grid().CurReelStopEffectCompleteIndex >= Grid().CurReelDataCount - 1;
    // IsCashBonusEffect starts the collection once, while the return repeats on every call until
    // the routine sets its completion flag.
    if (landed && !CashWilds.empty() && !IsCashBonusEffectComplete) {
        // The cash wilds are collected before the spin ends.
        if (!IsCashBonusEffect) {
            IsCashBonusEffect = true;
            StartCoroutine(CashBonusEffectProcess());
        }
        return;
    }
    SlotMachineController::SpinStopUpdate();
}

// Plays the landing effects of a stopped reel, except on the last one. Wilds get theirs
// regardless, a scatter only while its own kind can still reach the needed number.
engine::Routine SlotMachineController_Vudozideva::OwnGrid::SpecialGet(std::int32_t reelIndex) {
    const std::int32_t last = CurReelDataCount - 1;
    if (!IsReel(reelIndex) || reelIndex >= last || !CurSlotData || !SpinEventDataN) co_return;
    const std::int32_t need = CurSlotData->ScatersData ? CurSlotData->ScatersData->MinCount : 0;
    // Each kind so far, on this reel and the ones before it.
    std::int32_t wildBonus = 0, cashBonus = 0;
    for (std::int32_t r = 0; r <= reelIndex; ++r) {
        for (const auto& symbol : CurReelSymbolResultDataListDic[r]) {
            wildBonus += symbol && symbol->Id == Rules::WildBonusId ? 1 : 0;
            cashBonus += symbol && symbol->Id == Rules::CashBonusId ? 1 : 0;
        }
    }
    const std::int32_t toCome = last - reelIndex;
    std::string landed;
    for (const auto& cell : CurReelSymbolResultListDic[reelIndex]) {
        const auto symbol = cell ? cell->CurSymbolData : nullptr;
        if (!symbol) continue;
        if (symbol->Type == SymbolData::kTypeWild || symbol->Type == SymbolData::kTypeWildScatter) {
            CellLandingEffectStart(*cell, *symbol);
            continue;
        }
        if (symbol->Type != SymbolData::kTypeScatter) continue;
        // With 3 needed and one reel to come, a kind must already have 2, this reel included; a
        // lone scatter there lands without effect or sound.
        const bool wild = symbol->Id == Rules::WildBonusId && wildBonus + toCome >= need;
        const bool cash = symbol->Id == Rules::CashBonusId && cashBonus + toCome >= need;
        if (!wild && !cash) continue;
        const engine::Ref<engine::GameObject>& effect =
            wild ? Machine().WildBonusGetEffect : Machine().CashBonusGetEffect;
        if (effect) {
            cell->EffectOnce(effect.get(), "animation", -1, ScatterLandingSeconds, 1, ScatterHiddenSeconds, 0.0f, -1.0f,
                             true, true, nullptr, 1);
        } else {
            CellLandingEffectStart(*cell, *symbol);
        }
        landed += (landed.empty() ? "" : ", ") + std::string(wild ? "wild-bonus" : "cash-bonus");
    }
    // Wilds add nothing to this text, so a reel with wilds alone ends here without the scatter
    // sound.
    if (landed.empty()) co_return;
    engine::ScreenListener::Get().Shown(ShownScatterLanding, landed + " on reel " + std::to_string(reelIndex + 1));
    PlayScatterLandingSound();
}

// Sends a coin flight from each cash wild to the win display, then clears the labels and the
// flights. Neither loop over CashWilds contains a wait, which matters because a spin start clears
// that list. The sum is used for the screen listener's text only; no win is changed here.
engine::Routine SlotMachineController_Vudozideva::CashBonusEffectProcess() {
    engine::Transform* front = FrontEffectContainer ? FrontEffectContainer->transform() : transform();
    const BottomBar* bar = Session().Bar();
    // Without a bottom bar or win container there is no target, and the flights just shrink where
    // they are.
    const engine::Transform* target = bar != nullptr && bar->WinContainer ? bar->WinContainer->transform() : nullptr;
    std::int64_t coins = 0;
    for (const CashWild& wild : CashWilds) {
        coins += wild.Coins;
        const CellList& result = Grid().CurReelSymbolResultListDic[wild.Reel];
        const SymbolController* cell =
            static_cast<std::size_t>(wild.Row) < result.size() ? result[static_cast<std::size_t>(wild.Row)].get() : nullptr;
        if (cell == nullptr) continue;
        engine::GameObject* flight = CashBonusCoinAddEffectRect
                                         ? engine::GameObject::Instantiate(CashBonusCoinAddEffectRect.get(), front)
                                         : engine::GameObject::Create(CoinFlightName);
        if (!CashBonusCoinAddEffectRect) flight->transform()->SetParent(front, false);
        flight->SetName(CoinFlightName);
        engine::Transform* t = flight->transform();
        t->SetLocalScale(engine::Vector3::one());
        // Set as a world position, since the flight hangs under the front layer and not under the
        // cell.
        t->SetPosition(cell->transform()->position());
        t->SetAsLastSibling();
        flight->SetActive(true);
        if (auto* skeleton = flight->GetComponent<skeleton::SkeletonGraphic>())
            skeleton->state().SetAnimation(0, "animation", false);
        if (target != nullptr) tween::MoveTo(t, target->position(), CoinFlightSeconds)->SetUpdate(true);
        tween::ScaleTo(t, CoinFlightEndScale, CoinFlightSeconds)->SetUpdate(true);
        CashBonusCoinAddEffectRectList.emplace_back(flight);
    }
    engine::ScreenListener::Get().Shown(ShownCash, std::to_string(CashWilds.size()) +
                                                       (CashWilds.size() == 1 ? " wild flies " : " wilds fly ") +
                                                       IconNumberAuto::OriginalNumberString(coins) + " to the win");
    co_await engine::WaitForSecondsRealtime(CoinFlightSeconds);
    // The cells are looked up afresh after the wait, with the row checked against the reel's
    // present size.
    for (const CashWild& wild : CashWilds) {
        const CellList& result = Grid().CurReelSymbolResultListDic[wild.Reel];
        if (static_cast<std::size_t>(wild.Row) < result.size() && result[static_cast<std::size_t>(wild.Row)])
            result[static_cast<std::size_t>(wild.Row)]->SymbolIcon_ClearChildren();
    }
    co_await engine::WaitForSecondsRealtime(LabelsGoneSeconds);
    for (const auto& flight : CashBonusCoinAddEffectRectList) {
        // SpinStartIntial may have destroyed flights in the meantime, so each is tested first.
        if (!flight) continue;
        tween::TweenManager::Kill(flight->transform());
        flight->SetActive(false);
        engine::Object::Destroy(flight.get());
    }
    CashBonusCoinAddEffectRectList.clear();
    // The next stop step ends the spin.
    IsCashBonusEffectComplete = true;
}

// Gives the decoded count of one of the two bonus scatters and 0 for any other symbol.
std::int32_t SlotMachineController_Vudozideva::ResultCount(std::int32_t symbolId) const {
    return symbolId == Rules::WildBonusId ? wildBonusCount_ : symbolId == Rules::CashBonusId ? cashBonusCount_ : 0;
}

// Looks up the pay for the decoded count and shows it as a line tip, the pay times the bet: 2 at a
// bet of 1000 reads 2000. Returns false and shows nothing if the symbol or a pay for that count is
// missing, which callers use to move on to the other kind.
bool SlotMachineController_Vudozideva::ShowScatterPay(std::int32_t symbolId) {
    const auto symbol = Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(symbolId) : nullptr;
    const auto pay = symbol ? SlotData::SymbolRewardDataGet_Count(symbol, ResultCount(symbolId)) : nullptr;
    if (!pay) return false;
    ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(
        Grid().LineRewardTip_N.get(), std::to_string(pay->Count),
        ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(std::to_string(symbolId)),
        std::to_string(static_cast<std::int64_t>(pay->BonusAmount) * Bet), ReelGrid::SymbolIconScaleSet);
    engine::ScreenListener::Get().Shown(
        ShownScatterPay, std::to_string(pay->Count) + (symbolId == Rules::WildBonusId ? " wild-bonus" : " cash-bonus") +
                             " scatters pay " + IconNumberAuto::OriginalNumberString(pay->BonusAmount * Bet));
    return true;
}

void SlotMachineController_Vudozideva::ResultEffectIntial() {
    SlotMachineController::ResultEffectIntial();
    LineEffectFreeSpinType = 0;
}

// The flag is cleared before the base step because ResultLineFreeSpinEffect may set it during that
// step. Raising IsLineEffectFreeSpin afterwards asks for one more scatter step before the
// presentation goes on.
void SlotMachineController_Vudozideva::ResultPresentationStep() {
    scatterStepAgain_ = false;
    SlotMachineController::ResultPresentationStep();
    // The cash-bonus pay follows the wild-bonus pay on the next step.
    if (scatterStepAgain_) IsLineEffectFreeSpin = true;
}

// Shows one scatter pay per step, with LineEffectFreeSpinType as its memory: 0 for none yet, 1
// after the wild-bonus pay, 2 after the cash-bonus pay. If both kinds pay, the steps go 0 to 1,
// then 1 to 2, and a further step starts again from 0. If only the cash bonus pays, the first step
// goes from 0 straight to 2. The conditions themselves show the pay, so their order matters.
void SlotMachineController_Vudozideva::ResultLineFreeSpinEffect() {
    if (!SpinEventDataN) return;
    Grid().ResultLineScaterHighlight();
    // A cycle without win groups starts over at the first kind.
    if (LineEffectFreeSpinType == 2) LineEffectFreeSpinType = 0;
    if (SpinEventDataN->FreeSpinType == Rules::Both) {
        // Both features won: both pays on this step, the cash-bonus pay a presentation delay after the other.
        ShowScatterPay(Rules::WildBonusId);
        StartCoroutine(PlayEffect_GroupLineProcess_Scater1());
    } else if (LineEffectFreeSpinType == 0 && ShowScatterPay(Rules::WildBonusId)) {
        LineEffectFreeSpinType = 1;
        const auto cash = Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(Rules::CashBonusId) : nullptr;
        // Looks ahead whether the cash bonus has a pay too, without showing it; only then is
        // another step requested.
        scatterStepAgain_ = cash && SlotData::SymbolRewardDataGet_Count(cash, ResultCount(Rules::CashBonusId));
    } else if (LineEffectFreeSpinType <= 1 && ShowScatterPay(Rules::CashBonusId)) {
        LineEffectFreeSpinType = 2;
    } else {
        LineEffectFreeSpinType = 0;
    }
    ResultLineFreeSpinTrigger();
}

// Both pays use the same line tip, so the wait leaves the wild-bonus pay its time on it.
engine::Routine SlotMachineController_Vudozideva::PlayEffect_GroupLineProcess_Scater1() {
    co_await engine::WaitForSecondsRealtime(LineEffectDelaySet);
    // A spin started meanwhile has no counts yet, so nothing shows for it.
    ShowScatterPay(Rules::CashBonusId);
}

// The next round of win groups begins with the wild-bonus pay again.
void SlotMachineController_Vudozideva::OnLineGroupsCircled() {
    SlotMachineController::OnLineGroupsCircled();
    LineEffectFreeSpinType = 0;
}

// Writes the waiting types as one string, front of the queue first: types 1 and 3 give "13". This
// reads properly only while each type is a single digit. The display is shown during free spins
// with something queued and hidden otherwise.
void SlotMachineController_Vudozideva::QueueRefresh() {
    const auto* queue = Queue();
    IconNumberAuto_FeaturesString.clear();
    if (queue != nullptr) {
        for (const std::int32_t type : *queue) IconNumberAuto_FeaturesString += std::to_string(type);
    }
    if (!IconNumberAuto_Features) return;
    const bool shown = !IconNumberAuto_FeaturesString.empty() && SpinEventDataN && SpinEventDataN->IsFreeSpin;
    IconNumberAuto_Features->gameObject()->SetActive(shown);
    if (shown) IconNumberAuto_Features->StringSet_Vertical_TopNoScale(IconNumberAuto_FeaturesString);
}

// Adds up the run lengths of the queued types, so runs of 10 and 8 spins record 18, and no room
// records 0. It has to follow each change of the queue, or the recorded number falls behind.
void SlotMachineController_Vudozideva::QueueRecorded() {
    std::int32_t spins = 0;
    if (const auto* queue = Queue()) {
        for (const std::int32_t type : *queue) spins += Rules::RunLength(type);
    }
    Recorded.FreeSpinsQueued = spins;
}

// Outside free spins the base handles the trigger. Within a run the current spin count stays
// untouched and only the type from the stored reply is queued. A type that is not valid queues
// nothing, yet the routine below still runs and reports its end.
SlotMachineController_Vudozideva::EventResult SlotMachineController_Vudozideva::OnFreeSpinStart(EventArg data) {
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    if (!spin.IsFreeSpin) return SlotMachineController::OnFreeSpinStart(std::move(data));
    // A trigger during free spins queues its type; its spins come with that run.
    spin.IsFreeSpinEver = true;
    spin.IsFreeSpinNew = false;
    const auto& stored = Session().StoredSpin();
    const std::int32_t type = stored && stored->SpinResp_N ? stored->SpinResp_N->feature_mode : 0;
    if (auto* queue = Queue(); queue != nullptr && Rules::IsType(type)) {
        queue->push_back(type);
        QueueRecorded();
        std::string queued;
        for (const std::int32_t entry : *queue) queued += std::to_string(entry);
        engine::ScreenListener::Get().Shown(ShownQueue, "feature " + std::to_string(type) + " queued (queue " + queued + ")");
    }
    StartCoroutine(SpinFreeAddEffectProcess());
    return nullptr;
}

// Brings the queue display up to date, leaves it on view for a while and then announces the end of
// the effect. The event comes last so that its listeners act after the new entry has been shown.
engine::Routine SlotMachineController_Vudozideva::SpinFreeAddEffectProcess() {
    co_await engine::NextFrame();
    QueueRefresh();
    co_await engine::WaitForSecondsRealtime(QueueShownSeconds);
    Dispatcher::Dispatch(SlotEvents::SpinFreeAddEffectEnd, SpinEventDataN);
}

// Uses the dialog that SlotMachineIntial adopted; if the tip lacks that part, the base shows its
// own start.
bool SlotMachineController_Vudozideva::ShowFreeSpinStart() {
    auto* tip = FreeSpinStartStartTip ? FreeSpinStartStartTip->GetComponent<TipFreeSpinStartStart_Vudozideva>() : nullptr;
    if (tip == nullptr) return SlotMachineController::ShowFreeSpinStart();
    tip->Show(SpinEventDataN);
    if (FreeSpinStartStartClip) ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(FreeSpinStartStartClip, 1.0f);
    return true;
}

// Sets the run up once its start pop-up has closed: queue display, strips, drop-in. The base goes
// first, and the running type is read after it.
SlotMachineController_Vudozideva::EventResult SlotMachineController_Vudozideva::OnFreeSpinStartEndTip(EventArg data) {
    SlotMachineController::OnFreeSpinStartEndTip(std::move(data));
    if (!SpinEventDataN) return nullptr;
    QueueRefresh();
    const std::int32_t type = SpinEventDataN->InFreeSpinType;
    StripsFor(type);
    // A fresh run of extra wilds plays the drop-in over its first spin; a scene without the layer plays none.
    if (!SpinEventDataN->IsFreeSpinContinue)
        IsSpinAfterEffectData = Rules::UsesFreeStrips(type) && SpinAfterEffectContainerRect;
    return nullptr;
}

// Starts the next queued run in place of the closing pop-up. With no record, no room, an empty
// queue or an invalid front type, the base ends the free spins as usual.
SlotMachineController_Vudozideva::EventResult SlotMachineController_Vudozideva::OnFreeSpinEndStartTip(EventArg data) {
    auto* queue = Queue();
    if (!SpinEventDataN || queue == nullptr || queue->empty() || !Rules::IsType(queue->front()))
        return SlotMachineController::OnFreeSpinEndStartTip(std::move(data));
    // The next queued run starts with its own pop-up; the total win runs on over all runs.
    SpinEventData& spin = *SpinEventDataN;
    // The type is copied before the erase, which removes the front entry. New types are added at
    // the back, so runs play in the order they were won.
    const std::int32_t type = queue->front();
    queue->erase(queue->begin());
    QueueRecorded();
    // The count is that of the new run alone, while the sum covers the whole chain: after 10
    // spins, a run of 8 gives a count of 8 and a sum of 18.
    spin.FreeSpinCount = Rules::RunLength(type);
    spin.FreeSpinCountSum += spin.FreeSpinCount;
    spin.IsFreeSpinEver = spin.IsFreeSpinNew = spin.IsFreeSpin = true;
    // Marks the run as a fresh one, which OnFreeSpinStartEndTip requires before it arms the
    // drop-in.
    spin.IsFreeSpinContinue = false;
    spin.InFreeSpinType = type;
    spin.FreeSpinType = spin.FreeSpinCountAdd = 0;
    // Cleared before the pop-up is called for. A completion flag left over from the previous run
    // would let the reels stop before the new wilds have fallen.
    IsSpinAfterEffectData = IsSpinAfterEffect = IsSpinAfterEffectComplete = false;
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartStartTip, SpinEventDataN);
    return nullptr;
}

// Ends the chain of runs after the base has done its part: type 0 brings back any strips set
// aside, the queue display goes, and the drop-in flags are cleared for the next free spins.
SlotMachineController_Vudozideva::EventResult SlotMachineController_Vudozideva::OnFreeSpinEndEndTip(EventArg data) {
    SlotMachineController::OnFreeSpinEndEndTip(std::move(data));
    StripsFor(0);
    if (IconNumberAuto_Features) IconNumberAuto_Features->gameObject()->SetActive(false);
    IsSpinAfterEffectData = IsSpinAfterEffect = IsSpinAfterEffectComplete = false;
    return nullptr;
}
