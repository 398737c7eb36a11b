/*
 * Plays a machine with two scatter ids, one of which leaves sticky copies on the reels when new
 * free spins begin. OwnGrid::SpinStop adds the scatters the base does not count, then sets the
 * pause before the next reel and may start the anticipation. The scatter cells it collects are
 * read later by ResultLineFreeSpinEffect, which lights them and starts the free spins, and by
 * OnFreeSpinStartEndTip, which makes the copies. A resumed series gets its copies from the room
 * during set-up instead.
 */
#include "machines/classic/SlotMachineController_Rezovoza.h"

#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/classic/ClassicFrame.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/Transform.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/ScatersData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

SlotMachineController_Rezovoza::SlotMachineController_Rezovoza()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)) {
    ClassicFrame::Apply(*this);
}

bool SlotMachineController_Rezovoza::IsScatter(const SymbolData* symbol) const {
    if (symbol == nullptr) return false;
    // The wild-scatter counts too, but only on a grid that has one.
    return symbol->Id == ScatterId || symbol->Id == StickyScatterId ||
           (Grid().WildScaterSymbolData && symbol->Id == Grid().WildScaterSymbolData->Id);
}

StickyWilds::Look SlotMachineController_Rezovoza::StickyLook() const {
    StickyWilds::Look look;
    // The sprite is named after the wild's id, so a wild with id 1 gives "1_s"; without a wild the
    // name stays empty.
    look.SpriteName = Grid().WildSymbolData ? std::to_string(Grid().WildSymbolData->Id) + "_s" : std::string();
    look.StickyAnimation = "animation2";
    look.FrontEffect = EffectScater_StickyGo.get();
    return look;
}

void SlotMachineController_Rezovoza::SlotMachineIntial() {
    // Linked ahead of the base set-up, so the container template is already known while that runs.
    StickyWilds::LinkContainerTemplate(*this);
    if (Grid().CurSlotData) {
        ScaterSymbolData_1 = Grid().CurSlotData->SymbolDataGet_Id(ScatterId);
        ScaterSymbolData_2 = Grid().CurSlotData->SymbolDataGet_Id(StickyScatterId);
    }
    SlotMachineController::SlotMachineIntial();
    // The result cells exist before the first spin, so that a resumed series finds the cells it covers.
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        auto& result = Grid().CurReelSymbolResultListDic[r];
        const auto& cells = Grid().CurReelSymbolListDic[r];
        // A negative row count is raised to 0 before the cast, which would otherwise turn it into
        // a huge unsigned number.
        const auto rows = static_cast<std::size_t>(std::max(0, Grid().RowCount(r)));
        for (std::size_t i = 0; i < rows && i < cells.size(); ++i) result.push_back(cells[i]);
    }
    const auto& room = Session().Room();
    // Copies are restored only for a continued series whose room still lists sticky cells. This
    // has to come after the result cells are filled in above.
    if (SpinEventDataN && SpinEventDataN->IsFreeSpinContinue && room && !room->sticky_list.empty()) {
        StickyWilds::Restore(*this, room->sticky_list, GridReels, GridRows, StickyLook());
    }
    StickyWilds::LayerGraphicsOff(*this);
}

