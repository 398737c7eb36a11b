/*
 * Runs a jackpot-pick machine whose big reel can stop with its tall symbol out of place and slide
 * it in, and whose closed cells open once the reels stand. Decoding the reply works out the shift
 * and the closed rows; the grid's stop steps draw the reels from them, and SpinStopUpdate then
 * starts the coroutine that slides, opens and only afterwards sends the spin's end. The shift, the
 * closed rows and the progress flags are shared by grid and controller and must be reset at each
 * spin start. Free spins won during free spins take an announcement of their own instead of the
 * start pop-up.
 */
#include "machines/pick/SlotMachineController_ReDedUv.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/pick/Rules_ReDedUv.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/bundle/ABSlotSound.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

// An empty cell matches no id, so callers can pass cells without a check of their own.
bool Shows(const std::shared_ptr<SymbolData>& symbol, std::int32_t id) { return symbol && symbol->Id == id; }

// The ways of one symbol that pass the big reel's multiplying wild pay that many times and the others once, so a
// win group holds only ways of one multiplier: its text then shows what its ways pay. A way files under its
// symbol id, with "_x" and the product of the multipliers it lists above 1.
void GroupWaysByMultiplier(SpinResultDecoding::Decoded& decoded) {
    SpinResultDecoding::GroupKeyDic groups;
    for (const auto& [at, win] : decoded.Records) {
        if (!win) continue;
        // The product starts at 1 and takes in multipliers above 1 only. For symbol 7, a way
        // listing 2, 1 and 3 files under "7_x6", and a way listing nothing or just 1 files under
        // "7".
        std::int64_t product = 1;
        if (win->WildMultipliers) {
            for (const auto multiplier : *win->WildMultipliers) {
                if (multiplier > 1) product *= multiplier;
            }
        }
        std::string key = std::to_string(win->RewardSymbolId);
        if (product > 1) key += "_x" + std::to_string(product);
        groups[key].push_back(at);
    }
    // The new groups replace the decoded ones as a whole; the records themselves stay as they are,
    // since a group holds just their keys.
    decoded.Groups = std::move(groups);
}

// A clip the bundle does not have is passed over silently, so the presentation steps can name
// sounds without checking for them.
void PlaySound(const char* name) {
    if (const auto clip = ServiceSlot<ISlotMachineBundle>::Get().Sound(name))
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(clip, 1.0f);
}

}  // namespace

SlotMachineController_ReDedUv::SlotMachineController_ReDedUv()
    : JackpotPickMachine(
          [] {
              auto setup = SetupOf<SlotMachineController_ReDedUv>("ReDedUv", slotdef::Rules_ReDedUv::JackpotPools,
                                                                  slotdef::Rules_ReDedUv::JackpotSelect);
              // Its free spins start once a pick is over (FreeSpinStartAfterPick), a resumed one too.
              setup.WaitForResumedFreeSpins = false;
              setup.AwardSeconds = AwardSeconds;
              return setup;
          }(),
          std::make_unique<OwnGrid>(*this)) {
    // A spin's coins come with its end, after the slide and the opening.
    Recorded.HeldEndHoldsCoins = true;
    // One entry per reel is made here once. Later code only overwrites the values: the spin start
    // fills them with 0, and decoding and the slide check the size before they write the big
    // reel's entry.
    Grid().LandingRows.assign(static_cast<std::size_t>(Rules::Reels), 0);
    // A win group is multiplied by reel 2's wild only.
    Grid().GroupMultiplierReel = Rules::BigReel;
}

// Compares the big reel's result with its strip window. There is a shift to speak of only when the
// result shows the big symbol on all rows; a column that is too short or a single other symbol
// gives NoShift. That differs from a shift of 0, which means the symbol already stands in place.
int SlotMachineController_ReDedUv::ShiftOf(const SymbolList& grid, const SymbolList& window) {
    if (grid.size() < static_cast<std::size_t>(Rules::Rows) || window.size() < static_cast<std::size_t>(Rules::Rows))
        return Rules::NoShift;
    std::array<bool, Rules::Rows> shown{};
    for (std::size_t row = 0; row < shown.size(); ++row) {
        if (!Shows(grid[row], Rules::BigSymbol)) return Rules::NoShift;
        // Marks the rows where the window already shows the big symbol. With three rows and the
        // symbol in rows 0 and 1 only, ShiftFor gets true, true, false and turns that pattern into
        // the number of rows.
        shown[row] = Shows(window[row], Rules::BigSymbol);
    }
    return Rules::ShiftFor(shown);
}

void SlotMachineController_ReDedUv::PoolsInit() {
    PoolsSceneInit();
    // Every tier's multiple is the chosen bet over the first option's bet; below the first option it stays 1.
    JackpotPools.JackpotInfo = TierPoolTicker::FirstOptionMultiples(Session().Room().get(), "ReDedUv");
}

