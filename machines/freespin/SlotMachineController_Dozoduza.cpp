/*
 * Runs a free-spin slot machine on top of the base controller: a box pick takes the place of the
 * start pop-up, and multiplier wilds get prize labels. A trigger goes from OnFreeSpinStart through
 * MidTipEvent to OnSpinFreeStartMidTip, then to ShowFreeSpinStart, which opens the pick, and to
 * OnFreeSpinStartEndTip, which closes it and adds won spins to a running series. A pick restored
 * from the room joins the same path at the event. On the result side, ApplySpinFeatures stores the
 * marks, ResultLineGiftSymbolEffect starts one label routine per lit wild, and OwnGrid leaves
 * those wilds alone afterwards. Two counters, labelSpin_ and spinsStarted_, let work left over
 * from an earlier spin recognise itself and stop.
 */
#include "machines/freespin/SlotMachineController_Dozoduza.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/bus/BusHandlers.h"
#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/MiniGameEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "app/text/StringFormat.h"
#include "machines/freespin/TipFreeSpinStartMid_Dozoduza.h"
#include "machines/kit/grid/GridCell.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slotdef/freespin/Rules_Dozoduza.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/SaturatingSum.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/scene/tips/TipBigWin.h"

namespace {

constexpr std::int32_t kWildType = 1;

bool IsWild(const SymbolData* symbol) { return symbol != nullptr && symbol->Type == kWildType; }

using Handler = SlotMachineController::EventResult (SlotMachineController_Dozoduza::*)(SlotMachineController::EventArg);

// The machine's own handlers, taken after the base's.
constexpr BusHandler<Handler> kHandlers[] = {
    {SlotMachineController_Dozoduza::MidTipEvent, &SlotMachineController_Dozoduza::OnSpinFreeStartMidTip},
};

}  // namespace

// The prize is grouped and has no decimals, so 12500 reads "12,500". The label on the cell and the
// line reported to the screen listener both come from here, which keeps them in the same format.
std::string SlotMachineController_Dozoduza::GiftBonusText(std::int64_t bet, std::int32_t multiplier) {
    return StringFormat::Format("{0:N0}", slotdef::Rules_Dozoduza::WildPrize(bet, multiplier));
}

// The base is given an OwnGrid in place of its usual reels, so the machine's line-effect step and
// text factor are used. The lambdas added here read the pick's state each time they are called, so
// they stay right when the pick is linked later, in SlotMachineIntial.
SlotMachineController_Dozoduza::SlotMachineController_Dozoduza()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)) {
    // The base steps but the background effects and the re-spins.
    RemoveGameSteps({"BgEffect", "ReSpin"});
    // The pick stays open while it is in play: its total is the server's, not yet the record's.
    HeldTipHolds.Add("BoxPick", [this] {
        const auto* pick = Pick();
        return PickShown() && pick != nullptr && pick->InPlay();
    });
    // No free spin goes out from a trigger's "SpinFreeStart" until its pick has closed: the pick's total is not
    // the record's yet, and the server passes over a pick still open when the next spin is played.
    FreeSpinHolds.Add("BoxPick", [this] { return pickDue_ || PickShown(); });
    // Free spins left, or a pick left open, resume the series; the pick's own event opens it.
    ResumeTable = [](const ProtoMessage::JoinRoomResp& room) {
        // The machine has no re-spins: the room's re-spin count is not read.
        ResumePlan plan = BaseResumePlan(room);
        // With no open pick the base's plan is kept except for its re-spin part, which is left at
        // its default.
        if (!room.dozoduza_mini_game_resp) return ResumePlan{.FreeSpins = plan.FreeSpins, .Continue = plan.Continue};
        return ResumePlan{.FreeSpins = true, .Continue = nullptr};
    };
}

void SlotMachineController_Dozoduza::Intial() {
    SlotMachineController::Intial();
    // MidTipEvent has to be taken before SlotMachineIntial runs, because a restored pick is
    // announced there through the dispatcher.
    TakeEvents(this, kHandlers);
}

