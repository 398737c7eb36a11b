/*
 * Shows a badge for a wild multiplier in free spins and turns the picked free-spin type into the
 * spin's counts. SpinStartIntial clears the badge state, OnSvr_SpinResult then takes the number of
 * added free spins, and OwnGrid::ResultLineGroupEffectStart may call BadgeShow while the wins are
 * presented. FreeSpinWildMultipliersAll is both the multiplier shown and the mark that the badge
 * is up, with 1 for none. OnFreeSpinStartStartTip prepares the dialog for the pick, and
 * OnFreeSpinStartEndTip applies it.
 */
#include "machines/classic/SlotMachineController_5dedivev.h"

#include <optional>
#include <string>

#include "app/payloads/SpinEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/services/ServiceSlot.h"
#include "machines/classic/ClassicFrame.h"
#include "machines/classic/TipFreeSpinStartStart_5Dedivev.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/reels/WinGroup.h"
#include "machines/kit/registry/WinText.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/RewardsData.h"
#include "slots/engine/data/ScatersData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/scene/GamePlayControllers.h"

SlotMachineController_5dedivev::SlotMachineController_5dedivev()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)) {
    ClassicFrame::Apply(*this);
}

void SlotMachineController_5dedivev::BgEffectSet(std::int32_t) { ClassicFrame::BackgroundEffectsOff(*this); }

float SlotMachineController_5dedivev::BadgeX() {
    // With a reference width of 1920 and a scale ratio of 1 this gives 960 - 80 = 880; with a
    // ratio of 0.5 it gives 1760, as the container's scale halves it again on screen.
    return (ConfigSceneModel::ReferenceResolutionX() * 0.5f - BadgeInset) / GamePlayControllers::MiddleScaleRatio;
}

void SlotMachineController_5dedivev::SlotMachineIntial() {
    ChildParts::AdoptStartDialog<TipFreeSpinStartStart_5Dedivev>(*this);
    SlotMachineController::SlotMachineIntial();
    // The badge stays hidden until BadgeShow switches it on.
    if (FreeSpinWildMultipliersAllGo) FreeSpinWildMultipliersAllGo->SetActive(false);
}

void SlotMachineController_5dedivev::SpinStartIntial() {
    SlotMachineController::SpinStartIntial();
    if (FreeSpinWildMultipliersAllGo) {
        // Still the last spin's multiplier: above 1 the badge is up and slides out, otherwise an
        // object left active is just switched off.
        if (FreeSpinWildMultipliersAll > 1 && FreeSpinWildMultipliersAllRect) {
            engine::Transform* badge = FreeSpinWildMultipliersAllRect->transform();
            // An entry tween may still be running when the next spin starts quickly, and two
            // tweens would then both write the badge's x.
            tween::TweenManager::Kill(badge);
            // The callback holds its own reference and not `this`, so it needs nothing of the
            // controller when the slide ends.
            engine::Ref<engine::GameObject> go = FreeSpinWildMultipliersAllGo;
            tween::LocalMoveXTo(badge, BadgeX() + BadgeShift / GamePlayControllers::MiddleScaleRatio, BadgeSeconds)
                ->SetEase(tween::Ease::InBack)
                .SetUpdate(true)
                .OnComplete([go] {
                    if (go) go->SetActive(false);
                });
        } else if (FreeSpinWildMultipliersAllGo->activeSelf()) {
            FreeSpinWildMultipliersAllGo->SetActive(false);
        }
    }
    // Reset only after the test above has read the old value; done earlier, the badge would vanish
    // without its slide. The 1 also lets the new spin show a badge again.
    FreeSpinWildMultipliersAll = 1;
    FreeSpinWildCoundAdd = 0;
}

SlotMachineController_5dedivev::EventResult SlotMachineController_5dedivev::OnSvr_SpinResult(EventArg data) {
    SlotMachineController::OnSvr_SpinResult(std::move(data));
    // Read after the base has handled the reply. The number waits here for BadgeShow, unless
    // ResultLineFreeSpinEffect clears it first.
    if (SpinEventDataN) FreeSpinWildCoundAdd = SpinEventDataN->FreeSpinCountAdd;
    return nullptr;
}