// The base handles the bet first; the pools then take their step from the machine's own
// BetEventDataN and Bet, not from the argument. Without bet data the pools are left alone.
SlotMachineController::EventResult SlotMachineController_ReDedUv::OnBet(EventArg data) {
    JackpotPickMachine::OnBet(data);
    if (BetEventDataN) JackpotPools.OnBetStep(BetEventDataN->BetIndex, Bet);
    return nullptr;
}

// The order matters: the pools are set up before the base's initialisation, while the scatter and
// the drawing order come after it because they work on the grid's slot data and cells.
void SlotMachineController_ReDedUv::SlotMachineIntial() {
    PoolsInit();
    JackpotPickMachine::SlotMachineIntial();
    // The scatter is the wild-scatter.
    if (Grid().CurSlotData) {
        // When the slot data has no wild-scatter, the scatter symbol the grid already has stays in
        // use.
        if (auto scatter = Grid().CurSlotData->SymbolDataGet_Type(SymbolData::kTypeWildScatter))
            Grid().ScaterSymbolData = scatter;
    }
    DrawSpecialOnTop();
    FreeSpinSceneInit();
    PickInit();
    // A won pick starts at the win display's jackpot tick.
    PickFlow.FlowParts.StartsAtJackpotTick = true;
    PickFlow.FlowParts.StartDelayScale = PickStartScale;
}

void SlotMachineController_ReDedUv::FreeSpinSceneInit() {
    const auto part = [this](const char* name) -> engine::GameObject* {
        engine::Transform* found = transform()->Find(name);
        return found != nullptr ? found->gameObject() : nullptr;
    };
    const auto made = [this](const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform()->SetParent(transform(), false);
        object->SetActive(false);
        return object;
    };
    FreeSpinCountTipRect = part("FreeSpinCountTipRect");
    if (!FreeSpinCountTipRect) FreeSpinCountTipRect = made("FreeSpinCountTipRect");
    FreeSpinCountTipRect->SetActive(false);
    for (auto [label, name] : {std::pair{&FreeSpinCountPlayedTex, "FreeSpinCountPlayedTex"},
                               std::pair{&FreeSpinCountLeftTex, "FreeSpinCountLeftTex"}}) {
        engine::GameObject* object = part(name);
        if (object == nullptr) {
            object = engine::GameObject::Create(name);
            object->transform()->SetParent(FreeSpinCountTipRect->transform(), false);
        }
        *label = object->GetComponent<engine::Text>();
        // A label object found without a text component gets one, so both counters can be written
        // whether the scene or this method supplied them.
        if (!*label) *label = object->AddComponent<engine::Text>();
    }
    SpinFreeAdd1Rect = part("SpinFreeAdd1Rect");
    if (!SpinFreeAdd1Rect) SpinFreeAdd1Rect = made("SpinFreeAdd1Rect");
    SpinFreeAdd1Rect->SetActive(false);
    SpinFreeAddCountTipRect = part("SpinFreeAddCountTipRect");
    if (!SpinFreeAddCountTipRect) SpinFreeAddCountTipRect = made("SpinFreeAddCountTipRect");
    SpinFreeAddCountTipRect->SetActive(false);
    // This stays null when the tip is a plain object without a skeleton. The announcement then
    // still runs through its stages and waits, just without a picture.
    SpinFreeAddCountTipEffect = SpinFreeAddCountTipRect->GetComponentInChildren<skeleton::SkeletonGraphic>();
    IsSpinFreeAddProcess = false;
    WriteCounters(true);
}

// Writes both counters from the spin record. With 10 free spins in the series and 7 left it shows
// 3 played and 7 left; with zero set, or without a record, both show 0.
void SlotMachineController_ReDedUv::WriteCounters(bool zero) {
    const auto& spin = SpinEventDataN;
    const std::int64_t left = zero || !spin ? 0 : spin->FreeSpinCount;
    const std::int64_t played = zero || !spin ? 0 : spin->FreeSpinCountSum - spin->FreeSpinCount;
    if (FreeSpinCountPlayedTex) FreeSpinCountPlayedTex->text = std::to_string(played);
    if (FreeSpinCountLeftTex) FreeSpinCountLeftTex->text = std::to_string(left);
}

// Builds the animation name from the stage and the number of spins added. Stage 1 carries no
// number: stage 1 with 2 added gives "animation_2", stage 3 with 5 added gives "animation3_3".
// Anything below 2, even 0, takes form 1, and anything above 2 takes form 3.
std::string SlotMachineController_ReDedUv::AddCountAnimation(int stage, std::int32_t added) {
    const int form = added > 2 ? 3 : added == 2 ? 2 : 1;
    return "animation" + std::string(stage == 1 ? "" : std::to_string(stage)) + "_" + std::to_string(form);
}

