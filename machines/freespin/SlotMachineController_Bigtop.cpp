/*
 * Runs the ticket collection, symbol upgrades and wild multipliers of a slot machine on top of the
 * shared controller and its reel grid. A free-spin request first passes through a routine that
 * shows the panel, turns upgraded symbols wild on the free-spin strips and then hands the spin to
 * the base. The grid decodes the reply, counts landed tickets as reels stop, and shows the wild
 * factor with the win groups. The presentation step then lights the tickets and waits for a
 * routine to turn them wild before it goes on to free spins or win groups. These stages share the
 * running ticket total, the gift table of landed ticket cells and the flags that hold back the
 * next step. Per-spin state is cleared at spin start, while the run's total and list of turned
 * symbols last until the free-spin end tip closes.
 */
#include "machines/freespin/SlotMachineController_Bigtop.h"

#include <algorithm>
#include <string>

#include "app/payloads/SpinEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/grid/GridCell.h"
#include "machines/kit/reels/StripStacks.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Routine.h"
#include "platform/tween/Ease.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/ScatersData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

// The grid the reply's cell numbers count on.
constexpr std::int32_t kReels = 5;
// Used with kReels to turn a multiplier's cell number into a reel and row. It is a fixed size, so
// the row found is still checked against the reel's own lists before use.
constexpr std::int32_t kRows = 4;

// Both wild types play the landing effect in SpecialGet. Multipliers are stricter and accept
// kTypeWild alone. A missing symbol is not a wild.
bool IsWildType(const SymbolData* s) {
    return s != nullptr && (s->Type == SymbolData::kTypeWild || s->Type == SymbolData::kTypeWildScatter);
}

bool Holds(const std::vector<std::int32_t>& ids, std::int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// An absent part is skipped, so callers can pass references that FindParts left empty.
void Activate(engine::Component* part, bool active) {
    if (part != nullptr) part->gameObject()->SetActive(active);
}

// A missing part counts as not showing. OnSpin_Ahead then goes through the panel's waits before
// each free spin, about 0.7 s, with nothing on screen.
bool Showing(const engine::Component* part) { return part != nullptr && part->gameObject()->activeSelf(); }

std::string Tickets(std::int32_t count) { return std::to_string(count) + (count == 1 ? " ticket" : " tickets"); }

}  // namespace

// The grid is built before this class's own fields exist. That works because OwnGrid's constructor
// merely stores the reference; it must not read the machine there.
SlotMachineController_Bigtop::SlotMachineController_Bigtop() : SlotMachineController(std::make_unique<OwnGrid>(*this)) {
    // No background effects and no re-spins.
    RemoveGameSteps({"BgEffect", "ReSpin"});
    // Free spins resume; re-spins never do.
    ResumeTable = FreeSpinsResumePlan;
}

void SlotMachineController_Bigtop::Awake() {
    SlotMachineController::Awake();
    BigWinHolds.Remove("ReSpinTrigger");
    // This flag is up from the ticket step of ResultPresentationStep until
    // ResultLineGiftSymbolEffectAfter has turned the tickets wild. The lambda reads it at the time
    // of asking, so it must not be replaced by a copied value.
    BigWinHolds.Add("CollectedChange", [this] { return ScaterSpecialSymbol14ChangeEffect; });
    // The free-spin loop sends no other spin while one waits for the panel and the upgrade tip.
    FreeSpinHolds.Add("SpinAhead", [this] { return spinAhead_; });
}

// Fills references that are still empty, so parts already assigned are kept and a repeated call is
// harmless to them. A path that is not found leaves its reference null.
void SlotMachineController_Bigtop::FindParts() {
    const engine::Transform* root = transform();
    const auto rect = [root](const char* path) -> engine::RectTransform* {
        const engine::Transform* found = root->Find(path);
        return found != nullptr ? found->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    };
    if (!FreeSpinTipRect) FreeSpinTipRect = rect("FreeSpinTip");
    if (!FreeSpinTipCollectedRect) FreeSpinTipCollectedRect = rect("FreeSpinTip/Collected");
    if (const engine::Transform* count = root->Find("FreeSpinTip/Collected/Count"); count && !FreeSpinTipCollectedCountTex)
        FreeSpinTipCollectedCountTex = count->gameObject()->GetComponent<engine::Text>();
    if (const engine::Transform* image = root->Find("FreeSpinTip/Collected"); image && !FreeSpinTipCollectedIma_N)
        FreeSpinTipCollectedIma_N = image->gameObject()->GetComponent<engine::Image>();
    if (!FreeSpinChangeSymbolTipRect) FreeSpinChangeSymbolTipRect = rect("FreeSpinChangeSymbolTip");
    if (!FreeSpinChangeSymbolTipBgRect) FreeSpinChangeSymbolTipBgRect = rect("FreeSpinChangeSymbolTip/Bg");
    if (!FreeSpinChangeSymbolTipIconRect) FreeSpinChangeSymbolTipIconRect = rect("FreeSpinChangeSymbolTip/Icons");
    // A missing icon still takes its place in the list as a null entry. ShowIcons relies on this
    // when it finds an icon by id: symbol 4 is entry 4 - 2 = 2.
    if (FreeSpinChangeSymbolList.empty()) {
        for (std::int32_t id = FirstIconSymbol; id <= LastIconSymbol; ++id)
            FreeSpinChangeSymbolList.push_back(rect(("FreeSpinChangeSymbolTip/Icons/Symbol" + std::to_string(id)).c_str()));
    }
}