void SlotMachineController_5dedivev::ResultLineFreeSpinEffect() {
    if (!SpinEventDataN) return;
    const auto& scatters = Grid().CurSlotData ? Grid().CurSlotData->ScatersData : nullptr;
    // Without scatter data the minimum is 0, so the highlight branch is taken for a count of 0
    // too.
    const std::int32_t minimum = scatters ? scatters->MinCount : 0;
    if (Grid().ScaterCount < minimum) {
        // Too few scatters have no pay to show, so the step is cut short: with a
        // LineEffectDelaySet of 2 the delay is 0.2.
        Grid().LineEffectDelay = SkippedScatterDelay * LineEffectDelaySet;
    } else {
        Grid().ResultLineScaterHighlight();
        if (Grid().ScaterSymbolData) {
            if (const auto pay =
                    SlotData::SymbolRewardDataGet_Count(Grid().ScaterSymbolData, Grid().RewardScaterDataCount)) {
                // The amount is widened to 64 bits before it is multiplied, so a large bet cannot
                // overflow a 32-bit product.
                ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(
                    nullptr, std::to_string(pay->Count), WinGroup::Sprite(Grid().ScaterSymbolData->Id),
                    std::to_string(static_cast<std::int64_t>(pay->BonusAmount) * Bet), ReelGrid::SymbolIconScaleSet);
            }
        }
        // These free spins come from the scatters themselves, so a badge shown later in the spin
        // leaves the added number out.
        FreeSpinWildCoundAdd = 0;
    }
    // Runs in both cases, since free spins can also be added without enough scatters.
    ResultLineFreeSpinTrigger();
}

// Lights the current win group's cells, plays its sound, writes its text in the win bar, brings
// the badge if one is due, and moves on to the next group. Without a current group it does nothing
// and does not advance.
void SlotMachineController_5dedivev::OwnGrid::ResultLineGroupEffectStart() {
    auto group = WinGroup::Current(*this);
    if (!group) return;
    const SpinEventData& spin = *SpinEventDataN;
    const auto& rewards = CurSlotData ? CurSlotData->RewardsData : nullptr;
    const bool sticky = rewards && rewards->Sticky;
    bool wild = false;
    std::optional<std::int32_t> firstMultiplier;
    const std::int32_t wildId = WildSymbolData ? WildSymbolData->Id : 1;
    if (WinGroup::ShowsLines(*this)) {
        group->Walk(*this, [&](const WinGroup::Cell& cell) {
            // The wild flag and the multiplier are gathered before the early return below, so they
            // are also found on sticky machines and on cells that an earlier group has already
            // lit.
            wild = wild || cell.Wild;
            // The first multiplier found stays: wilds of 3 and then 2 give 3, not 6 or 5.
            if (cell.WildMultiplier && !firstMultiplier) firstMultiplier = cell.WildMultiplier;
            // A cell shared by several wins is lit once; the mark keeps a later group from
            // restarting its effect.
            if (sticky || cell.Result == nullptr || cell.Result->IsLineRewardEffect) return;
            cell.Result->IsLineRewardEffect = true;
            cell.Result->RewardLineEffectRefresh(1, false, false, nullptr, false, 0, 0);
        });
    }
    // Stays 1, meaning no multiplier, when the walk was skipped or met no wild with one.
    const std::int64_t b = firstMultiplier.value_or(1);
    WinGroup::PlaySound(*this, group->SymbolId, wild, WinGroup::SoundRule::WildWhenHeld);
    if (!group->Lines.empty()) {
        const LineRewardData& first = *group->Lines.front();
        const auto n = static_cast<std::int64_t>(group->Lines.size());
        // The first line's amount stands for the group, with the factors beside it. An amount of
        // 50 at a BetMultiplier of 10 over two shown lines with a wild of 3 gives 500 and the
        // factors 3 and 2; factors of 1 are left out.
        std::vector<std::int64_t> factors;
        if (b > 1) factors.push_back(b);
        if (WinGroup::ShowsLines(*this) && n > 1) factors.push_back(n);
        const auto lines = WinGroup::IsLineMachine(*this) ? std::optional(group->Indexes) : std::nullopt;
        const std::string text =
            WinText::Compose(static_cast<std::int64_t>(first.RewardBonusAmount) * spin.BetMultiplier, factors, lines);
        ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(nullptr, std::to_string(first.RewardSymbolCount),
                                                               WinGroup::Sprite(group->SymbolId), text,
                                                               SymbolIconScaleSet);
    }
    // BadgeShow stores a value above 1, so this test fails for the spin's later groups and the
    // first multiplier keeps the badge until SpinStartIntial resets it.
    if (spin.IsFreeSpin && b > 1 && Machine().FreeSpinWildMultipliersAll <= 1)
        Machine().BadgeShow(static_cast<std::int32_t>(b), wildId);
    WinGroup::Advance(Machine());
}