// The counters are written after the base has dealt with the spin, so they show the counts as the
// base leaves them.
SlotMachineController::EventResult SlotMachineController_ReDedUv::OnSpin(EventArg data) {
    JackpotPickMachine::OnSpin(data);
    WriteCounters();
    return nullptr;
}

// A trigger that comes while a free spin is playing adds to the running series: the coroutine
// announces and adds the spins, and the base's start is skipped. A trigger from a paid spin goes
// the base's way.
SlotMachineController::EventResult SlotMachineController_ReDedUv::OnFreeSpinStart(EventArg data) {
    if (SpinEventDataN && SpinEventDataN->IsFreeSpin) {
        StartCoroutine(SpinFreeAddProcess());
        return nullptr;
    }
    return JackpotPickMachine::OnFreeSpinStart(data);
}

// The handler returns at once; the coroutine keeps the event data and opens the pop-up when no
// pick stands in the way.
SlotMachineController::EventResult SlotMachineController_ReDedUv::OnFreeSpinStartStartTip(EventArg data) {
    StartCoroutine(FreeSpinStartAfterPick(data));
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_ReDedUv::OnFreeSpinStartEndTip(EventArg data) {
    JackpotPickMachine::OnFreeSpinStartEndTip(data);
    if (FreeSpinCountTipRect) FreeSpinCountTipRect->SetActive(false);
    WriteCounters();
    return nullptr;
}

// The counters are forced to 0 here because the spin record may still hold the finished series'
// numbers.
SlotMachineController::EventResult SlotMachineController_ReDedUv::OnFreeSpinEndEndTip(EventArg data) {
    JackpotPickMachine::OnFreeSpinEndEndTip(data);
    if (FreeSpinCountTipRect) FreeSpinCountTipRect->SetActive(false);
    WriteCounters(true);
    return nullptr;
}

// While free spins are being announced, the base still gets its updates as long as LineEffectDelay
// is above 0. Once the delay has run out the updates stop here, and they go on when
// SpinFreeAddProcess clears its flag.
void SlotMachineController_ReDedUv::ResultEffectUpdate() {
    // The "+1" announcement holds the next tick.
    if (IsSpinFreeAddProcess && Grid().LineEffectDelay <= 0.0f) return;
    JackpotPickMachine::ResultEffectUpdate();
}

void SlotMachineController_ReDedUv::ResultPresentationStep() {
    // A won pick comes first, and the next tick follows at once.
    if (PickFlow.IsLineEffectJackpot) {
        Grid().LineEffectDelay = 0.0f;
        // The flag is cleared before the pick's effect starts, so a later step does not start the
        // same pick again but goes on with the base's presentation.
        PickFlow.IsLineEffectJackpot = false;
        PickFlow.ResultLineJackpotEffect();
        return;
    }
    JackpotPickMachine::ResultPresentationStep();
}

// Announces free spins won inside a series: a mark on each scatter of the last reel in turn, the
// marks' exit, then the count tip in three stages. The spins are added only after that, so the
// counters jump when the announcement is over. IsSpinFreeAddProcess holds the presentation
// meanwhile.
engine::Routine SlotMachineController_ReDedUv::SpinFreeAddProcess() {
    IsSpinFreeAddProcess = true;
    SpinFreeAddMarks.clear();
    SpinFreeAddCountPlayed.clear();
    // Restarts an object's skeleton on a one-time animation. Clearing the tracks first drops what
    // the copied mark was playing; an object without a skeleton is left as it is.
    const auto play = [](engine::GameObject* object, const std::string& animation) {
        auto* view = object != nullptr ? object->GetComponentInChildren<skeleton::SkeletonGraphic>() : nullptr;
        if (view == nullptr) return;
        view->freeze = false;
        view->state().ClearTracks();
        view->state().SetAnimation(0, animation, false);
    };
    // This is a reference into the grid's own lists and is read again after each wait in the loop,
    // so the last reel's scatter list must not be replaced while the marks appear.
    const auto& scatters = Grid().CurReelSymbolResultScaterListDic[Rules::Reels - 1];
    std::string rows;
    // Runs from the highest index down, which is from the top of the reel. The text counts rows
    // from the top: with three rows, index 2 is told as "row 1" and index 0 as "row 3".
    for (std::int32_t row = static_cast<std::int32_t>(scatters.size()) - 1; row >= 0; --row) {
        SymbolController* cell = scatters[static_cast<std::size_t>(row)].get();
        if (cell == nullptr || !SpinFreeAdd1Rect) continue;
        engine::Transform* reels = Grid().CurSlotReels ? Grid().CurSlotReels->transform() : transform();
        // Each mark is a copy of the hidden template, hence the SetActive below. It hangs under
        // the reels and becomes the last sibling so that it draws over the cells, and it takes the
        // cell's world position because its parent is not the cell's.
        engine::GameObject* mark = engine::GameObject::Instantiate(SpinFreeAdd1Rect.get(), reels);
        mark->SetName("SpinFreeAdd1Go");
        mark->transform()->SetLocalScale(engine::Vector3::one());
        mark->transform()->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, 0.0f));
        mark->transform()->SetPosition(cell->transform()->position());
        mark->transform()->SetAsLastSibling();
        mark->SetActive(true);
        SpinFreeAddMarks.push_back(mark);
        play(mark, "animation4");
        PlaySound("SpinFreeAdd1Au");
        rows += (rows.empty() ? "" : ", ") + std::string("row ") + std::to_string(Rules::Rows - row);
        co_await engine::WaitForSecondsRealtime(AddMarkSeconds);
    }
    if (!rows.empty()) engine::ScreenListener::Get().Shown(ShownAdded, "+1 on reel 5 " + rows);
    co_await engine::WaitForSecondsRealtime(AddMarksShown);
    if (!SpinFreeAddMarks.empty()) {
        for (const auto& mark : SpinFreeAddMarks) {
            if (!mark) continue;
            play(mark.get(), "animation6");
            co_await engine::WaitForSecondsRealtime(AddMarkSeconds);
            // The mark is checked again because it may have been destroyed during the wait. Marks
            // are only hidden in this loop; the next one destroys them together, after the last
            // exit animation.
            if (mark) mark->SetActive(false);
        }
        for (const auto& mark : SpinFreeAddMarks) {
            if (mark) engine::Object::Destroy(mark.get());
        }
        SpinFreeAddMarks.clear();
    }
    co_await engine::WaitForSecondsRealtime(AddCountWait);
    // The number is read once and used for both the animations and the shown text, so the two
    // agree even if the record changes during the stages. Without a record it is 0.
    const std::int32_t added = SpinEventDataN ? SpinEventDataN->FreeSpinCountAdd : 0;
    PlaySound("SpinFreeAddCountTipAu");
    if (SpinFreeAddCountTipRect) SpinFreeAddCountTipRect->SetActive(true);
    for (int stage = 1; stage <= 3; ++stage) {
        const std::string animation = AddCountAnimation(stage, added);
        // The name is noted even when there is no skeleton to play it on.
        SpinFreeAddCountPlayed.push_back(animation);
        if (SpinFreeAddCountTipEffect) {
            SpinFreeAddCountTipEffect->freeze = false;
            SpinFreeAddCountTipEffect->state().SetAnimation(0, animation, false);
        }
        co_await engine::WaitForSecondsRealtime(AddCountStep);
    }
    if (SpinFreeAddCountTipRect) SpinFreeAddCountTipRect->SetActive(false);
    IsSpinFreeAddProcess = false;
    co_await engine::NextFrame();
    // The spins must be added before the counters are written and the text below is built, since
    // both read the record's sums.
    FreeSpinsAdd();
    WriteCounters();
    if (SpinEventDataN) {
        engine::ScreenListener::Get().Shown(ShownAdded, std::to_string(added) + " added, " +
                                                            std::to_string(SpinEventDataN->FreeSpinCountSum -
                                                                           SpinEventDataN->FreeSpinCount) +
                                                            " played, " + std::to_string(SpinEventDataN->FreeSpinCount) +
                                                            " left");
    }
    Dispatcher::Dispatch(SlotEvents::SpinFreeAddEffect, SpinEventDataN);
    // With a bottom bar the end event is left to others. Without one it is sent right here, as
    // there is no bar whose effect would have to finish first.
    if (!ServiceSlot<ISlotMachineStage>::Get().HasBottomBar()) Dispatcher::Dispatch(SlotEvents::SpinFreeAddEffectEnd);
}