// Null when there is no slot data or no such symbol; callers then leave strips and cells as they
// are.
std::shared_ptr<SymbolData> SlotMachineController_Bigtop::Wild() const {
    return Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(WildSymbolId) : nullptr;
}

// Missing levels close up, so a position in the result is not a level number: without
// ScaterSpecialData_2, the third level sits at index 1.
std::vector<slotdef::Rules_Bigtop::Level> SlotMachineController_Bigtop::UpgradeLevels() const {
    std::vector<slotdef::Rules_Bigtop::Level> levels;
    for (const auto& level : {ScaterSpecialData_1, ScaterSpecialData_2, ScaterSpecialData_3, ScaterSpecialData_4}) {
        if (level) levels.push_back({level->Param1, level->Param2});
    }
    return levels;
}

// Hiding the panel also re-arms its entrance, because OnSpin_Ahead plays the entrance whenever the
// panel or its total box is not showing.
void SlotMachineController_Bigtop::HideFeatureParts() {
    Activate(FreeSpinTipRect.get(), false);
    Activate(FreeSpinTipCollectedRect.get(), false);
    Activate(FreeSpinChangeSymbolTipRect.get(), false);
    Activate(FreeSpinChangeSymbolTipBgRect.get(), false);
    for (const auto& icon : FreeSpinChangeSymbolList) Activate(icon.get(), false);
}

// Puts the run back to its start, both when the machine is set up and when the free-spin end tip
// closes. Clearing ScaterSpecialSymbolIdChanged matters as much as zeroing the total: ids left
// there would be passed to the next run's level check as already turned.
void SlotMachineController_Bigtop::ScaterSpecialIntial_Symbol14() {
    ScaterSpecialSymbol14Count = ScaterSpecialSymbol14TottalCount = 0;
    ScaterSpecialSymbol14ChangeEffect = ScaterSpecialSymbol14CountAddEffect = false;
    ScaterSpecialSymbolId_ToChange.clear();
    ScaterSpecialSymbolIdChanged.clear();
    const auto level = [this](std::int32_t index) {
        return Grid().CurSlotData ? Grid().CurSlotData->ScaterSpecialDataGet_Index_Bigtop(index) : nullptr;
    };
    ScaterSpecialData_1 = level(0);
    ScaterSpecialData_2 = level(1);
    ScaterSpecialData_3 = level(2);
    ScaterSpecialData_4 = level(3);
    HideFeatureParts();
}

// The order matters: the parts must be found before the reset can hide them, and the room's total
// must be restored after the reset, which sets it to zero.
void SlotMachineController_Bigtop::SlotMachineIntial() {
    FindParts();
    ScaterSpecialIntial_Symbol14();
    SlotMachineController::SlotMachineIntial();
    if (!Grid().CurSlotData) return;
    ISlotMachineBundle& bundle = ServiceSlot<ISlotMachineBundle>::Get();
    if (Frame) Frame->sprite = bundle.Picture("FrameSprite");
    ScaterSpecialSymbol14CountAddAu = bundle.Sound("ScaterSpecialSymbol14CountAddAu");
    // The collected cells of a spin are held in the gift table, which this machine always has.
    if (!Grid().CurReelSymbolResultGiftSymbolListDic) {
        // One list per reel with an empty place per row, so that SpecialGet can store a cell by
        // its row. The lower bound of 0 keeps a negative row count from becoming a huge unsigned
        // size.
        Grid().CurReelSymbolResultGiftSymbolListDic.emplace();
        for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r)
            (*Grid().CurReelSymbolResultGiftSymbolListDic)[r] =
                CellList(static_cast<std::size_t>(std::max(0, Grid().RowCount(r))));
    }
    const auto& room = Session().Room();
    // A resumed run takes over its total here, with 12 in the room giving 12 and a negative count
    // giving 0. The list of turned symbols is still empty at this point, so the next level check
    // starts from nothing turned.
    if (room && room->left_free_spin_number > 0) ScaterSpecialSymbol14TottalCount = std::max(0, room->pepper_count);
}