void SlotMachineController_Rezovoza::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    // Read before the base call, so the tests below judge the scatter run as it stood when this
    // reel stopped, whatever the base changes.
    const bool brokenBefore = IsScaterBreak;
    ReelGrid::SpinStop(reelIndex, true, intialAlpha);
    if (!IsReel(reelIndex) || !SpinEventDataN) return;
    // The base collects the type-2 scatter it knows; the other scatter id counts the same.
    bool holds = false;
    auto& result = CurReelSymbolResultListDic[reelIndex];
    auto& collected = CurReelSymbolResultScaterListDic[reelIndex];
    for (std::size_t row = 0; row < result.size(); ++row) {
        SymbolController* cell = result[row].get();
        if (cell == nullptr || !Machine().IsScatter(cell->CurSymbolData.get())) continue;
        holds = true;
        const bool counted = (ScaterSymbolData && cell->CurSymbolData->Id == ScaterSymbolData->Id) ||
                             (WildScaterSymbolData && cell->CurSymbolData->Id == WildScaterSymbolData->Id);
        // Scatters with the grid's own scatter or wild-scatter id are left to the base, so none is
        // counted twice. After a broken run the other id is no longer collected either.
        if (!counted && !brokenBefore) {
            if (row < collected.size()) collected[row] = cell;
            ++ScaterCount;
        }
    }
    // The counting above is done for either value of IsToDone, because the win steps need the
    // collected cells; only the sound, the pauses and the anticipation are skipped.
    if (IsToDone) return;
    PlayReelStopSound();
    if (!CurSlotData || !CurSlotData->ScatersData) return;
    const auto& scatters = *CurSlotData->ScatersData;
    const SpinEventData& spin = *SpinEventDataN;
    const std::int32_t need = spin.IsFreeSpin ? scatters.FreeSpinMinCount : scatters.MinCount;
    bool brokeNow = false;
    if (!brokenBefore && scatters.IsLeftToRight) {
        // From left to right, a scatter must land on the reel right after the last one that held
        // it. With ScaterReelIndex at 0, a scatter on reel 1 extends the run, while a reel 1
        // without one breaks it there.
        if (holds && reelIndex == ScaterReelIndex + 1) {
            ScaterReelIndex = reelIndex;
        } else {
            IsScaterBreak = true;
            ScaterBreakReelIndex = reelIndex;
            brokeNow = true;
        }
    }
    // Allows one more scatter for each reel still to stop. On five reels with a need of 3, one
    // scatter after reel 3 gives 1 + 1 = 2, so the count can no longer be reached.
    if (!brokenBefore && ScaterCount + (CurReelDataCount - 1 - reelIndex) < need) IsScaterNotEnough = true;
    if (brokenBefore || brokeNow || IsScaterNotEnough) {
        ReelStopDelay = NoChancePause;
        return;
    }
    ReelStopDelay = StopPause;
    // One scatter short is enough to slow the next reel: with a need of 3, that is from the second
    // scatter on. The last reel is left out, as no reel follows it.
    if (reelIndex < CurReelDataCount - 1 && ScaterCount >= need - 1) {
        IsScaterReelEffect = true;
        IsScaterReelEffectEver = true;
        ReelStopDelay = ReelStopFastDelaySet;
    }
    if (IsScaterReelEffect) {
        IsScaterReelEffect = false;
        // In free spins that have already won NoAnticipationWin or more, the anticipation effect
        // gives way to a plain pause. The flag is lowered first, so each reel has to raise it
        // anew.
        if (!spin.IsFreeSpin || spin.FreeSpinAmountSum < NoAnticipationWin) {
            StartCoroutine(SpinFastEffect(reelIndex));
        } else {
            ReelStopDelay = NoAnticipationPause;
        }
    }
}

engine::Routine SlotMachineController_Rezovoza::OwnGrid::SpecialGet(std::int32_t reelIndex) {
    if (!IsReel(reelIndex)) co_return;
    // The last reel plays no landing effect, nor does the reel that broke the run or one after it.
    // With a break at reel 2, only reels 0 and 1 can play it.
    const bool landing = reelIndex < CurReelDataCount - 1 && (!IsScaterBreak || reelIndex < ScaterBreakReelIndex);
    bool started = false;
    for (const auto& cell : CurReelSymbolResultListDic[reelIndex]) {
        if (!landing || !cell || !cell->CurSymbolData || cell->CurSymbolData->Type != SymbolData::kTypeScatter)
            continue;
        CellLandingEffectStart(*cell, *cell->CurSymbolData);
        started = true;
    }
    // One sound for the reel, however many scatters landed on it.
    if (started) PlayScatterLandingSound();
    co_return;
}