// Labels go before the base is torn down, since clearing them still reaches into their text, their
// parent cells and the running tweens.
void SlotMachineController_Dozoduza::OnDestroy() {
    LabelsClear();
    SlotMachineController::OnDestroy();
}

// Null when the child is absent or has no pick component; ShowFreeSpinStart then falls back to the
// base's pop-up.
TipFreeSpinStartMid_Dozoduza* SlotMachineController_Dozoduza::Pick() const {
    return FreeSpinStartMinTip ? FreeSpinStartMinTip->GetComponent<TipFreeSpinStartMid_Dozoduza>() : nullptr;
}

void SlotMachineController_Dozoduza::SlotMachineIntial() {
    engine::Transform* root = transform();
    // A reference that is already set is kept; otherwise the search includes inactive children, as
    // the pick is normally hidden.
    if (!FreeSpinStartMinTip) {
        if (auto* pick = gameObject()->GetComponentInChildren<TipFreeSpinStartMid_Dozoduza>(true))
            FreeSpinStartMinTip = pick->gameObject();
    }
    if (TipFreeSpinStartMid_Dozoduza* pick = Pick()) pick->LinkMachine(*this);
    if (FreeSpinStartMinTip) FreeSpinStartMinTip->SetActive(false);
    if (!Go_GiftBonus) {
        if (engine::Transform* label = root->Find("GiftBonus")) Go_GiftBonus = label->gameObject();
    }
    // The label stays hidden because it is only a template: DelayShowGiftBonus copies it onto
    // cells and switches each copy on.
    if (Go_GiftBonus) Go_GiftBonus->SetActive(false);
    FreespinWildMultipliers.clear();
    FreeSpinMul = 0;
    SlotMachineController::SlotMachineIntial();
    FrameEffectsTrim();
    // A pick left open comes back with its opened boxes; it opens the run when no free spins are left beside it.
    const auto& room = Session().Room();
    if (!room || !room->dozoduza_mini_game_resp || !SpinEventDataN) return;
    SpinEventData& spin = *SpinEventDataN;
    // Decides what the pick's total does on closing. With 0 spins left the pick opens a new run;
    // with 3 left this is false, and OnFreeSpinStartEndTip adds the total to those 3.
    spin.IsFreeSpinNew = room->left_free_spin_number <= 0;
    // The payload's type matters: ShowFreeSpinStart tells a restored pick from a fresh trigger by
    // its being a MiniGameEventData.
    auto resumed = std::make_shared<MiniGameEventData>();
    resumed->Boxes = room->dozoduza_mini_game_resp->boxes;
    resumed->Selected = room->dozoduza_mini_game_resp->selected;
    Dispatcher::Dispatch(MidTipEvent, resumed);
}

void SlotMachineController_Dozoduza::FrameEffectsTrim() {
    engine::Transform* effect = Frame ? Frame->transform()->Find("Effect") : nullptr;
    // A frame without this child, or without some of the named ones below, is left as it is.
    if (effect == nullptr) return;
    for (const char* name : {"yanguang (1)", "bowen", "BlueFish", "ClownFish"}) {
        if (engine::Transform* child = effect->Find(name)) child->gameObject()->SetActive(false);
    }
    for (const char* name : {"paopao_1", "paopao_1 (1)", "paopao_1 (2)", "paopao_1 (3)"}) {
        engine::Transform* child = effect->Find(name);
        auto* bubbles = child != nullptr ? child->gameObject()->GetComponent<particles::ParticleSystem>() : nullptr;
        if (bubbles != nullptr) bubbles->maxParticles = FrameEffectParticles;
    }
}