// Must run before the reply is decoded: DecodeSpinReply sets the multipliers only when the reply
// has some, so old ones would otherwise carry over. Lowering IsResultLineGroupWildSet lets the
// factor be worked out anew. The gift lists are emptied but keep their length, which SpecialGet
// checks rows against.
void SlotMachineController_Bigtop::SpinStartIntial() {
    IsResultLineGroupWildSet = false;
    ResultLineGroupWildSum = 1.0f;
    ResultLineGroupWildMultipliers.reset();
    ResultLineGroupWildSymbolControllers.clear();
    if (Grid().CurReelSymbolResultGiftSymbolListDic) {
        for (auto& [reel, slots] : *Grid().CurReelSymbolResultGiftSymbolListDic)
            std::fill(slots.begin(), slots.end(), nullptr);
    }
    SlotMachineController::SpinStartIntial();
}

// ---- spin requests: in free spins the panel's entrance and the upgrade tip come first

SlotMachineController_Bigtop::EventResult SlotMachineController_Bigtop::OnSpin(EventArg data) {
    if (!SpinEventDataN || SpinEventDataN->IsSpinning) return nullptr;
    if (!SpinEventDataN->IsFreeSpin) return SlotMachineController::OnSpin(std::move(data));
    // A second request during the wait is dropped, not queued, so one spin goes out per pass of
    // the routine.
    if (spinAhead_) return nullptr;
    // Raised before the routine starts. With the panel showing and no upgrade due, the routine
    // meets no wait and may finish at once; raising the flag afterwards could then leave it up and
    // block later free spins.
    spinAhead_ = true;
    StartCoroutine(OnSpin_Ahead());
    return nullptr;
}

