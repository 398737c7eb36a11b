/*
 * Plays a classic machine whose reel PyramidReel can stop with a pyramid covering the real symbol.
 * The server reply goes through the base decoding as an adjusted copy, while the result lists keep
 * the real symbols. When that reel stops, OwnGrid::SpinStop leaves the covered symbol's id and its
 * cell on the machine. SpinStopUpdate then hands the landed spin to the ProductPyramid coroutine,
 * which uncovers the symbol and sends SpinEnd. While isProductPyramiding is up, new spins and
 * free-spin updates are held off, so the reveal and the win presentation do not overlap.
 */
#include "machines/classic/SlotMachineController_Vereza.h"

#include <algorithm>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/classic/ClassicFrame.h"
#include "machines/kit/reels/ReplyDealing.h"
#include "machines/kit/reels/WinGroup.h"
#include "machines/kit/registry/WinText.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Routine.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/RewardsData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SpinResultDecoding.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/engine/WinTipText.h"
#include "ui/UiEvents.h"

// The grid is built while the machine is still under construction, so it may store the reference
// here but not call through it.
SlotMachineController_Vereza::SlotMachineController_Vereza() : SlotMachineController(std::make_unique<OwnGrid>(*this)) {
    ClassicFrame::Apply(*this);
}

void SlotMachineController_Vereza::HideFrameEffect() {
    if (FreeSpinFrameEffectContainer) FreeSpinFrameEffectContainer->SetActive(false);
}

// The frame is hidden after the base setup so that it ends up inactive whatever that setup did
// with it.
void SlotMachineController_Vereza::BgEffectIntial() {
    SlotMachineController::BgEffectIntial();
    HideFrameEffect();
}

// The type is ignored and the base version is not called, so the effects go off for any type asked
// for. A scene without the container or the child is accepted.
void SlotMachineController_Vereza::BgEffectSet(std::int32_t) {
    ClassicFrame::BackgroundEffectsOff(*this);
    if (!BgEffectContainer) return;
    if (engine::Transform* shui = BgEffectContainer->transform()->Find("shui")) shui->gameObject()->SetActive(false);
}

void SlotMachineController_Vereza::SlotMachineIntial() {
    // A re-spin left in the room reply is not resumed.
    const auto room = Session().Room();
    // The count is zeroed only while the base start reads the room and is then put back. With 2
    // re-spins left the base sees 0, and later readers of the same room reply find 2 again.
    const std::int32_t reSpins = room ? room->respin_left_count : 0;
    if (room) room->respin_left_count = 0;
    SlotMachineController::SlotMachineIntial();
    if (room) room->respin_left_count = reSpins;
    // These go to null after the base start, which would otherwise have the last word on them. The
    // machine finds its two wild-scatters by id instead, and SpinStop lends them to the grid for
    // the length of one base stop. Without slot data both stay null.
    Grid().WildSymbolData = Grid().ScaterSymbolData = Grid().WildScaterSymbolData = Grid().BigEffectSymbolData =
        nullptr;
    WildSymbolData1 = Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(WildScatterId1) : nullptr;
    WildSymbolData2 = Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(WildScatterId2) : nullptr;
}

// The spin data is dereferenced here, so it must be set by the time the base start returns. The
// reveal flag is lowered too, so a new spin never begins locked.
void SlotMachineController_Vereza::SpinStartIntial() {
    SlotMachineController::SpinStartIntial();
    FreeSpining.OnSpinStartInit(*SpinEventDataN);
    isProductPyramiding = false;
}

// A spin request that arrives during the reveal is dropped, not queued.
SlotMachineController_Vereza::EventResult SlotMachineController_Vereza::OnSpin(EventArg data) {
    if (isProductPyramiding) return nullptr;
    return SlotMachineController::OnSpin(std::move(data));
}

// Free-spin progress waits for the reveal. The calls made meanwhile do nothing, and the first one
// after the flag falls goes on as usual.
void SlotMachineController_Vereza::FreeSpinUpdate() {
    if (!isProductPyramiding) SlotMachineController::FreeSpinUpdate();
}