engine::Routine SlotMachineController_ReDedUv::OwnGrid::SpecialGet(std::int32_t reelIndex) {
    // The landing step: a scatter plays while enough can still come; wilds play nothing.
    if (!CurSlotData || !CurSlotData->ScatersData || reelIndex >= CurReelDataCount - 1) co_return;
    const auto scatterType = [](const SymbolData* s) {
        return s != nullptr && (s->Type == SymbolData::kTypeScatter || s->Type == SymbolData::kTypeWildScatter);
    };
    std::int32_t count = 0;
    // Counts the scatters in the results of the reels up to and including this one. It reads the
    // result data and not the cells, so what a cell shows at the moment plays no part.
    for (std::int32_t reel = 0; reel <= reelIndex; ++reel) {
        for (const auto& s : CurReelSymbolResultDataListDic[reel]) count += scatterType(s.get()) ? 1 : 0;
    }
    // With five reels and a minimum of 3, reel index 1 adds 5 - 1 - 2 = 2, so one scatter so far
    // is enough; index 2 adds 1, so two are needed. After a scatter break only the reels before
    // ScaterBreakReelIndex still play.
    const bool due = count + (CurReelDataCount - reelIndex - 2) >= CurSlotData->ScatersData->MinCount &&
                     (!IsScaterBreak || reelIndex < ScaterBreakReelIndex);
    if (!due) co_return;
    bool played = false;
    engine::GameObject* effect = Session().Effects() != nullptr ? Session().Effects()->ScaterGetPrefab.get() : nullptr;
    for (const auto& cell : CurReelSymbolResultListDic[reelIndex]) {
        if (!cell || !scatterType(cell->CurSymbolData.get())) continue;
        if (effect != nullptr)
            cell->EffectOnce(effect, "animation", -1, ScatterLandSeconds, 0, 0.0f, 0.0f, -1.0f, true, true, nullptr, 0);
        // Set even when there is no effect prefab, so the landing sound plays for a scatter that
        // has no animation.
        played = true;
    }
    if (played && Session().Sounds() != nullptr) {
        const auto& clips = Session().Sounds()->ScatterGetAuList;
        if (!clips.empty()) {
            // Picks the clip by the scatter count and stays inside the list. With three clips, a
            // count of 0 or 1 plays the first, 2 the second, and 5 is held to the last.
            const auto at = std::min<std::size_t>(static_cast<std::size_t>(std::max(1, ScaterCount)) - 1, clips.size() - 1);
            ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(clips[at], 1.0f);
        }
    }
}