engine::Routine SlotMachineController_Bigtop::OnSpin_Ahead() {
    if (!Showing(FreeSpinTipRect.get()) || !Showing(FreeSpinTipCollectedRect.get())) {
        FreeSpinDelay = LineEffectDelaySet;
        co_await engine::WaitForSecondsRealtime(PanelLeadSeconds);
        Activate(FreeSpinTipRect.get(), true);
        Activate(FreeSpinTipCollectedRect.get(), true);
        if (FreeSpinTipCollectedRect) FreeSpinTipCollectedRect->anchoredPosition = {CollectedX, CollectedY};
        if (FreeSpinTipCollectedCountTex)
            FreeSpinTipCollectedCountTex->text = std::to_string(ScaterSpecialSymbol14TottalCount);
        co_await engine::WaitForSecondsRealtime(PanelShownSeconds);
        if (engine::RectTransform* box = FreeSpinTipCollectedRect.get()) {
            const float ratio = ConfigSceneModel::RatioScreen();
            // On screens with a ratio above 1 the box moves left in proportion: a ratio of 2 gives
            // x = 550 - 30 * 2 = 490, while 1 or less keeps 550. The tween below changes y alone,
            // from 430 to 230, so this x stays.
            box->anchoredPosition = {ratio > 1.0f ? CollectedX - CollectedRatioShift * ratio : CollectedX, CollectedY};
            tween::TweenManager::Kill(box);
            tween::AnchorPosYTo(box, CollectedDropY, CollectedDropSeconds)
                ->SetEase(tween::Ease::OutBounce)
                .SetUpdate(true);
        }
        co_await engine::WaitForSecondsRealtime(CollectedDropSeconds);
    }
    // Has to come before the tip, which shows the ids found here, and before the request, so that
    // the reels spin with the strips already upgraded.
    ScaterSpecial_SpinAheadIntial();
    if (!ScaterSpecialSymbolId_ToChange.empty()) {
        Activate(FreeSpinChangeSymbolTipRect.get(), true);
        Activate(FreeSpinChangeSymbolTipBgRect.get(), true);
        if (engine::RectTransform* bg = FreeSpinChangeSymbolTipBgRect.get()) {
            tween::TweenManager::Kill(bg->transform());
            // The background starts from nothing, so the tip grows to full size again at each
            // upgrade.
            bg->transform()->SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
            tween::ScaleTo(bg->transform(), 1.0f, UpgradeTipOpenSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
        }
        ShowIcons();
        FreeSpinDelay = LineEffectDelaySet;
        co_await engine::WaitForSecondsRealtime(UpgradeTipOpenSeconds);
        FreeSpinDelay = UpgradeTipDelays * LineEffectDelaySet;
        co_await engine::WaitForSecondsRealtime(UpgradeTipSeconds);
        Activate(FreeSpinChangeSymbolTipRect.get(), false);
        Activate(FreeSpinChangeSymbolTipBgRect.get(), false);
        for (const auto& icon : FreeSpinChangeSymbolList) Activate(icon.get(), false);
        // Emptied once shown. ScaterSpecial_SpinAheadIntial returns early on a total below 1
        // without touching this list, so it must not be left filled.
        ScaterSpecialSymbolId_ToChange.clear();
        co_await engine::WaitForSecondsRealtime(UpgradeTipClosedSeconds);
    }
    // Lowered before the request goes out, so the SpinAhead hold ends with the wait. The qualified
    // call goes to the base directly; a virtual one would come back to this class's OnSpin and
    // start the routine again. The argument of the first request is not kept.
    spinAhead_ = false;
    SlotMachineController::OnSpin(nullptr);
}

void SlotMachineController_Bigtop::ShowIcons() {
    std::int32_t shown = 0;
    std::string names;
    const auto& ids = ScaterSpecialSymbolId_ToChange;
    for (std::size_t k = 0; k < ids.size(); ++k) {
        const std::int32_t id = ids[k];
        const auto symbol = Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(id) : nullptr;
        // Joins the names as a sentence: one name stands alone, two give "A and B", three give "A,
        // B and C". A symbol the definition does not have appears by its number.
        names += (k == 0 ? "" : k + 1 == ids.size() ? " and " : ", ") +
                 (symbol ? symbol->Name : "symbol " + std::to_string(id));
        // An id without an icon is still named in the message but does not count towards the row's
        // width.
        if (id < FirstIconSymbol || id > LastIconSymbol) continue;
        const auto entry = static_cast<std::size_t>(id - FirstIconSymbol);
        if (entry < FreeSpinChangeSymbolList.size()) Activate(FreeSpinChangeSymbolList[entry].get(), true);
        ++shown;
    }
    if (engine::RectTransform* row = FreeSpinChangeSymbolTipIconRect.get()) {
        // The more icons, the smaller the value: 3 icons read index 2, which is 140. No icon is
        // treated as one, giving 180, and the clamp keeps the index within the four widths.
        const float width = IconRowWidths[static_cast<std::size_t>(std::clamp(shown, 1, 4) - 1)];
        row->sizeDelta = {width, row->sizeDelta.y};
    }
    engine::ScreenListener::Get().Shown(ShownUpgrade, names + (ids.size() == 1 ? " turns" : " turn") + " wild at " +
                                                          Tickets(ScaterSpecialSymbol14TottalCount) + " collected");
}

// Checks the levels against the total and turns newly reached symbols wild for the coming spin.
// The strips' entries are pointed at the wild, and the symbols' own data is not altered, which is
// why rebuilding the strips can undo an upgrade.
void SlotMachineController_Bigtop::ScaterSpecial_SpinAheadIntial() {
    ScaterSpecialSymbol14Count = 0;
    ScaterSpecialSymbol14ChangeEffect = ScaterSpecialSymbol14CountAddEffect = false;
    if (ScaterSpecialSymbol14TottalCount < 1) return;
    ScaterSpecialSymbolId_ToChange =
        slotdef::Rules_Bigtop::Reached(UpgradeLevels(), ScaterSpecialSymbol14TottalCount, ScaterSpecialSymbolIdChanged);
    const auto& toChange = ScaterSpecialSymbolId_ToChange;
    const auto wild = Wild();
    if (!toChange.empty() && wild) {
        for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
            if (const auto strip = Grid().CurReelSymbolDataListDic_FreeSpin.find(r);
                strip != Grid().CurReelSymbolDataListDic_FreeSpin.end()) {
                for (auto& symbol : strip->second) {
                    if (symbol && Holds(toChange, symbol->Id)) symbol = wild;
                }
            }
            // The cells above the window turn now; those in it keep the last result.
            const auto at = Grid().CurSlotReelPosList.find(r);
            // The y at which the first row above the window begins. With the reel at 0, symbols
            // 100 high and 4 rows this is 400: a cell at 400 turns wild, while the top visible one
            // at 300 keeps its symbol.
            const float above = (at != Grid().CurSlotReelPosList.end() ? at->second.y : 0.0f) +
                                Grid().SymbolHeight() * Grid().RowCount(r);
            for (const auto& cell : Grid().CurReelSymbolListDic[r]) {
                if (!cell || !cell->CurSymbolData || !Holds(toChange, cell->CurSymbolData->Id)) continue;
                if (cell->transform()->localPosition().y >= above)
                    cell->Intial(wild, nullptr, SpinEventDataN, false, r, false, nullptr, -1);
            }
        }
    }
    // Remembers the ids for the run, each one once, so that the next check receives them as
    // already turned.
    for (const std::int32_t id : toChange) {
        if (!Holds(ScaterSpecialSymbolIdChanged, id)) ScaterSpecialSymbolIdChanged.push_back(id);
    }
}