void SlotMachineController_Dozoduza::LabelsClear() {
    // Raised before anything is destroyed: a routine still waiting compares its own copy with this
    // number when it wakes, and ends without touching the cleared cells.
    ++labelSpin_;
    for (const auto& label : go_giftbonus) {
        if (!label) continue;
        // The rise tween moves this text, so it is stopped before the label that owns the text is
        // destroyed.
        if (engine::Transform* text = label->transform()->Find("Text")) tween::TweenManager::Kill(text);
        // The label's parent is the cell itself, which a blink may have left hidden.
        if (engine::Transform* cell = label->transform()->parent()) cell->gameObject()->SetActive(true);
        engine::Object::Destroy(label.get());
    }
    go_giftbonus.clear();
    // A cell whose blinking was cut short is shown again, with or without its label.
    for (const auto& cell : blinking_) {
        if (cell) cell->gameObject()->SetActive(true);
    }
    blinking_.clear();
}

void SlotMachineController_Dozoduza::SpinStartIntial() {
    ++spinsStarted_;
    LabelsClear();
    SlotMachineController::SpinStartIntial();
}

// Runs after each reply and needs SpinEventDataN to be set. The base fills the record first; the
// changes below then override parts of it, so the order matters.
void SlotMachineController_Dozoduza::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    SlotMachineController::ApplySpinFeatures(reply);
    SpinEventData& spin = *SpinEventDataN;
    if (reply.free_spin_num >= 1) {
        // The trigger shows no big win: its free spins are the pick's.
        spin.IsBigWinData = false;
        spin.BigWinType = 0;
        spin.BigWinAmount = 0;
    }
    // Cleared before the early return, so a base-game spin cannot light wilds with marks from an
    // earlier free spin.
    FreespinWildMultipliers.clear();
    if (!spin.IsFreeSpin) {
        FreeSpinMul = 1;
        return;
    }
    // This factor drives both the doubled group text and OwnGrid's choice to spare the wilds, each
    // of which tests for a value above 1.
    FreeSpinMul = slotdef::Rules_Dozoduza::FreeSpinWinFactor;
    for (const auto& mark : reply.wild_multipliers) {
        if (mark) FreespinWildMultipliers.push_back(*mark);
    }
    // Null entries were dropped above, so a list holding nothing else leaves the flag unset.
    if (!FreespinWildMultipliers.empty()) spin.IsGiftSymbolData = true;
}

// Puts the cells back to the plain line effect. Outside free spins no wild was lit by the gift
// step, so the base's version serves.
void SlotMachineController_Dozoduza::OwnGrid::ResultLineEffectIntial() {
    if (Machine().FreeSpinMul < 2) {
        ReelGrid::ResultLineEffectIntial();
        return;
    }
    // In free spins the wilds keep the animation the gift step gave them.
    for (std::int32_t r = 0; r < CurReelDataCount; ++r) {
        const SymbolList& symbols = CurReelSymbolResultDataListDic[r];
        auto& cells = CurReelSymbolResultListDic[r];
        for (auto row = static_cast<std::int32_t>(cells.size()) - 1; row >= 0; --row) {
            const auto at = static_cast<std::size_t>(row);
            // The result data decides what is a wild, not the cell on screen. A cell with no
            // matching data entry is reset like any ordinary symbol.
            if (at < symbols.size() && IsWild(symbols[at].get())) continue;
            if (cells[at]) cells[at]->SpecialGetEffectReset();
            if (SymbolController* shown = ShownCell(r, row)) {
                shown->IsLineRewardEffect = false;
                shown->RewardLineEffectRefresh(1, false, false, nullptr, false, 0, 0);
            }
        }
    }
}

// Gives the bet of the chosen step from the room's list, or the controller's Bet when the room,
// its list or the entry is missing. The negative test must come before the cast, which would turn
// -1 into a huge index.
std::int64_t SlotMachineController_Dozoduza::BetStep() const {
    const auto& room = Session().Room();
    const std::int32_t index = SpinEventDataN ? SpinEventDataN->BetIndex : 0;
    if (!room || !room->bet_config || index < 0 ||
        static_cast<std::size_t>(index) >= room->bet_config->bet_option.size() ||
        !room->bet_config->bet_option[static_cast<std::size_t>(index)])
        return Bet;
    return room->bet_config->bet_option[static_cast<std::size_t>(index)]->bet;
}