// Moves the cells with these sprite names to the end of their siblings, so they draw over their
// neighbours. The test goes by the sprite shown, not the symbol id, and it covers the cells
// present when it is called.
void SlotMachineController_ReDedUv::DrawSpecialOnTop() {
    static constexpr std::array<std::string_view, 5> OnTop = {"11", "12", "13", "14", "15"};
    for (const auto& [reel, cells] : Grid().CurReelSymbolListDic) {
        for (const auto& cell : cells) {
            if (cell == nullptr) continue;
            if (std::find(OnTop.begin(), OnTop.end(), std::string_view(cell->SymbolSpriteName)) != OnTop.end())
                cell->transform()->SetAsLastSibling();
        }
    }
}

// Clears all that the last spin's end left behind. A completion flag left true would let the next
// spin end without waiting for its slide or opening, and endStarted_ left true would keep
// SpinEndProcess from starting at all.
void SlotMachineController_ReDedUv::SpinStartIntial() {
    JackpotPickMachine::SpinStartIntial();
    SpinStopReel3ShiftCount = 0;
    std::fill(Grid().LandingRows.begin(), Grid().LandingRows.end(), 0);
    IsSlideDue = false;
    IsSpecialMove_BeforeEnd_Complete = false;
    IsSpecialOpen_BeforeEnd = false;
    closed_.clear();
    endStarted_ = false;
}

// The base decodes first, because the regrouping, the trigger, the shift and the closed rows are
// all worked out from its result. This has to be done before the reels stop, as their stop steps
// read the shift and the closed rows.
void SlotMachineController_ReDedUv::OwnGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                             SpinResultDecoding::Decoded& decoded) {
    JackpotPickMachine::OwnGrid::DecodeSpinReply(reply, decoded);
    GroupWaysByMultiplier(decoded);
    // The wild-scatter pays nothing of its own: the scatter rules' counts decide the trigger (the base looks for
    // a plain scatter's pays).
    decoded.IsScatterTrigger = false;
    if (CurSlotData && CurSlotData->ScatersData && CurSlotData->ScatersData->ScaterData) {
        for (const auto& rule : *CurSlotData->ScatersData->ScaterData) {
            // One rule reached is enough: with rules for 3, 4 and 5 scatters, a count of 4
            // triggers. Rules with a count of 0 or less are passed over, since any result would
            // meet them.
            if (rule && rule->Count > 0 && decoded.Scatters.Count >= rule->Count) decoded.IsScatterTrigger = true;
        }
    }

    const bool inFree = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    const auto big = static_cast<std::size_t>(Rules::BigReel);
    // Both are reset first, so a result without a full big symbol leaves no shift and no slide
    // due.
    Machine().SpinStopReel3ShiftCount = 0;
    Machine().IsSlideDue = false;
    if (big < decoded.Result.size() && big < decoded.Extra.size()) {
        const int shift = ShiftOf(decoded.Result[big], decoded.Extra[big]);
        if (shift != Rules::NoShift) {
            // In free spins a full big symbol shows at once; only its jackpot marks may play.
            Machine().IsSlideDue = true;
            Machine().SpinStopReel3ShiftCount = inFree ? 0 : shift;
        }
    }
    if (big < LandingRows.size()) LandingRows[big] = Machine().SpinStopReel3ShiftCount;
    // The rows whose strip window holds the closed symbol show it until the opening.
    Machine().closed_.clear();
    // Both bounds run to the shorter of result and window, so a reply with fewer window rows marks
    // fewer closed cells and reads nothing beyond them.
    for (std::size_t reel = 0; reel < decoded.Extra.size() && reel < decoded.Result.size(); ++reel) {
        const auto& window = decoded.Extra[reel];
        for (std::size_t row = 0; row < decoded.Result[reel].size() && row < window.size(); ++row) {
            if (Shows(window[row], Rules::ClosedSymbol))
                Machine().closed_.push_back({static_cast<std::int32_t>(reel), static_cast<std::int32_t>(row)});
        }
    }
}