// ---- decoding

void SlotMachineController_Bigtop::OwnGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                            SpinResultDecoding::Decoded& decoded) {
    // A ticket's win shows as the wild's.
    for (const auto& pay : reply.line_pay) {
        // The pays are held by pointer, so this changes the reply's own entries even though the
        // reply is const. It has to come before Decode, which builds the groups from them.
        if (pay && pay->type == CollectedSymbolId) pay->type = WildSymbolId;
    }
    // Goes with the change above: a win now paid as the wild may still have tickets in its cells,
    // so a ticket must match a wild's pay as well.
    const auto match = [](const SymbolData* cell, std::int32_t rewardSymbolId) {
        return SpinResultDecoding::MatchesPaidSymbol(cell, rewardSymbolId) ||
               (rewardSymbolId == WildSymbolId && cell != nullptr && cell->Id == CollectedSymbolId);
    };
    SpinResultDecoding::Decode(*CurSlotData, reply, RowCounts(), StripsInUse(), decoded, match,
                               SpinResultDecoding::Deal::ToRoom);
    // In free spins every ticket the strip window covers (with the row above it) turns wild on its strip.
    const auto wild = Machine().Wild();
    // Done after Decode, so the decoded result still has the tickets that SpecialGet counts when
    // the reel lands; only the strip is changed for what comes later.
    if (SpinEventDataN && SpinEventDataN->IsFreeSpin && wild) {
        for (std::int32_t r = 0; r < CurReelDataCount; ++r) {
            const auto found = CurReelSymbolDataListDic_FreeSpin.find(r);
            // Touches the free-spin strip only when it is the one the reel is using, since the
            // reply's start index belongs to the strip in use.
            if (found == CurReelSymbolDataListDic_FreeSpin.end() || StripInUse(r) != &found->second) continue;
            if (static_cast<std::size_t>(r) >= reply.strip_start_indexes.size()) continue;
            auto& strip = found->second;
            SymbolList window;
            const auto bottom =
                SpinResultDecoding::StripWindow(strip, RowCount(r), reply.strip_start_indexes[static_cast<std::size_t>(r)], window);
            if (!bottom || strip.empty()) continue;
            // Counts up to and including RowCount, one cell more than the window, and wraps at the
            // strip's end. For 4 rows, a strip of 30 and a bottom of 28, the places are 28, 29, 0,
            // 1 and 2.
            for (std::int32_t k = 0; k <= RowCount(r); ++k) {
                auto& symbol = strip[static_cast<std::size_t>((*bottom + k) % static_cast<std::int32_t>(strip.size()))];
                if (symbol && symbol->Id == CollectedSymbolId) symbol = wild;
            }
        }
    }
    // The wild's groups are shown first (each in turn at the very front), the others keep their order; the
    // presentation lists the groups in this order (the definition has no big-effect symbol to put before them).
    SpinResultDecoding::GroupKeyDic wildFirst;
    // Adding at the front reverses the wild's groups. With groups A (wild), B and C (wild), the
    // keys become C, A and the final order is C, A, B. A group is judged by its first line, and an
    // empty group is not a wild's.
    std::vector<std::string> wildKeys;
    for (const auto& [key, lines] : decoded.Groups) {
        const auto* first = lines.empty() ? nullptr : decoded.Records.Find(lines.front());
        if (first != nullptr && *first && (*first)->RewardSymbolId == WildSymbolId) wildKeys.insert(wildKeys.begin(), key);
    }
    for (const auto& key : wildKeys) wildFirst[key] = *decoded.Groups.Find(key);
    for (const auto& [key, lines] : decoded.Groups) {
        if (!wildFirst.ContainsKey(key)) wildFirst[key] = lines;
    }
    decoded.Groups = std::move(wildFirst);
    if (!reply.wild_multipliers.empty()) {
        // The entries are copied, so ResultLineEffectIntial can remove some without changing the
        // reply. With none in the reply, the optional stays empty.
        Machine().ResultLineGroupWildMultipliers.emplace();
        for (const auto& entry : reply.wild_multipliers) {
            if (entry) Machine().ResultLineGroupWildMultipliers->push_back(*entry);
        }
    }
}

