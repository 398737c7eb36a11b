/*
 * Runs a machine whose reels change strips with the letters of a free-spin award. Set-up builds
 * every strip set once and puts set 0, or the set of a resumed award, on the grid. A reply then
 * passes through OwnGrid::DecodeSpinReply and ApplySpinFeatures, which leave the award's letters
 * in JKQ. ResultLineFreeSpinEffect lights the cells and plays the intro, and
 * PandaFreeSpinEffectAction turns JKQ into the current strips before the free spins start. The end
 * of the free spins puts set 0 back.
 */
#include "machines/classic/SlotMachineController_Panda.h"

#include <algorithm>

#include "app/bus/Dispatcher.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/classic/ClassicFrame.h"
#include "machines/classic/PandaFreeSpinEffect.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

// The mark is set before the animation starts, and the callers test it first, so a cell that
// belongs to two wins is animated once.
void Light(SymbolController& cell) {
    cell.IsLineRewardEffect = true;
    cell.RewardLineEffectRefresh(1, false, false, nullptr, false, 0, 0);
}

}  // namespace

SlotMachineController_Panda::SlotMachineController_Panda() : SlotMachineController(std::make_unique<OwnGrid>(*this)) {
    ClassicFrame::Apply(*this);
    // The gift record names the scatter and no reel: its cells show the scatter pay wherever they land.
    Grid().GiftCellsOnEveryReel = true;
}

std::vector<std::int32_t> SlotMachineController_Panda::StripFor(std::int32_t set, std::vector<std::int32_t> ids) {
    // Each marked letter becomes what it is in the set.
    for (auto& id : ids) id = slotdef::Rules_Panda::InStripSet(id, set);
    return ids;
}

std::int32_t SlotMachineController_Panda::StripSetFor(const std::vector<std::int32_t>& panda_jkq) {
    return slotdef::Rules_Panda::StripSet(panda_jkq);
}

// An empty list selects set 0, which is how the ordinary strips come back. If the map lacks the
// set, CurStripSet still changes but the grid keeps the strips it had.
void SlotMachineController_Panda::GetFreeSpinReel(const std::vector<std::int32_t>& panda_jkq) {
    CurStripSet = StripSetFor(panda_jkq);
    const auto found = AllSymboData.find(CurStripSet);
    if (found != AllSymboData.end()) Grid().CurReelSymbolDataListDic = found->second;
}

void SlotMachineController_Panda::SlotMachineIntial() {
    // A bundle that links neither names the reels "Reels" and the intro template "PandaFreeSpinEffect".
    if (!Go_Reels) {
        if (engine::Transform* reels = transform()->Find("Reels")) Go_Reels = reels->gameObject();
    }
    if (!PandaFreeSpinEffect_N) {
        if (engine::Transform* intro = transform()->Find("PandaFreeSpinEffect"))
            PandaFreeSpinEffect_N = intro->GetComponent<PandaFreeSpinEffect>();
    }
    SlotMachineController::SlotMachineIntial();
    // Without slot data there are no strips to build, so the grid stays as the base set-up left
    // it.
    if (!Grid().CurSlotData) return;
    SymbolDataK = Grid().CurSlotData->SymbolDataGet_Id(17);
    SymbolDataQ = Grid().CurSlotData->SymbolDataGet_Id(18);
    SymbolDataJ = Grid().CurSlotData->SymbolDataGet_Id(19);
    // The grid keeps no wild, scatter or big-effect symbol from the base set-up; the three letters
    // looked up above do the scatter's work in ScatterWatchWeight.
    Grid().WildSymbolData = Grid().ScaterSymbolData = Grid().WildScaterSymbolData = Grid().BigEffectSymbolData =
        nullptr;
    AllSymboData.clear();
    // Each set gets its own strips for the defined reels, so a later change of set only assigns a
    // map entry and decodes nothing.
    for (std::int32_t set = 0; set < AllDataCount; ++set) {
        SymbolDic& strips = AllSymboData[set];
        if (!Grid().CurSlotData->Definition) continue;
        const auto& reels = Grid().CurSlotData->Definition->Reels;
        for (std::int32_t r = 0; r < Grid().CurReelDataCount && static_cast<std::size_t>(r) < reels.size(); ++r) {
            strips[r] = SpinResultDecoding::StoredStrip(*Grid().CurSlotData,
                                                        StripFor(set, reels[static_cast<std::size_t>(r)].Strip));
        }
    }
    Grid().CurReelSymbolDataListDic_FreeSpin.clear();
    GetFreeSpinReel({});
    const auto& room = Session().Room();
    // A player who returns with free spins left gets the award's letters from the room, so the
    // remaining spins use the same strips. Otherwise set 0, chosen above, stays.
    if (room && room->left_free_spin_number > 0) {
        JKQ = room->panda_jkq;
        GetFreeSpinReel(JKQ);
    }
}