// In free spins the shift is set to 0 and nothing glides, so the big reel needs no spare rows
// there and is handled like the others.
bool SlotMachineController_ReDedUv::BigReelKeepsRows() const {
    return !(SpinEventDataN && SpinEventDataN->IsFreeSpin);
}

// Only the big reel outside free spins is treated specially: it keeps BigReelKeptRows when its
// symbols are removed. Other reels, a wrong index and free spins go to the base.
void SlotMachineController_ReDedUv::OwnGrid::SymbolRemove(std::int32_t reelIndex) {
    if (reelIndex != Rules::BigReel || !IsReel(reelIndex) || !Machine().BigReelKeepsRows()) {
        JackpotPickMachine::OwnGrid::SymbolRemove(reelIndex);
        return;
    }
    SymbolRemoveBelow(reelIndex, BigReelKeptRows);
}

void SlotMachineController_ReDedUv::OwnGrid::BeforeStopResult(std::int32_t reelIndex) {
    JackpotPickMachine::OwnGrid::BeforeStopResult(reelIndex);
    // A big symbol that stands too low leaves rows above it in the window: the reel carries them.
    if (reelIndex != Rules::BigReel || Machine().SpinStopReel3ShiftCount >= 0) return;
    CellList& active = CurReelSymbolListDic[reelIndex];
    // The shift is negative here, so its opposite is the number of cells to add: 5 cells and a
    // shift of -2 make 7 wanted.
    const std::size_t wanted = active.size() + static_cast<std::size_t>(-Machine().SpinStopReel3ShiftCount);
    while (active.size() < wanted) {
        const auto before = active.size();
        SymbolAdd(reelIndex, true, 1.0f, false);
        // SymbolAdd may add nothing; without this check the loop would then never end.
        if (active.size() == before) break;
    }
}

void SlotMachineController_ReDedUv::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    // The base must place the result first, as both steps below redraw cells that it has set.
    JackpotPickMachine::OwnGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
    if (!IsReel(reelIndex) || !CurSlotData) return;
    const CellList& result = CurReelSymbolResultListDic[reelIndex];
    // Beside a big symbol out of place no other cell of its reel shows the big symbol.
    if (reelIndex == Rules::BigReel && Machine().SpinStopReel3ShiftCount != 0) {
        for (const auto& cell : CurReelSymbolListDic[reelIndex]) {
            if (cell == nullptr || !Shows(cell->CurSymbolData, Rules::BigSymbol)) continue;
            // The result's own cells are the big symbol itself and keep it. Any other cell of the
            // reel showing it would look like a second one beside it, so it gets a random symbol
            // from FirstOpened to LastOpened; the + 1 is there because Range leaves out its upper
            // end.
            if (std::find(result.begin(), result.end(), cell) != result.end()) continue;
            const auto plain = CurSlotData->SymbolDataGet_Id(engine::Random::Range(Rules::FirstOpened, Rules::LastOpened + 1));
            if (!plain) continue;
            cell->Intial(DrawnSymbol(plain), nullptr, SpinEventDataN, false, reelIndex, false, nullptr, -1);
            cell->SetSymbolIconAlpha(intialAlpha);
        }
    }
    // Closed rows show the closed symbol until the opening.
    const auto closedSymbol = CurSlotData->SymbolDataGet_Id(Rules::ClosedSymbol);
    if (!closedSymbol) return;
    for (const auto& closed : Machine().closed_) {
        // Only the picture changes here: the result data keeps the real symbol, from which
        // OpenProcess later redraws the cell. Rows beyond the result are skipped.
        if (closed.Reel != reelIndex || closed.Row >= static_cast<std::int32_t>(result.size())) continue;
        SymbolController* cell = result[static_cast<std::size_t>(closed.Row)].get();
        if (cell == nullptr) continue;
        cell->Intial(DrawnSymbol(closedSymbol), nullptr, SpinEventDataN, false, reelIndex, false, nullptr, -1);
        cell->SetSymbolIconAlpha(intialAlpha);
        cell->transform()->SetAsLastSibling();
    }
}