void SlotMachineController_Rezovoza::ResultLineFreeSpinEffect() {
    if (!SpinEventDataN) return;
    SpinEventData& spin = *SpinEventDataN;
    ScaterAu_SpecialNeed = false;
    const bool sticky =
        Grid().CurSlotData && Grid().CurSlotData->RewardsData && Grid().CurSlotData->RewardsData->Sticky;
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        auto& scatters = Grid().CurReelSymbolResultScaterListDic[r];
        for (auto row = static_cast<std::int32_t>(scatters.size()) - 1; row >= 0; --row) {
            SymbolController* scatter = scatters[static_cast<std::size_t>(row)].get();
            if (scatter == nullptr) continue;
            SymbolController* copy = sticky ? Grid().HeldCopy(r, row) : nullptr;
            // A held copy covers its scatter, so the copy is animated in its place. Its special
            // effect is reset first, and a copy with a front effect also selects the special clip
            // below.
            if (copy != nullptr) {
                if (copy->IsLineRewardEffect) continue;
                copy->SpecialGetEffectReset();
                copy->IsLineRewardEffect = true;
                copy->RewardLineEffectRefresh(1, true, false, nullptr, false, 0, 0);
                if (copy->SymbolStickyEffect_Front) ScaterAu_SpecialNeed = true;
            } else if (!scatter->IsLineRewardEffect) {
                scatter->IsLineRewardEffect = true;
                scatter->RewardLineEffectRefresh(1, false, false, nullptr, false, 0, 0);
            }
        }
    }
    if (Grid().ScaterSymbolData) {
        if (const auto pay =
                SlotData::SymbolRewardDataGet_Count(Grid().ScaterSymbolData, Grid().RewardScaterDataCount)) {
            ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(
                nullptr, std::to_string(pay->Count),
                ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(std::to_string(Grid().ScaterSymbolData->Id)),
                std::to_string(static_cast<std::int64_t>(pay->BonusAmount) * Bet), ReelGrid::SymbolIconScaleSet);
        }
    }
    // Raising IsFreeSpinEffect here lets the clip and the free-spin routine start once for an
    // award, even if this step is run again.
    if (spin.IsFreeSpinData && !spin.IsFreeSpinEffect) {
        std::shared_ptr<audio::AudioClip> clip = ScaterAu_Special;
        if (!ScaterAu_SpecialNeed) {
            const std::shared_ptr<audio::AudioClip> ordinary[] = {ScaterAu_1, ScaterAu_2, ScaterAu_3};
            clip = ordinary[engine::Random::Range(0, 3)];
        }
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(clip, 1.0f);
        spin.IsFreeSpinEffect = true;
        StartCoroutine(ResultLineFreeSpin());
    }
}

SlotMachineController_Rezovoza::EventResult SlotMachineController_Rezovoza::OnFreeSpinStartEndTip(EventArg data) {
    SlotMachineController::OnFreeSpinStartEndTip(std::move(data));
    // Copies are made only for a new series; the cells collected by the winning spin are still
    // needed at this point.
    if (!SpinEventDataN || !SpinEventDataN->IsFreeSpinNew) return nullptr;
    std::int32_t made = 0;
    const auto look = StickyLook();
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        auto& scatters = Grid().CurReelSymbolResultScaterListDic[r];
        for (auto row = static_cast<std::int32_t>(scatters.size()) - 1; row >= 0; --row) {
            SymbolController* scatter = scatters[static_cast<std::size_t>(row)].get();
            // Of the collected scatters only those with StickyScatterId leave a copy; the others
            // are passed over.
            if (scatter == nullptr || !scatter->CurSymbolData || scatter->CurSymbolData->Id != StickyScatterId)
                continue;
            if (StickyWilds::MakeLooked(*this, r, row, scatter->transform()->position(), look)) ++made;
        }
    }
    // The first free spin is delayed only if a copy was really made; otherwise FreeSpinDelay keeps
    // its value.
    if (made > 0) FreeSpinDelay = StickyStartDelay;
    return nullptr;
}