// Lights each marked wild and starts its label routine. The step is over once
// IsGiftSymbolEffectComplete is set, either here when no wild was lit or by the first routine to
// reach its first flip.
void SlotMachineController_Dozoduza::ResultLineGiftSymbolEffect() {
    if (!SpinEventDataN) return;
    SpinEventDataN->IsGiftSymbolEffect = true;
    bool started = false;
    for (const auto& mark : FreespinWildMultipliers) {
        // The server's flat index is turned into reel and row; a mark outside the grid is passed
        // over.
        const auto cell = GridCell::OfIndex(mark.index, Reels, Rows);
        if (!cell || !Grid().IsReel(cell->Reel)) continue;
        const SymbolList& symbols = Grid().CurReelSymbolResultDataListDic[cell->Reel];
        const auto row = static_cast<std::size_t>(cell->Row);
        // A mark counts only where the result really holds a wild, so a mark on another symbol
        // gives no label.
        if (row >= symbols.size() || !IsWild(symbols[row].get())) continue;
        SymbolController* shown = Grid().ShownCell(cell->Reel, cell->Row);
        // The flag is raised just below, so a second mark for the same cell stops here and the
        // cell gets one label, not two stacked.
        if (shown == nullptr || shown->IsLineRewardEffect) continue;
        if (Ac_GiftBonus) ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(Ac_GiftBonus, 1.0f);
        shown->IsLineRewardEffect = true;
        shown->RewardLineEffectRefresh(2, false, true, nullptr, false, 0, 0);
        StartCoroutine(DelayShowGiftBonus(LabelDelay, mark.multiplier, shown));
        // Reported when the wild lights up, ahead of the label. Reel and row are counted from 1
        // with the rows reversed: reel 0, row 0 is reported as reel 1, row Rows.
        engine::ScreenListener::Get().Shown(ShownGiftBonus, "reel " + std::to_string(cell->Reel + 1) + " row " +
                                                                std::to_string(Rows - cell->Row) + ": x" +
                                                                std::to_string(mark.multiplier) + " pays " +
                                                                GiftBonusText(BetStep(), mark.multiplier));
        started = true;
    }
    // Nothing to show: the presentation goes on at once.
    if (!started) SpinEventDataN->IsGiftSymbolEffectComplete = true;
}