// Tells whether the spin's end has to wait: a slide is due and not done, closed cells are not yet
// opened, or this machine's own end has begun and the base still holds it. The last one counts
// only after endStarted_, so a hold of the base alone does not start SpinEndProcess.
bool SlotMachineController_ReDedUv::HoldsSpinEnd() const {
    const bool slide = IsSlideDue && !IsSpecialMove_BeforeEnd_Complete;
    const bool open = !closed_.empty() && !IsSpecialOpen_BeforeEnd;
    return slide || open || (endStarted_ && SpinEndHeld());
}

void SlotMachineController_ReDedUv::SpinStopUpdate() {
    // Both values are taken before the base's update, because that call may end the spinning. The
    // end process starts on the very update where IsSpinning goes from true to false, and
    // endStarted_ keeps it to one start per spin.
    const bool spinning = SpinEventDataN && SpinEventDataN->IsSpinning;
    const bool held = HoldsSpinEnd();
    JackpotPickMachine::SpinStopUpdate();
    if (spinning && held && !SpinEventDataN->IsSpinning && !endStarted_) {
        endStarted_ = true;
        StartCoroutine(SpinEndProcess());
    }
}

// The slide comes before the opening, and both flags are set even when there was nothing to do.
// They must be true before SpinEndDispatch, since HoldsSpinEnd would otherwise still report this
// spin as held.
engine::Routine SlotMachineController_ReDedUv::SpinEndProcess() {
    if (IsSlideDue) co_await SlideProcess();
    IsSpecialMove_BeforeEnd_Complete = true;
    co_await OpenProcess();
    IsSpecialOpen_BeforeEnd = true;
    SpinEndDispatch();
}

// The texts and rows are taken by value because the coroutine reads them after the caller's
// temporaries may be gone. The wait at the end runs even when the effect is missing, so the timing
// of the slide does not depend on the bundle.
engine::Routine SlotMachineController_ReDedUv::MarkRows(std::string effect, std::string animation,
                                                        std::vector<std::int32_t> rows, float seconds) {
    const engine::GameObject* mark =
        Session().Effects() != nullptr ? Session().Effects()->GetSymbolEffect(effect) : nullptr;
    const CellList& result = Grid().CurReelSymbolResultListDic[Rules::BigReel];
    for (const std::int32_t row : rows) {
        if (row < 0 || row >= static_cast<std::int32_t>(result.size()) || !result[static_cast<std::size_t>(row)])
            continue;
        if (mark != nullptr)
            result[static_cast<std::size_t>(row)]->EffectOnceContinue(mark, animation, 0, seconds, 0, 0.0f, 0.0f, -1.0f,
                                                                      nullptr);
    }
    co_await engine::WaitForSecondsRealtime(seconds);
    co_await engine::NextFrame{};
}