SlotMachineController_Vereza::EventResult SlotMachineController_Vereza::OnSvr_SpinResult(EventArg data) {
    const auto stored = SpinReplyOf(data);
    // A reply without symbols, or one that comes before the slot or spin data, has nothing to
    // adjust and goes to the base handler unchanged.
    if (!stored || !stored->SpinResp_N || stored->SpinResp_N->element.empty() || !Grid().CurSlotData || !SpinEventDataN)
        return SlotMachineController::OnSvr_SpinResult(std::move(data));
    // The base decoding on a copy of the reply that deals as this machine does, pays no line on a machine without
    // lines and awards no re-spins; the stored reply stays as the server sent it.
    const auto original = stored->SpinResp_N;
    // The copy has its own line_pay list, so clearing it below leaves the list of the original
    // intact.
    auto adjusted = std::make_shared<ProtoMessage::SpinResp>(*original);
    const auto rows = Grid().RowCounts();
    adjusted->element = ReplyDealing::ForBaseDealing(ReplyDealing::Cyclic(original->element, rows), rows, 0);
    adjusted->re_spin_num = 0;
    if (!WinGroup::ShowsLines(Grid())) adjusted->line_pay.clear();
    // The base handler takes the reply from the stored object, so the copy must be in place before
    // the call and the original put back right after it.
    stored->SpinResp_N = adjusted;
    SlotMachineController::OnSvr_SpinResult(std::move(data));
    stored->SpinResp_N = original;

    // Scatters always counted from the first reel on; only an award flags the free-spin presentation.
    std::vector<SymbolList> result;
    // The lists are gathered in reel order, because the scatter count depends on where the run
    // starts.
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r)
        result.push_back(Grid().CurReelSymbolResultDataListDic[r]);
    auto scatters = SpinResultDecoding::CountScatters(result, true);
    // These replace the base's scatter count. ResultLineFreeSpinEffect later uses the count to
    // look up the scatter pay.
    Grid().RewardScaterDataCount = scatters.Count;
    Grid().RewardScaterDataList = std::move(scatters.Symbols);
    // Set after the base handler so that they override its flags. Scatters that come with a
    // free_spin_num of 0 leave both free-spin flags down.
    IsLineEffectFreeSpinNeed = IsLineEffectFreeSpin = original->free_spin_num > 0;
    IsLineEffectReSpinNeed = IsLineEffectReSpin = false;
    return nullptr;
}

void SlotMachineController_Vereza::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    if (!IsReel(reelIndex) || !SpinEventDataN) return;
    // The second reel shows its strip window, and its pyramid hides the result symbol of its row.
    SymbolList& result = CurReelSymbolResultDataListDic[reelIndex];
    // Holds the real symbols of the pyramid reel while the strip window stands in their place; it
    // stays empty for other reels.
    SymbolList kept;
    if (reelIndex == PyramidReel) {
        const SymbolList& window = CurReelSymbolResultDataExtraDic[reelIndex];
        kept = result;
        // Rows that the window does not cover, or where it holds no symbol, keep their real
        // symbol.
        for (std::size_t row = 0; row < result.size(); ++row) {
            if (row < window.size() && window[row]) result[row] = window[row];
        }
    }
    // The base stop with 11 and 12 standing for the scatters it collects and runs on.
    const auto scatter = ScaterSymbolData, wildScatter = WildScaterSymbolData;
    ScaterSymbolData = Machine().WildSymbolData1;
    WildScaterSymbolData = Machine().WildSymbolData2;
    ReelGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
    ScaterSymbolData = scatter;
    WildScaterSymbolData = wildScatter;
    if (reelIndex != PyramidReel) return;
    const CellList& cells = CurReelSymbolResultListDic[reelIndex];
    for (std::size_t row = 0; row < result.size() && row < kept.size(); ++row) {
        // This has to run while the window is still in result and the real symbols are in kept. If
        // row 1 shows the pyramid over symbol 7, replacePyramidId becomes 7 and controllerPyramid
        // the cell of row 1. With several pyramids the lowest index is overwritten and the last
        // row wins.
        if (result[row] && result[row]->Id == PyramidId && kept[row]) {
            Machine().replacePyramidId = kept[row]->Id;
            Machine().controllerPyramid = row < cells.size() ? cells[row] : nullptr;
        }
    }
    // The real symbols return to the result list, so later win code reads what the server dealt
    // and not the window.
    result = std::move(kept);
}

void SlotMachineController_Vereza::SpinStopUpdate() {
    // The last reel's index is the count minus one: with 3 reels this waits for index 2.
    // IsSpinning is lowered before the coroutine starts, otherwise the next update would start a
    // second reveal. The base update is skipped on this call because ProductPyramid ends the spin
    // itself.
    if (SpinEventDataN && SpinEventDataN->IsSpinning &&
        Grid().CurReelStopEffectCompleteIndex >= Grid().CurReelDataCount - 1) {
        SpinEventDataN->IsSpinning = false;
        StartCoroutine(ProductPyramid());
        return;
    }
    SlotMachineController::SpinStopUpdate();
}