engine::Routine SlotMachineController_Dozoduza::DelayShowGiftBonus(float time, std::int32_t multiplier,
                                                                   SymbolController* cell) {
    // Copied before the first wait. After each wait the copy is compared again and the cell
    // tested, because a new spin or the cell's destruction may have come in between.
    const std::uint64_t spin = labelSpin_;
    engine::Ref<SymbolController> target(cell);
    co_await engine::WaitForSecondsRealtime(time);
    if (spin != labelSpin_ || !target) co_return;
    const std::string amount = GiftBonusText(BetStep(), multiplier);
    if (Go_GiftBonus) {
        // Parented to the cell, so the label blinks along with it when the cell is switched off
        // and on.
        engine::GameObject* label = engine::GameObject::Instantiate(Go_GiftBonus.get(), target->transform(), false);
        label->SetActive(true);
        label->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
        label->transform()->SetLocalScale(engine::Vector3::one());
        if (engine::Transform* text = label->transform()->Find("Text")) {
            if (auto* shown = text->gameObject()->GetComponent<engine::Text>()) shown->text = amount;
            // The text starts 150 units below its place and slides up to 0 over LabelRise.
            text->SetLocalPosition(engine::Vector3(0.0f, -150.0f, 0.0f));
            tween::LocalMoveYTo(text, 0.0f, LabelRise)->SetUpdate(true);
        }
        go_giftbonus.emplace_back(label);
    }
    co_await engine::WaitForSecondsRealtime(BlinkDelay);
    if (spin != labelSpin_ || !target) co_return;
    // Hidden and shown again in one frame, then a flip every BlinkStep, ending shown.
    engine::GameObject* object = target->gameObject();
    // Noted before the cell is first hidden, so LabelsClear can show it again if the routine is
    // cut short, even when there was no template to make a label from.
    blinking_.push_back(target);
    object->SetActive(false);
    object->SetActive(true);
    for (int flip = 0; flip < BlinkFlips; ++flip) {
        co_await engine::WaitForSecondsRealtime(BlinkStep);
        if (spin != labelSpin_ || !target) co_return;
        // The presentation is released at the first flip, 2.0 + 0.8 + 0.3 = 3.1 seconds after the
        // wild lit up; the other 17 flips play on beside whatever follows.
        if (flip == 0 && SpinEventDataN) SpinEventDataN->IsGiftSymbolEffectComplete = true;
        // Even flips hide and odd ones show, so the last of the 18, flip 17, leaves the cell
        // visible.
        object->SetActive(flip % 2 == 0 ? false : true);
    }
    object->SetActive(true);
}

// Turns a trigger into a pending pick. The trigger's own count is set aside in triggerCount_, for
// use only if there turns out to be no pick.
SlotMachineController::EventResult SlotMachineController_Dozoduza::OnFreeSpinStart(EventArg) {
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    spin.InFreeSpinType = spin.FreeSpinType;
    spin.FreeSpinType = 0;
    // The trigger's count gives way to the pick's (the server's total of the boxes, which only a machine without
    // its pick takes as it is).
    triggerCount_ = spin.FreeSpinCountAdd;
    spin.FreeSpinCountAdd = 0;
    spin.IsFreeSpinEver = true;
    // Set before the dispatch, so the free-spin hold is already in force while the event is on its
    // way.
    pickDue_ = true;
    if (!spin.IsFreeSpin) {
        spin.IsFreeSpin = true;
        spin.FreeSpinCount = spin.FreeSpinCountSum = 0;
        // A new run's total starts from the triggering spin's win: a trigger that won 400 starts
        // it at 400. A trigger during free spins leaves the running count and total untouched.
        spin.FreeSpinAmountSum = spin.SpinResultWin;
        spin.IsFreeSpinNew = true;
    } else {
        spin.IsFreeSpinNew = false;
    }
    Dispatcher::Dispatch(MidTipEvent, SpinEventDataN);
    return nullptr;
}

// Both a fresh trigger and a restored pick arrive here, so pickDue_ is set again for the restored
// one, which never passed through OnFreeSpinStart.
SlotMachineController::EventResult SlotMachineController_Dozoduza::OnSpinFreeStartMidTip(EventArg data) {
    pickDue_ = true;
    pickPayload_ = std::move(data);
    // The base's start: the clock held, then ShowFreeSpinStart shows the pick.
    SlotMachineController::OnFreeSpinStartStartTip(SpinEventDataN);
    return nullptr;
}