// Outside free spins it marks the visible part of the big symbol and glides the reel into place;
// in free spins that is skipped. The jackpot marks, or a short rest in their place, follow in both
// cases.
engine::Routine SlotMachineController_ReDedUv::SlideProcess() {
    co_await engine::NextFrame{};
    const bool inFree = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    const std::int32_t s = SpinStopReel3ShiftCount;
    if (!inFree) {
        // The rows of the big symbol inside the window at the stop, from the top.
        std::vector<std::int32_t> inside;
        for (std::int32_t row = Rules::Rows - 1; row >= 0; --row) {
            // Row r of the symbol stands at r + s when the reel stops. With three rows and a shift
            // of -1, rows 2 and 1 stand at 1 and 0 and are marked, while row 0 would be at -1,
            // below the window.
            if (row + s >= 0 && row + s < Rules::Rows) inside.push_back(row);
        }
        PlaySound("EffectSymbol_Move1_Au");
        {
            auto marks = MarkRows(std::string("EffectSymbol_MovePre"), std::string("animation2"), inside, MarkSeconds);
            co_await std::move(marks);
        }
        if (s != 0) {
            const float h = Grid().SymbolHeight();
            const float reelY = Grid().CurSlotReelPosList[Rules::BigReel].y;
            // Cells in this band glide and the rest jump, as they are out of the picture. With the
            // reel at 0 and a height of 100, an upward slide covers -220 to 220 and a downward one
            // -20 to 420; the 20 is slack for cells standing right on the edge.
            const float low = s < 0 ? reelY - 2.0f * h - 20.0f : reelY - 20.0f;
            const float high = s < 0 ? reelY + 2.0f * h + 20.0f : reelY + 4.0f * h + 20.0f;
            for (const auto& cell : Grid().CurReelSymbolListDic[Rules::BigReel]) {
                if (cell == nullptr) continue;
                engine::Transform* t = cell->transform();
                // A tween still running on the cell would go on moving it against the new target,
                // so it is stopped before the position is read.
                tween::TweenManager::Kill(t);
                const float y = t->localPosition().y;
                // A positive shift lowers the cell and a negative one raises it: at a height of
                // 100, a shift of -1 takes a cell from 0 to 100. Gliding and jumping cells use the
                // same target, so their spacing is kept.
                const float to = y - static_cast<float>(s) * h;
                if (y >= low && y <= high) {
                    tween::LocalMoveYTo(t, to, GlideSeconds)->SetUpdate(true);
                } else {
                    auto at = t->localPosition();
                    at.y = to;
                    at.z = 0.0f;
                    t->SetLocalPosition(at);
                }
            }
            PlaySound("EffectSymbol_Move2_Au");
            engine::ScreenListener::Get().Shown(ShownSlide, "reel " + std::to_string(Rules::BigReel + 1) + " slides " +
                                                                (s > 0 ? "down " : "up ") + std::to_string(std::abs(s)) +
                                                                (std::abs(s) == 1 ? " row" : " rows"));
            co_await engine::WaitForSecondsRealtime(GlideRest);
        } else {
            engine::ScreenListener::Get().Shown(ShownSlide, "reel " + std::to_string(Rules::BigReel + 1) +
                                                                " shows it whole");
        }
        co_await engine::NextFrame{};
    }
    if (SpinEventDataN && SpinEventDataN->IsGotJackpotResult) {
        PlaySound("EffectSymbol_Move3_Au");
        engine::ScreenListener::Get().Shown(ShownSlide, "reel " + std::to_string(Rules::BigReel + 1) +
                                                            " marked for the jackpot pick");
        auto marks = MarkRows(std::string("EffectSymbol_MoveEnd"), std::string("animation3"),
                              std::vector<std::int32_t>{2, 1, 0}, JackpotMarkSeconds);
        co_await std::move(marks);
    } else {
        co_await engine::WaitForSecondsRealtime(NoMarkSeconds);
        co_await engine::NextFrame{};
    }
    // The cells stand on their own rows now, so the shift and the landing offset go back to 0;
    // left in place, they would still describe a reel that is out of line.
    SpinStopReel3ShiftCount = 0;
    if (static_cast<std::size_t>(Rules::BigReel) < Grid().LandingRows.size()) Grid().LandingRows[Rules::BigReel] = 0;
}

// Turns the closed cells into the symbols of the result. With no closed cells it returns without a
// wait, so an ordinary spin is not delayed.
engine::Routine SlotMachineController_ReDedUv::OpenProcess() {
    if (closed_.empty() || !Grid().CurSlotData) co_return;
    const engine::GameObject* opening =
        Session().Effects() != nullptr ? Session().Effects()->GetSymbolEffect("EffectSymbol_OpenRect") : nullptr;
    bool opened = false;
    std::string shown;
    for (const auto& closed : closed_) {
        const CellList& result = Grid().CurReelSymbolResultListDic[closed.Reel];
        const SymbolList& grid = Grid().CurReelSymbolResultDataListDic[closed.Reel];
        const auto row = static_cast<std::size_t>(closed.Row);
        // A closed cell without a matching cell or symbol is passed over, and the others still
        // open.
        if (row >= result.size() || row >= grid.size() || !result[row] || !grid[row]) continue;
        SymbolController* cell = result[row].get();
        cell->Intial(Grid().DrawnSymbol(grid[row]), nullptr, SpinEventDataN, false, closed.Reel, false, nullptr, -1);
        cell->SetSymbolIconAlpha(1.0f);
        if (opening != nullptr) cell->EffectOnceContinue(opening, "animation", 0, OpenSeconds, 0, 0.0f, 0.0f, -1.0f, nullptr);
        opened = true;
        if (!shown.empty()) shown += ", ";
        // Reel and row are told from one and from the top: with three rows, reel index 0 and row
        // index 2 read "reel 1 row 1".
        shown += "reel " + std::to_string(closed.Reel + 1) + " row " + std::to_string(Rules::Rows - closed.Row) +
                 " opens into " + std::to_string(grid[row]->Id);
    }
    // When every closed cell was passed over there is nothing to see, so the sound, the shown text
    // and the wait are left out too.
    if (!opened) co_return;
    PlaySound("EffectSymbol_Open_Au");
    engine::ScreenListener::Get().Shown(ShownOpen, shown);
    co_await engine::WaitForSecondsRealtime(OpenWait);
}