void SlotMachineController_5dedivev::BadgeShow(std::int32_t multiplier, std::int32_t wildId) {
    if (FreeSpinWildIma) {
        // The sprite's name joins the wild's id and the running free-spin type: id 1 in type 2
        // gives "1_2".
        FreeSpinWildIma->sprite = ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(
            std::to_string(wildId) + "_" + std::to_string(SpinEventDataN->InFreeSpinType));
    }
    // Stored even if the badge's objects are absent, because ResultLineGroupEffectStart and
    // SpinStartIntial go by this value.
    FreeSpinWildMultipliersAll = multiplier;
    if (FreeSpinWildMultipliersAllGo) FreeSpinWildMultipliersAllGo->SetActive(true);
    if (FreeSpinWildMultipliersAllRect) {
        engine::Transform* badge = FreeSpinWildMultipliersAllRect->transform();
        // An exit slide from the last spin may still be running; left alone it would carry the
        // badge off and then hide it.
        tween::TweenManager::Kill(badge);
        const float x0 = BadgeX();
        badge->SetLocalPosition(engine::Vector3(x0 + BadgeShift, BadgeY, 0.0f));
        tween::LocalMoveXTo(badge, x0, BadgeSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
    if (FreeSpinWildMultipliersAllTex) FreeSpinWildMultipliersAllTex->text = "x" + std::to_string(multiplier);
    if (FreeSpinWildBgRect) {
        // The background grows from 200 to 240 to make room for the line with the added free
        // spins.
        FreeSpinWildBgRect->sizeDelta.y = FreeSpinWildCoundAdd < 1 ? BadgeHeight : BadgeHeightWithAdded;
    }
    if (FreeSpinWildCountAddTex) {
        // Switched off at 0 as well, so a number from an earlier badge does not remain.
        FreeSpinWildCountAddTex->gameObject()->SetActive(FreeSpinWildCoundAdd > 0);
        if (FreeSpinWildCoundAdd > 0) FreeSpinWildCountAddTex->text = "+" + std::to_string(FreeSpinWildCoundAdd);
    }
}

SlotMachineController_5dedivev::EventResult SlotMachineController_5dedivev::OnFreeSpinStartStartTip(EventArg data) {
    // The dialog gets its machine before the base handler runs, so that it is already set for
    // whatever the base starts.
    if (auto* dialog =
            FreeSpinStartStartTip ? FreeSpinStartStartTip->GetComponent<TipFreeSpinStartStart_5Dedivev>() : nullptr)
        dialog->Machine = this;
    SlotMachineController::OnFreeSpinStartStartTip(std::move(data));
    if (FreeSpinStartStartTipIma) {
        const float r = ConfigSceneModel::RatioScreenOriginal();
        engine::Transform* backdrop = FreeSpinStartStartTipIma->transform();
        // A ratio of 1.2 scales the backdrop evenly by 1.2; a ratio of 0.8 stretches only its
        // width, by 1.25. A ratio of 0 or less leaves the scale alone and avoids the division by
        // zero.
        if (r > 0.0f)
            backdrop->SetLocalScale(r > 1.0f ? engine::Vector3(r, r, r) : engine::Vector3(1.0f / r, 1.0f, 1.0f));
        if (!FreeSpinStartStartTipIma->gameObject()->activeSelf())
            FreeSpinStartStartTipIma->gameObject()->SetActive(true);
    }
    ServiceSlot<ISlotMachineStage>::Get().PlayMusic(FreeSpinStartStartClip_5Dedivev);
    return nullptr;
}

SlotMachineController_5dedivev::EventResult SlotMachineController_5dedivev::OnFreeSpinStartEndTip(EventArg data) {
    StartCoroutine(OnFreeSpinStartEndProcess(std::move(data)));
    return nullptr;
}

// Settles the free-spin type and then lets the base close the start. It has no waiting step; the
// event data is held by value in the coroutine's own frame.
engine::Routine SlotMachineController_5dedivev::OnFreeSpinStartEndProcess(EventArg data) {
    if (SpinEventDataN) {
        SpinEventData& spin = *SpinEventDataN;
        if (spin.FreeSpinType > 0) {
            // No type is running yet, so the pick starts one: a type with 10 spins sets both the
            // count and the sum to 10.
            if (spin.InFreeSpinType < 1) {
                const auto entry =
                    Grid().CurSlotData ? Grid().CurSlotData->ScaterDataGet_Type(spin.FreeSpinType) : nullptr;
                if (entry) {
                    spin.FreeSpinCount = spin.FreeSpinCountSum = entry->FreeSpinCount;
                    spin.InFreeSpinType = spin.FreeSpinType;
                } else {
                    // The pick has no entry of its own in the scatter data, so the counts stay as
                    // they are and the spins run under RandomType.
                    spin.InFreeSpinType = TipFreeSpinStartStart_5Dedivev::RandomType;
                    spin.FreeSpinType = 0;
                }
            } else {
                // A type is already running: it goes on with its counts untouched, and the new
                // pick is dropped.
                spin.FreeSpinType = 0;
            }
        }
        // The base close of the start, which takes up the type set above; this machine never continues a re-spin.
        ClassicFrame::WithoutReSpinResume(*this, [&] { SlotMachineController::OnFreeSpinStartEndTip(data); });
    }
    co_return;
}