std::shared_ptr<SymbolData> SlotMachineController_Panda::OwnGrid::DrawnSymbol(
    const std::shared_ptr<SymbolData>& symbol) const {
    // Outside free spins, and for ids below CoverIndex, the symbol is drawn as it is. If the slot
    // data lacks the plain letter, the marked one is drawn instead of nothing.
    if (!symbol || !SpinEventDataN || !SpinEventDataN->IsFreeSpin || symbol->Id < Machine().CoverIndex || !CurSlotData)
        return symbol;
    auto plain = CurSlotData->SymbolDataGet_Id(symbol->Id - Machine().CoverDeltaName);
    return plain ? plain : symbol;
}

void SlotMachineController_Panda::OwnGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                           SpinResultDecoding::Decoded& decoded) {
    // The reply is const, so a copy is edited: where the rewards are flagged as having no lines,
    // the line pays are emptied before decoding and none reaches the result.
    ProtoMessage::SpinResp shown = reply;
    if (CurSlotData->RewardsData && CurSlotData->RewardsData->IsNoLine) shown.line_pay.clear();
    const auto cover = Machine().CoverIndex;
    const auto delta = Machine().CoverDeltaName;
    // A marked cell is first compared by its plain id, so a pay for the plain letter takes in both
    // kinds of cell. A cell that fails this still gets the ordinary test.
    const auto match = [cover, delta](const SymbolData* cell, std::int32_t rewardSymbolId) {
        if (cell == nullptr) return false;
        if (cell->Id >= cover && cell->Id - delta == rewardSymbolId) return true;
        return SpinResultDecoding::MatchesPaidSymbol(cell, rewardSymbolId);
    };
    SpinResultDecoding::Decode(*CurSlotData, shown, RowCounts(), StripsInUse(), decoded, match,
                               SpinResultDecoding::Deal::ToRoom);
    // These must follow the decoding, which fills the same record. Free spins are taken from the
    // feature counts in ApplySpinFeatures, not from a scatter trigger found among the cells.
    decoded.IsScatterTrigger = false;
    decoded.BigEffectSymbols.clear();
    decoded.IsLineBig = false;
}

void SlotMachineController_Panda::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    SpinEventData& spin = *SpinEventDataN;
    ProtoMessage::SpinResp counted = reply;
    // Zeroed in a copy, so that the feature counts see neither re-spins nor a bonus while the
    // original reply stays whole for the reads below.
    counted.re_spin_num = 0;
    counted.bonus = 0;
    const auto due = SpinResultDecoding::ApplyFeatureCounts(counted, false, spin);
    if (reply.scatter_win > 0) {
        spin.IsGiftSymbolData = true;
        spin.GiftBonus = reply.scatter_win;
    }
    // The letters belong to one award, so each reply empties the list first. The strips do not
    // move with it, because only GetFreeSpinReel changes them.
    JKQ.clear();
    if (due.FreeSpin) {
        IsLineEffectFreeSpinNeed = IsLineEffectFreeSpin = true;
        JKQ = reply.panda_jkq;
    }
}

std::int32_t SlotMachineController_Panda::OwnGrid::ScatterWatchWeight(const SymbolData* landed) const {
    if (landed == nullptr) return 0;
    // The comparison is by id, the letters weigh the same, and a letter the slot data did not have
    // at set-up is skipped.
    for (const auto* marked : {Machine().SymbolDataK.get(), Machine().SymbolDataQ.get(), Machine().SymbolDataJ.get()}) {
        if (marked != nullptr && marked->Id == landed->Id) return 1;
    }
    return 0;
}

void SlotMachineController_Panda::ResultLineGiftSymbolEffect() {
    if (!SpinEventDataN) return;
    std::int32_t counted = 0;
    std::int32_t symbolId = 1;
    if (Grid().CurReelSymbolResultGiftSymbolListDic) {
        for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
            auto& cells = (*Grid().CurReelSymbolResultGiftSymbolListDic)[r];
            for (auto row = static_cast<std::int32_t>(cells.size()) - 1; row >= 0; --row) {
                SymbolController* cell = cells[static_cast<std::size_t>(row)].get();
                // A cell that is already lit is neither lit again nor counted. With three gift
                // cells, one of them lit earlier, the tip says 2. The icon is that of the last
                // cell lit here, or symbol 1 if there was none.
                if (cell == nullptr || cell->IsLineRewardEffect) continue;
                ++counted;
                if (cell->CurSymbolData) symbolId = cell->CurSymbolData->Id;
                Light(*cell);
            }
        }
    }
    if (Grid().CurSlotData && Grid().CurSlotData->SymbolDataGet_Id(symbolId)) {
        ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(
            nullptr, std::to_string(counted),
            ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(std::to_string(symbolId)),
            std::to_string(SpinEventDataN->GiftBonus), ReelGrid::SymbolIconScaleSet);
    }
    // Started even when no cell was lit and no tip shown, so the gift step still reaches its
    // completion flag.
    StartCoroutine(ResultLineGiftSymbolGetEffect());
}