// Runs for each landed spin, with or without a pyramid. When replacePyramidId is -1 there is no
// wait, and the spin ends straight away.
engine::Routine SlotMachineController_Vereza::ProductPyramid() {
    isProductPyramiding = true;
    if (replacePyramidId != -1) {
        co_await engine::WaitForSecondsRealtime(RevealEffectAt);
        engine::GameObject* effect = nullptr;
        // Without a cell or a prefab there is no effect object, but the sound and the waits still
        // run, so the spin ends at the same moment.
        if (controllerPyramid && Go_Pyramid) {
            engine::Transform* holder = controllerPyramid->transform()->Find("Container");
            effect = engine::GameObject::Instantiate(Go_Pyramid.get(),
                                                     holder != nullptr ? holder : controllerPyramid->transform());
            if (effect != nullptr) {
                // Resetting the local position and scale centres the effect on its parent at that
                // parent's size.
                effect->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
                effect->transform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
            }
        }
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(Au_Pyramid, 1.0f);
        // Counted from the start of the coroutine, the effect comes at 0.5 s, the real symbol at
        // 1.0 s and the end at 2.0 s.
        co_await engine::WaitForSecondsRealtime(RevealSymbolAfter);
        if (controllerPyramid && Grid().CurSlotData) {
            controllerPyramid->Intial(Grid().CurSlotData->SymbolDataGet_Id(replacePyramidId), nullptr, SpinEventDataN,
                                      false, PyramidReel, false, nullptr, -1);
        }
        co_await engine::WaitForSecondsRealtime(RevealEndAfter);
        if (effect != nullptr) engine::Object::Destroy(effect);
        // Back to the empty mark, or the next spin without a pyramid would reveal this symbol
        // again.
        replacePyramidId = -1;
    }
    // Raised before SpinEnd goes out, so that its handlers already find the reels complete.
    Grid().IsReelStopEffectComplete = true;
    Dispatcher::Dispatch(UiEvents::SpinEnd, SpinEventDataN);
    const SpinEventData& spin = *SpinEventDataN;
    if (!spin.IsFreeSpinData && !spin.IsFreeSpin) ClassicFrame::SpinCoinsShow(*this);
    if (spin.IsBigWinSmall && BigWinSmallAu) ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(BigWinSmallAu, 1.0f);
    // Lowered last: a spin requested while SpinEnd is being dispatched is still turned away by
    // OnSpin.
    isProductPyramiding = false;
}

// Starts the landing effects of a stopped reel and plays at most one scatter sound for it, however
// many cells qualify.
engine::Routine SlotMachineController_Vereza::OwnGrid::SpecialGet(std::int32_t reelIndex) {
    if (!IsReel(reelIndex) || !CurSlotData || !SpinEventDataN) co_return;
    const bool sticky = CurSlotData->RewardsData && CurSlotData->RewardsData->Sticky;
    if (sticky && SpinEventDataN->IsFreeSpinning) co_return;
    // The last reel gets no landing effects.
    if (reelIndex >= CurReelDataCount - 1) co_return;
    bool sound = false;
    for (const auto& ref : CurReelSymbolResultListDic[reelIndex]) {
        SymbolController* cell = ref.get();
        if (cell == nullptr || !cell->CurSymbolData) continue;
        const SymbolData& symbol = *cell->CurSymbolData;
        // Wilds and wild-scatters animate even after the scatter chance is broken, but from then
        // on a wild-scatter adds no sound.
        if (symbol.Type == SymbolData::kTypeWild || symbol.Type == SymbolData::kTypeWildScatter) {
            CellLandingEffectStart(*cell, symbol);
            if (symbol.Type == SymbolData::kTypeWildScatter && !IsScaterBreak) sound = true;
        } else if (symbol.Type == SymbolData::kTypeScatter && (!IsScaterBreak || reelIndex < ScaterBreakReelIndex)) {
            CellLandingEffectStart(*cell, symbol);
            sound = true;
        }
    }
    if (sound && ScaterCount >= 1) PlayScatterLandingSound();
}

void SlotMachineController_Vereza::ShowAny(std::int32_t count, const std::string& text) const {
    ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine("ANY " + std::to_string(count),
                                                           WinGroup::Sprite(WildScatterId1),
                                                           WinGroup::Sprite(WildScatterId2), nullptr, text);
}