// Opens the pick if one is due, otherwise the base's pop-up. The due flag and payload are used up
// at once, so a later start pop-up does not reopen an old pick.
bool SlotMachineController_Dozoduza::ShowFreeSpinStart() {
    if (!pickDue_) return SlotMachineController::ShowFreeSpinStart();
    pickDue_ = false;
    auto payload = std::move(pickPayload_);
    auto* pick = Pick();
    if (pick == nullptr) {
        AppUtilities::Debugger::Warn("Dozoduza: the machine has no box pick; its free spins are the server's count");
        // Only a fresh trigger has a count to fall back on; a restored pick's payload leaves the
        // spin counts as they are.
        if (SpinEventDataN && !std::dynamic_pointer_cast<MiniGameEventData>(payload)) {
            SpinEventData& spin = *SpinEventDataN;
            // A trigger of 8 goes straight into a new run's counts, 0 + 8. In a running series it
            // goes to FreeSpinCountAdd instead, and OnFreeSpinStartEndTip adds it when the pop-up
            // closes; that method skips the adding for new runs.
            if (spin.IsFreeSpinNew) {
                spin.FreeSpinCount = SaturatingSum::Add(spin.FreeSpinCount, triggerCount_, "free spins left");
                spin.FreeSpinCountSum = SaturatingSum::Add(spin.FreeSpinCountSum, triggerCount_, "free spins won");
            } else {
                spin.FreeSpinCountAdd = triggerCount_;
            }
        }
        triggerCount_ = 0;
        return SlotMachineController::ShowFreeSpinStart();
    }
    triggerCount_ = 0;
    engine::Transform* t = pick->transform();
    // The pick is moved to the front container while open, and OnFreeSpinStartEndTip moves it to
    // TipContainer. The scale and position are set after the move, as changing parent while
    // keeping the world placement alters the local values.
    if (FrontContainer) t->SetParent(FrontContainer->transform(), true);
    t->SetLocalScale(engine::Vector3::one());
    t->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    pick->gameObject()->SetActive(true);
    pick->Show(SpinEventDataN, payload);
    if (FreeSpinStartMidClip) ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(FreeSpinStartMidClip, 1.0f);
    return true;
}

SlotMachineController::EventResult SlotMachineController_Dozoduza::OnFreeSpinStartEndTip(EventArg data) {
    // The pick is hidden before the base's handler runs, so by then PickShown is false and neither
    // hold still counts it as open.
    if (PickShown()) {
        FreeSpinStartMinTip->transform()->SetParent(TipContainer ? TipContainer->transform() : nullptr, true);
        FreeSpinStartMinTip->SetActive(false);
    }
    Dispatcher::Dispatch(TipBigWin::NumberEndEvent);
    SlotMachineController::OnFreeSpinStartEndTip(data);
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    // What follows is only for a running series that gained at least one spin.
    if (spin.IsFreeSpinNew || spin.FreeSpinCountAdd < 1) return nullptr;
    // Spins a pick won during free spins join the running ones.
    spin.FreeSpinCount = SaturatingSum::Add(spin.FreeSpinCount, spin.FreeSpinCountAdd, "free spins left");
    spin.FreeSpinCountSum = SaturatingSum::Add(spin.FreeSpinCountSum, spin.FreeSpinCountAdd, "free spins won");
    // Recorded before the events below go out, since the handler of their end reads it.
    addedAtSpin_ = spinsStarted_;
    Dispatcher::Dispatch(SlotEvents::SpinFreeAddEffect, SpinEventDataN);
    // With no bottom bar to play the "+N", its end is announced here instead.
    if (!ServiceSlot<ISlotMachineStage>::Get().HasBottomBar()) Dispatcher::Dispatch(SlotEvents::SpinFreeAddEffectEnd);
    FreeSpinDelay = AddedSpinsDelays * LineEffectDelaySet;
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Dozoduza::OnFreeSpinAddEndEffect(EventArg data) {
    // The series goes on while the bottom bar's "+N" plays: its end may come once the next spin has begun, whose
    // record (its own award, its own trigger still to be taken) it must leave alone. The pick's spins were added
    // when the pick closed.
    const bool late = addedAtSpin_ && *addedAtSpin_ != spinsStarted_;
    // If the spins were added during spin 12 and the end comes after spin 13 has started, 12
    // differs from 13 and the end is dropped. Clearing the mark either way lets a later end with
    // nothing recorded go to the base.
    addedAtSpin_.reset();
    if (late) return nullptr;
    return SlotMachineController::OnFreeSpinAddEndEffect(std::move(data));
}