engine::Routine SlotMachineController_Panda::ResultLineGiftSymbolGetEffect() {
    co_await engine::WaitForSecondsRealtime(GiftShowSeconds);
    // The spin record is tested again, since it may have been dropped during the wait.
    if (SpinEventDataN) SpinEventDataN->IsGiftSymbolEffectComplete = true;
}

void SlotMachineController_Panda::ResultLineFreeSpinEffect() {
    if (!SpinEventDataN) return;
    SpinEventData& spin = *SpinEventDataN;
    std::vector<engine::Vector3> positions;
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        auto& cells = Grid().CurReelSymbolResultScaterListDic[r];
        for (auto row = static_cast<std::int32_t>(cells.size()) - 1; row >= 0; --row) {
            SymbolController* cell = cells[static_cast<std::size_t>(row)].get();
            if (cell == nullptr) continue;
            positions.push_back(cell->transform()->localPosition());
            // The cell on show can differ from the result cell. The light goes to the shown one,
            // while the intro gets the position of the result cell.
            SymbolController* shown = Grid().ShownCell(r, row);
            if (shown == nullptr) shown = cell;
            if (!shown->IsLineRewardEffect) Light(*shown);
        }
    }
    // The part below runs once for an award, as IsFreeSpinEffect is raised before the intro
    // begins. A second call only lights cells that are still unlit.
    if (!spin.IsFreeSpinData || spin.IsFreeSpinEffect) return;
    if (Go_Reels) Go_Reels->SetActive(false);
    spin.IsFreeSpinEffect = true;
    engine::Transform* parent = BgFrame ? BgFrame->transform() : transform();
    PandaFreeSpinEffect* intro =
        PandaFreeSpinEffect_N ? engine::GameObject::Instantiate(PandaFreeSpinEffect_N.get(), parent) : nullptr;
    if (intro == nullptr) {
        // Without an intro template the free spins start at once.
        PandaFreeSpinEffectAction();
        return;
    }
    intro->gameObject()->SetActive(true);
    intro->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    intro->transform()->SetLocalScale(engine::Vector3::one());
    // The free spins wait for this callback. It holds a bare pointer to the controller, which
    // therefore has to outlive the intro.
    intro->DestroyAction = [this] { PandaFreeSpinEffectAction(); };
    intro->PandaPositions = std::move(positions);
}

// Both routes, with and without an intro, end here. The strips are switched before SpinFreeStart
// is dispatched, so its handlers find the award's set in place.
void SlotMachineController_Panda::PandaFreeSpinEffectAction() {
    if (Go_Reels) Go_Reels->SetActive(true);
    GetFreeSpinReel(JKQ);
    ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(ServiceSlot<ISlotMachineBundle>::Get().Sound("ScaterAu"), 1.0f);
    Dispatcher::Dispatch(SlotEvents::SpinFreeStart, SpinEventDataN);
}

bool SlotMachineController_Panda::OwnGrid::GroupCellCounts(const SymbolData* cell, std::int32_t groupSymbolId) const {
    // This only widens the base test: a marked cell also joins the group of its plain letter.
    if (cell != nullptr && cell->Id >= Machine().CoverIndex && Machine().CountedId(cell->Id) == groupSymbolId)
        return true;
    return ReelGrid::GroupCellCounts(cell, groupSymbolId);
}

void SlotMachineController_Panda::OnLineGroupsCircled() {
    SlotMachineController::OnLineGroupsCircled();
    if (SpinEventDataN) SpinEventDataN->IsGiftSymbolEffect = false;
}

SlotMachineController_Panda::EventResult SlotMachineController_Panda::OnFreeSpinEndEndTip(EventArg data) {
    // Set 0 returns before the base closes the free spins, so whatever the base starts next
    // already has the ordinary strips.
    GetFreeSpinReel({});
    return SlotMachineController::OnFreeSpinEndEndTip(std::move(data));
}

void SlotMachineController_Panda::SpinStopUpdate() {
    if (!ClassicFrame::StopUpdateEnds(*this)) return;
    const SpinEventData& spin = *SpinEventDataN;
    const bool free = spin.IsFreeSpinData || spin.IsFreeSpin;
    // With IsReSpin true and both free-spin flags false the coins are shown here; with IsFreeSpin
    // also true they are not.
    if (!free && (spin.IsReSpinData || spin.IsReSpin)) ClassicFrame::SpinCoinsShow(*this);
    if (spin.IsBigWinSmall && spin.IsFreeSpinData && BigWinSmallAu)
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(BigWinSmallAu, 1.0f);
}