// The highlight and the trigger run in any case; the tip needs a pay entry for the scatter count
// found in OnSvr_SpinResult.
void SlotMachineController_Vereza::ResultLineFreeSpinEffect() {
    if (!SpinEventDataN) return;
    Grid().ResultLineScaterHighlight();
    const auto payer = Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(ScatterPaySymbolId) : nullptr;
    if (payer) {
        if (const auto pay = SlotData::SymbolRewardDataGet_Count(payer, Grid().RewardScaterDataCount)) {
            // The cast comes first so that the product is formed in 64 bits. A BonusAmount of 2 at
            // a Bet of 500 gives 1000; the free-spin factor is not in it and goes to the text
            // separately.
            const std::int64_t amount = static_cast<std::int64_t>(pay->BonusAmount) * SpinEventDataN->Bet;
            const auto factors =
                FreeSpining.IsShownSpinFree ? std::vector<std::int64_t>{FreeSpinTextFactor} : std::vector<std::int64_t>{};
            ShowAny(pay->Count, WinText::Compose(amount, factors, std::nullopt));
        }
    }
    ResultLineFreeSpinTrigger();
}

// Presents the current win group and moves on to the next. On a machine without lines no cells are
// walked here, so wild stays false and the product starts from 1.
void SlotMachineController_Vereza::OwnGrid::ResultLineGroupEffectStart() {
    auto group = WinGroup::Current(*this);
    if (!group) return;
    const SpinEventData& spin = *SpinEventDataN;
    bool wild = false;
    std::int64_t product = 1;
    if (WinGroup::ShowsLines(*this)) {
        std::vector<std::int32_t> multiplierReels;
        group->Walk(*this, [&](const WinGroup::Cell& cell) {
            wild = wild || cell.Wild;
            const std::int32_t arg = cell.WildMultiplier.value_or(1);
            // A reel multiplies once, even if several lines of the group cross it. Wilds of 2 on
            // reel 0 and 3 on reel 2 give 6, and meeting reel 0 again changes nothing.
            if (cell.WildMultiplier &&
                std::find(multiplierReels.begin(), multiplierReels.end(), cell.Reel) == multiplierReels.end()) {
                multiplierReels.push_back(cell.Reel);
                product *= arg;
            }
            // Cells shared by several lines start their effect once. The check stands after the
            // multiplier step, so a cell that is already lit still adds its factor.
            if (cell.Result == nullptr || cell.Result->IsLineRewardEffect) return;
            cell.Result->IsLineRewardEffect = true;
            cell.Result->RewardLineEffectRefresh(arg, false, false, nullptr, false, 0, 0);
        });
    }
    if (Machine().FreeSpining.IsShownSpinFree) product *= FreeSpinTextFactor;
    WinGroup::PlaySound(*this, group->SymbolId, wild, WinGroup::SoundRule::WildWhenHeld);
    if (!group->Lines.empty()) {
        // The first line stands for the whole group: its amount and the number of lines make up
        // the text.
        const LineRewardData& first = *group->Lines.front();
        const auto& rewards = CurSlotData ? CurSlotData->RewardsData : nullptr;
        const std::string text =
            WinTipText::Group(static_cast<std::int64_t>(first.RewardBonusAmount) * spin.BetMultiplier, product,
                              static_cast<std::int64_t>(group->Lines.size()), WinGroup::ShowsLines(*this),
                              rewards && rewards->AllLine, group->Indexes);
        if (group->SymbolId == AnyPaySymbolId) {
            Machine().ShowAny(first.RewardSymbolCount, text);
        } else {
            group->ShowTip(*this, text);
        }
    }
    // A group without lines shows no tip but still advances, so the cycle does not stall on it.
    WinGroup::Advance(Machine());
}

SlotMachineController_Vereza::EventResult SlotMachineController_Vereza::OnFreeSpinStartEndTip(EventArg data) {
    SlotMachineController::OnFreeSpinStartEndTip(std::move(data));
    FreeSpining.OnFreeSpinStartEndTip();
    return nullptr;
}

// The frame goes off after the base has handled the end of the series, so nothing the base does
// there leaves it showing.
SlotMachineController_Vereza::EventResult SlotMachineController_Vereza::OnFreeSpinEndEndTip(EventArg data) {
    SlotMachineController::OnFreeSpinEndEndTip(std::move(data));
    HideFrameEffect();
    return nullptr;
}