// A reply without a re-spin count goes to the base as it is. Otherwise a copy is needed, because
// the reply is const and the base must be given a count of 0.
void SlotMachineController_Bigtop::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    if (reply.re_spin_num == 0) {
        SlotMachineController::ApplySpinFeatures(reply);
        return;
    }
    // The machine has no re-spins: a count of them is not read.
    ProtoMessage::SpinResp withoutReSpins = reply;
    withoutReSpins.re_spin_num = 0;
    SlotMachineController::ApplySpinFeatures(withoutReSpins);
}

// ---- landing and the collected total

engine::Routine SlotMachineController_Bigtop::OwnGrid::SpecialGet(std::int32_t reelIndex) {
    if (!IsReel(reelIndex) || !CurSlotData || !SpinEventDataN) co_return;
    const SpinEventData& spin = *SpinEventDataN;
    const std::int32_t last = CurReelDataCount - 1;
    // While the scatter break is on, scatters light up only on reels before the break: with a
    // break index of 3, on reels 0 to 2.
    const bool scatterCounts = !IsScaterBreak || reelIndex < ScaterBreakReelIndex;
    bool scatterEffect = false;
    CellList& result = CurReelSymbolResultListDic[reelIndex];
    for (std::size_t row = 0; row < result.size(); ++row) {
        SymbolController* cell = result[row].get();
        if (cell == nullptr || !cell->CurSymbolData) continue;
        const SymbolData& symbol = *cell->CurSymbolData;
        // The last reel plays no landing effect; with 5 reels, wilds and scatters light on reels 0
        // to 3. Ticket counting below is outside this check, so it covers the last reel too.
        if (reelIndex < last) {
            if (IsWildType(&symbol)) {
                CellLandingEffectStart(*cell, symbol);
            } else if (symbol.Type == SymbolData::kTypeScatter && scatterCounts) {
                CellLandingEffectStart(*cell, symbol);
                scatterEffect = true;
            }
        }
        if (spin.IsFreeSpin && symbol.Id == CollectedSymbolId && CurReelSymbolResultGiftSymbolListDic) {
            // Keeps the landed cell for the lighting and the turn to wild that follow. Both counts
            // go up even if the row has no place in the table.
            auto& slots = (*CurReelSymbolResultGiftSymbolListDic)[reelIndex];
            if (row < slots.size()) slots[row] = cell;
            ++Machine().ScaterSpecialSymbol14Count;
            ++Machine().ScaterSpecialSymbol14TottalCount;
            Machine().ScaterSpecialSymbol14CountAddEffect = true;
        }
    }
    // Played once per reel, however many scatters landed on it.
    if (scatterEffect) PlayScatterLandingSound();
    co_return;
}

void SlotMachineController_Bigtop::SpinStopUpdate() {
    // Worked out before the base call, which may change the spinning state. With 5 reels it needs
    // a completed index of at least 4, meaning the last reel has finished its stop effect.
    const bool ending = SpinEventDataN && SpinEventDataN->IsSpinning &&
                        Grid().CurReelStopEffectCompleteIndex >= Grid().CurReelDataCount - 1;
    if (ending) StartCoroutine(ScaterSpecialDataCountAddEffectProcess());
    SlotMachineController::SpinStopUpdate();
    // The small-win clip also plays for a spin that won free spins.
    if (ending && SpinEventDataN->IsBigWinSmall && SpinEventDataN->IsFreeSpinData && BigWinSmallAu)
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(BigWinSmallAu, 1.0f);
}

engine::Routine SlotMachineController_Bigtop::ScaterSpecialDataCountAddEffectProcess() {
    if (!ScaterSpecialSymbol14CountAddEffect) co_return;
    // Lowered first, so another call for the same spin does not play the sound or report the total
    // twice.
    ScaterSpecialSymbol14CountAddEffect = false;
    if (engine::Text* count = FreeSpinTipCollectedCountTex.get()) {
        count->text = std::to_string(ScaterSpecialSymbol14TottalCount);
        // The shake lasts 2 s, so one from an earlier spin may still be running and is stopped
        // before the new one starts.
        tween::TweenManager::Kill(count->transform());
        tween::ShakeRotation(count->transform(), CountShakeSeconds, {0.0f, 0.0f, 20.0f}, 10, 90.0f, true)
            ->SetUpdate(true);
    }
    if (ScaterSpecialSymbol14CountAddAu)
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(ScaterSpecialSymbol14CountAddAu, 1.0f);
    engine::ScreenListener::Get().Shown(ShownCollected, Tickets(ScaterSpecialSymbol14Count) + " collected, " +
                                                            std::to_string(ScaterSpecialSymbol14TottalCount) + " in all");
    co_return;
}

// ---- presentation

void SlotMachineController_Bigtop::ResultPresentationStep() {
    if (!SpinEventDataN) return;
    // Each call plays one step, and the order of the branches sets the priority: tickets, the wait
    // for their change, the free-spin award, then win groups. If LineEffectDelaySet were 2 s, the
    // ticket step would last 2.2 s while the change comes after 2 s; should the change be late,
    // steps of 0.2 s repeat until it is done.
    if (ScaterSpecialSymbol14Count > 0) {
        LineEffectDelay = TicketEffectDelays * LineEffectDelaySet;
        ResultLineGiftSymbolEffect();
        // Zeroed so the ticket step plays once per spin. Raising the change flag after the effect
        // has started works because the routine waits LineEffectDelaySet before lowering it.
        ScaterSpecialSymbol14Count = 0;
        ScaterSpecialSymbol14ChangeEffect = true;
        FreeSpinDelay += TicketEffectDelays * LineEffectDelaySet;
    } else if (ScaterSpecialSymbol14ChangeEffect) {
        LineEffectDelay = AfterTicketDelays * LineEffectDelaySet;
    } else if (IsLineEffectFreeSpin) {
        ResultLineFreeSpinEffect();
        IsLineEffectFreeSpin = false;
    } else {
        Grid().ResultLineGroupEffectStart();
    }
}

void SlotMachineController_Bigtop::OwnGrid::ResultLineEffectIntial() {
    // The factor is worked out and reported on the first call of a spin; later calls go straight
    // to the base.
    if (!Machine().IsResultLineGroupWildSet) {
        Machine().IsResultLineGroupWildSet = true;
        Machine().ResultLineGroupWildSum = 1.0f;
        Machine().ResultLineGroupWildSymbolControllers.clear();
        std::string shown;
        if (Machine().ResultLineGroupWildMultipliers) {
            auto& entries = *Machine().ResultLineGroupWildMultipliers;
            // Multipliers of 1 or less change nothing, so they are removed before the product and
            // the message are built.
            std::erase_if(entries, [](const ProtoMessage::WildMultiplier& e) { return e.multiplier <= 1; });
            for (const auto& entry : entries) {
                const auto at = GridCell::OfIndex(entry.index, kReels, kRows);
                if (!at) continue;
                const auto& symbols = CurReelSymbolResultDataListDic[at->Reel];
                const auto row = static_cast<std::size_t>(at->Row);
                // Reads the spin's result, not the drawn cell, and passes over a multiplier that
                // is not on a plain wild.
                if (row >= symbols.size() || !symbols[row] || symbols[row]->Type != SymbolData::kTypeWild) continue;
                const auto& cells = CurReelSymbolResultListDic[at->Reel];
                Machine().ResultLineGroupWildSymbolControllers.push_back(row < cells.size() ? cells[row] : nullptr);
                // A product, in spite of the field's name: x2 and x3 give 1 * 2 * 3 = 6, reported
                // as "x2 and x3 on wilds: every win x6".
                Machine().ResultLineGroupWildSum *= static_cast<float>(entry.multiplier);
                shown += (shown.empty() ? "x" : " and x") + std::to_string(entry.multiplier);
            }
        }
        // Nothing is reported when the spin has no winning line, though the factor is still
        // stored.
        if (Machine().ResultLineGroupWildSum > 1.0f && !CurLineRewardDataDic.Empty()) {
            engine::ScreenListener::Get().Shown(
                ShownMultipliers, shown + " on wilds: every win x" +
                                      std::to_string(static_cast<std::int64_t>(Machine().ResultLineGroupWildSum)));
        }
    }
    ReelGrid::ResultLineEffectIntial();
}

void SlotMachineController_Bigtop::ResultLineGroupWildEffectStart() {
    const std::size_t entries = ResultLineGroupWildMultipliers ? ResultLineGroupWildMultipliers->size() : 0;
    for (std::size_t k = 0; k < ResultLineGroupWildSymbolControllers.size() && k < entries; ++k) {
        SymbolController* cell = ResultLineGroupWildSymbolControllers[k].get();
        // A cell that is already lit is left alone, so its effect is not restarted.
        if (cell == nullptr || cell->IsLineRewardEffect) continue;
        cell->IsLineRewardEffect = true;
        cell->RewardLineEffectRefresh((*ResultLineGroupWildMultipliers)[k].multiplier, false, false, nullptr, false, 0,
                                      0);
    }
}

void SlotMachineController_Bigtop::OwnGrid::ResultLineGroupEffectStart() {
    // Comes first so that the multiplier wilds are already marked as lit when the base starts the
    // group's effect.
    Machine().ResultLineGroupWildEffectStart();
    ReelGrid::ResultLineGroupEffectStart();
}

// The counterpart of the match rule in DecodeSpinReply: a wild's group may contain cells that
// still show a ticket, and they must count as part of it.
bool SlotMachineController_Bigtop::OwnGrid::GroupCellCounts(const SymbolData* cell, std::int32_t groupSymbolId) const {
    return ReelGrid::GroupCellCounts(cell, groupSymbolId) ||
           (groupSymbolId == WildSymbolId && cell != nullptr && cell->Id == CollectedSymbolId);
}

// With a product of 2 and a factor of 6 the group is shown with 12. The factor rests at 1, so
// spins without multipliers pass through unchanged.
void SlotMachineController_Bigtop::OwnGrid::ShowGroupLine(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                                                          const std::vector<std::int32_t>& indexes,
                                                          std::int32_t symbolId, std::int64_t product) {
    // Every group carries the product of the spin's wild multipliers.
    ReelGrid::ShowGroupLine(lines, indexes, symbolId,
                            product * static_cast<std::int64_t>(Machine().ResultLineGroupWildSum));
}

void SlotMachineController_Bigtop::ResultLineFreeSpinEffect() {
    if (!SpinEventDataN) return;
    // A single free spin starts without the scatters lit or their pay shown.
    if (SpinEventDataN->FreeSpinCountAdd > 1) {
        SlotMachineController::ResultLineFreeSpinEffect();
    } else {
        // Goes directly to the trigger, which also covers a count of 0 or less.
        ResultLineFreeSpinTrigger();
    }
}

void SlotMachineController_Bigtop::ResultLineGiftSymbolEffect() {
    std::int32_t lit = 0;
    if (Grid().CurReelSymbolResultGiftSymbolListDic) {
        for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
            auto& slots = (*Grid().CurReelSymbolResultGiftSymbolListDic)[r];
            for (auto row = static_cast<std::int32_t>(slots.size()) - 1; row >= 0; --row) {
                SymbolController* cell = slots[static_cast<std::size_t>(row)].get();
                if (cell == nullptr || cell->IsLineRewardEffect) continue;
                cell->IsLineRewardEffect = true;
                cell->RewardLineEffectRefresh(1, false, false, nullptr, false, 0, 0);
                // Counted after the refresh, so the message includes only tickets that have an
                // effect to show.
                if (cell->SymbolEffect) ++lit;
            }
        }
    }
    if (lit > 0) engine::ScreenListener::Get().Shown(ShownCollected, Tickets(lit) + (lit == 1 ? " lights" : " light") + " up");
    // Started even when nothing lit up, because this routine lowers the change flag that the
    // presentation and the big win wait for.
    StartCoroutine(ResultLineGiftSymbolEffectAfter());
}

engine::Routine SlotMachineController_Bigtop::ResultLineGiftSymbolEffectAfter() {
    // Leaves the tickets lit for one line-effect delay before they turn.
    co_await engine::WaitForSecondsRealtime(LineEffectDelaySet);
    const auto wild = Wild();
    if (Grid().CurReelSymbolResultGiftSymbolListDic && wild) {
        for (auto& [reel, slots] : *Grid().CurReelSymbolResultGiftSymbolListDic) {
            auto& symbols = Grid().CurReelSymbolResultDataListDic[reel];
            for (std::size_t row = 0; row < slots.size(); ++row) {
                SymbolController* cell = slots[row].get();
                if (cell == nullptr) continue;
                // The result is changed together with the drawn cell, so the group steps that
                // follow find a wild in both.
                if (row < symbols.size()) symbols[row] = wild;
                cell->Intial(wild, nullptr, SpinEventDataN, false, reel, false, nullptr, -1);
                cell->RewardEffectClear(false, false, false);
            }
        }
    }
    // Outside the condition on purpose: without a wild or a gift table there is nothing to turn,
    // but a flag left up would keep the presentation in its waiting step.
    ScaterSpecialSymbol14ChangeEffect = false;
}

SlotMachineController_Bigtop::EventResult SlotMachineController_Bigtop::OnFreeSpinEndEndTip(EventArg data) {
    // Hides the panel and forgets the total and the turned symbols before the strips are rebuilt
    // and the base handles the event, so nothing of the finished run is left for the next one.
    ScaterSpecialIntial_Symbol14();
    if (Grid().CurReelSymbolResultGiftSymbolListDic) {
        for (auto& [reel, slots] : *Grid().CurReelSymbolResultGiftSymbolListDic)
            std::fill(slots.begin(), slots.end(), nullptr);
    }
    // Both strip sets as the room gave them: every upgrade and every collected ticket undone.
    StripStacks::Rebuild(*this);
    return SlotMachineController::OnFreeSpinEndEndTip(std::move(data));
}
