/*
 * Plays a hold-and-spin series in levels: a full grid is collected at the current level's
 * multiplier, and the reply can then open another level with fresh re-spins on a cleared grid.
 * ReSpinType holds the level the reply names, while InReSpinType holds the level being played;
 * LevelUp moves the first into the second once the collection ends. LevelUp also raises the flags
 * that make the next OnSpin run the banner and display effects before the base spin, and that make
 * SpinStartIntial clear the held chips. The coroutines report back through busy flags, which other
 * steps poll, so each must be raised before the waiting begins and lowered at the end. Separately,
 * the replies choose which face the random symbol is drawn with.
 */
#include "machines/hold/SlotMachineController_Riduviza.h"

#include <array>

#include "machines/kit/replay/ReplayChips.h"
#include "protocol/ProtoMessages.h"

#include <algorithm>
#include <string>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "machines/hold/TipFreeSpinTips_Riduviza.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/registry/SymbolWords.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Text.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/hold/Rules_Zoredi.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/data/SaturatingSum.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "ui/effects/numbers/IconNumberAuto.h"

// Called to build the base class's arguments, before the members of this object exist, so it must
// not read any of them.
HoldChipTable::Layout SlotMachineController_Riduviza::ChipBand() {
    HoldChipTable::Layout layout;
    layout.FirstChip = 15;
    layout.LastChip = 27;
    layout.Decimals = true;
    layout.ShortLabels = true;
    return layout;
}

SlotMachineController_Riduviza::SlotMachineController_Riduviza()
    // No pool to ask for (its ticker hears the answers of Zoredi's pools); a full grid from an ordinary spin opens
    // the series, whose first re-spin collects it at the first level.
    : HoldAndSpinMachine(
          {.Machine = "Riduviza",
           .Chips = ChipBand(),
           .GiftChip = GiftChip,
           .PoolsEvent = slotdef::Rules_Zoredi::JackpotPools.Event,
           .AskPools = nullptr,
           .CollectsFullGridAtOnce = false,
           // The hand-over waits the whole line delay, in the base game and in free spins alike.
           .FreeSpins = {.HandOver = 1.0f, .HandOverInFreeSpins = 1.0f, .StartTotal = FreeSpinPacing::Total::Zero}},
          std::make_unique<OwnGrid>(*this)) {
    // The level's multiplier enters a collection through the bet, so the chips' own multipliers
    // stay untouched.
    Steps.CollectionBet = [this](const SpinEventData& spin) { return LevelBet(spin); };
    Steps.CollectionStarting = [this](const std::vector<HoldCollection::Cell>& cells) { FullGridShown(cells); };
    // Keeps the collection waiting while the multiplier image is in the air. The flight has to
    // lower the flag at its end, or the hold would stay.
    CollectionHolds.Add("RiduvizaMultiplierFlight", [this] { return IsRespinMultiplierFlying; });
    Steps.ReSpinStart = [this] { return SeriesStartRoutine(); };
    Steps.CollectionEnding = [this](SpinEventData& spin) { LevelUp(spin); };
    // A re-spin that holds a new chip asks for the counter's reset effect before the next re-spin.
    Steps.ReSpinLanded = [this](const std::vector<HoldCollection::Cell>& added) {
        if (!added.empty() && ReSpinLoop.LandResets()) IsRespinCountAddNeed = true;
        return false;
    };
    ResumeTable = [this](const ProtoMessage::JoinRoomResp& room) {
        // Free spins that were won but not begun are set aside while the open series is finished.
        // With 0 played, 2 re-spins left and 8 free spins left this gives 8; with 3 already played
        // it gives 0.
        FreeSpinsAfterReSpins = room.already_free_spin_number < 1 && room.respin_left_count > 0
                                    ? std::max(0, room.left_free_spin_number)
                                    : 0;
        return Resume(room);
    };
}

SlotMachineController::ResumePlan SlotMachineController_Riduviza::Resume(const ProtoMessage::JoinRoomResp& room) {
    // The same condition as in ResumeTable: an open series goes first only if no free spin has
    // been played. In the other cases the base class decides.
    if (room.already_free_spin_number < 1 && room.respin_left_count > 0)
        return {.ReSpins = true, .Continue = SlotEvents::SpinReStartStartTip};
    return BaseResumePlan(room);
}

void SlotMachineController_Riduviza::SlotMachineIntial() {
    // Its own free-spin pop-ups, when the scene links none.
    ChildParts::AdoptStartDialog<TipFreeSpinStartStart_Riduviza>(*this);
    if (!FreeSpinEndStartTip) {
        if (auto* tip = gameObject()->GetComponentInChildren<TipFreeSpinEndStart_Riduviza>(true))
            FreeSpinEndStartTip = tip->gameObject();
    }
    const auto& room = Session().Room();
    // Sets the random symbol's face from the join reply before the base class initialises the
    // machine.
    if (room) RandomFaceSet(room->rand_element);
    HoldAndSpinMachine::SlotMachineIntial();
    DisplaysLink();
    if (!SpinEventDataN || !room || !SpinEventDataN->IsReSpin) return;
    // A resumed series plays on at its stored level.
    const std::int32_t level = room->feature_mode;
    // Both levels are set alike, so LevelUp sees no change until a reply names another one. A
    // stored level outside the table falls back to 0: with four multipliers, 3 is kept and 4
    // becomes 0.
    SpinEventDataN->InReSpinType = SpinEventDataN->ReSpinType =
        level >= 0 && level < static_cast<std::int32_t>(RespinMultiplerTipBig_CountSet.size()) ? level : 0;
}

// Level 0 is the first entry of the table. A level outside it counts as x1, so bets and texts
// built on it show the plain value.
std::int64_t SlotMachineController_Riduviza::LevelMultiplier(std::int32_t level) const {
    return level >= 0 && level < static_cast<std::int32_t>(RespinMultiplerTipBig_CountSet.size())
               ? RespinMultiplerTipBig_CountSet[static_cast<std::size_t>(level)]
               : 1;
}

void SlotMachineController_Riduviza::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    HoldAndSpinMachine::ApplySpinFeatures(reply);
    SpinEventData& spin = *SpinEventDataN;
    // One kind of free spins; the reply's mode is the re-spins' level.
    spin.FreeSpinType = 0;
    // Only the announced level changes here. InReSpinType has to keep the old one, because the
    // full grid of this same reply is still to be collected at it. A mode of 0 leaves ReSpinType
    // as the base class set it.
    if (reply.re_spin_num > 0 && reply.feature_mode > 0) spin.ReSpinType = reply.feature_mode;
    // Inside a series only a collection wins, and a reply that opens the next level names its re-spins, which
    // keeps the decoding from counting its win in the series' total: it counts here. Inside free spins the
    // decoding, next, counts such a reply's win in the free spins' total (as for the spin that opens a series),
    // which takes the series' total whole at its end: it is taken off that total here for the decoding to add
    // back, so that the bottom bar, adding the two totals, counts it once.
    if (spin.IsReSpinStart && reply.re_spin_num > 0 && reply.win_sum > 0) {
        spin.ReSpinAmountSum = SaturatingSum::Add(spin.ReSpinAmountSum, reply.win_sum, "re-spin total");
        // With a free-spin total of 1000 and a win of 300, the total drops to 700 here and the
        // decoding brings it back to 1000. The 300 then stands in the series' total alone, and the
        // bar adds up to 1300.
        if (spin.IsFreeSpin) spin.FreeSpinAmountSum -= reply.win_sum;
    }
}

void SlotMachineController_Riduviza::SpinStartIntial() {
    // While the series' end tip is on, the chips are kept; the request is dropped below in either
    // case.
    if (IsRespinClearNeed && !IsOnReSpinEndEndTip) {
        // A new level: the chips of the last one leave with its first spin.
        StickyLayer.Clear();
        // Starts the layer again with no held cells, ahead of the base class's spin start, so that
        // the new level's first spin finds it empty.
        StickyLayer.Start({}, false);
    }
    IsRespinClearNeed = false;
    // The pre-spin step has taken what it was asked for.
    IsRespinCountAddNeed = false;
    HoldAndSpinMachine::SpinStartIntial();
    // The reply of the spin before names the face the random symbol scrolls by as in this one.
    const auto& stored = Session().StoredSpin();
    // A stored spin without a reply leaves the face as it is.
    if (stored && stored->SpinResp_N) RandomFaceSet(stored->SpinResp_N->rand_element);
}

// Turns a spin request away while the pre-spin effects or a collection run. Otherwise it goes
// straight to the base class, unless a counter reset is due, in which case PreSpinRoutine plays
// first and makes the base call itself.
SlotMachineController::EventResult SlotMachineController_Riduviza::OnSpin(EventArg data) {
    if (IsOnSpin_PreProcess || IsCollecting()) return nullptr;
    // The counter flag alone decides on the detour. LevelUp raises it together with the multiplier
    // flag, so a new level takes this way too.
    if (!IsRespinCountAddNeed || !SpinEventDataN || SpinEventDataN->IsSpinning) {
        HoldAndSpinMachine::OnSpin(std::move(data));
        CounterShown();
        return nullptr;
    }
    // Raised before the coroutine starts, so that a second request cannot start another one and
    // spin twice.
    IsOnSpin_PreProcess = true;
    StartCoroutine(PreSpinRoutine(std::move(data)));
    return nullptr;
}

// Shows what changed since the last spin, then starts the spin that was asked for. A new level
// plays banner, multiplier and counter; a new chip alone plays the counter. The event is held by
// value because it has to last across the waits.
engine::Routine SlotMachineController_Riduviza::PreSpinRoutine(EventArg data) {
    // Remembered in a local because it is needed on both sides of the banner's wait.
    const bool level = IsRespinMultiplerAddNeed;
    if (level) {
        // The banner raises its busy flag as its first step and lowers it as its last, so the loop
        // below waits for the whole of it.
        StartCoroutine(BigBannerRoutine());
        while (OnReSpinAddMutiplierBigTip_IsProcess) co_await engine::NextFrame();
    }
    const SpinEventData* spin = SpinEventDataN.get();
    if (level && spin != nullptr) {
        IsRespinMultiplerAddNeed = false;
        // LevelUp has already moved InReSpinType on, so this is the new level's multiplier. The
        // routine is not awaited: it runs beside the counter's reset, and PreSpinSeconds below
        // covers both.
        StartCoroutine(DisplayResetRoutine(RespinMultiplerRect.get(), RespinMultiplerTex.get(),
                                           std::to_string(LevelMultiplier(spin->InReSpinType)) + "X",
                                           RespinMultiplierAddEffectRect.get(), true));
        engine::ScreenListener::Get().Shown(
            ShownPreSpin, "multiplier display: x" + std::to_string(LevelMultiplier(spin->InReSpinType)));
    }
    if (IsRespinCountAddNeed && spin != nullptr) {
        IsRespinCountAddNeed = false;
        const std::int32_t count = spin->ReSpinCount;
        // The counter shows 0 to 3; a count beyond keeps what it shows.
        const std::string shown = count >= 0 && count <= LevelReSpins
                                      ? std::to_string(count)
                                      : (RespinCountNumTex ? RespinCountNumTex->text : std::string());
        StartCoroutine(DisplayResetRoutine(RespinCountRect.get(), RespinCountNumTex.get(), shown,
                                           RespinCountAddEffectRect.get(), false));
        engine::ScreenListener::Get().Shown(ShownPreSpin, "counter reset: " + shown + " re-spins");
    }
    co_await engine::WaitForSeconds(PreSpinSeconds);
    // The effects are over: the next ones are news again.
    engine::ScreenListener::Get().Shown(ShownPreSpin, "hidden");
    IsOnSpin_PreProcess = false;
    // Calls the base class directly; going through OnSpin again would repeat its checks on the
    // flags.
    HoldAndSpinMachine::OnSpin(std::move(data));
    CounterShown();
}

// Brings the counter in line with the spin data after the base class has started the spin. Outside
// a series nothing is written, and a count beyond the range leaves the old text: 2 shows "2", 4
// changes nothing.
void SlotMachineController_Riduviza::CounterShown() {
    if (!SpinEventDataN || !SpinEventDataN->IsReSpinStart || !RespinCountNumTex) return;
    const std::int32_t count = SpinEventDataN->ReSpinCount;
    if (count >= 0 && count <= LevelReSpins) RespinCountNumTex->text = std::to_string(count);
}

SlotMachineController::EventResult SlotMachineController_Riduviza::OnReSpinStartStartTip(EventArg data) {
    // Read before the base handler runs, since SeriesStartRoutine needs it to tell a resumed
    // series from a new one.
    seriesResumed_ = SpinEventDataN && SpinEventDataN->IsReSpinContinue;
    return HoldAndSpinMachine::OnReSpinStartStartTip(std::move(data));
}

// Fills in the two displays, lets them grow, shows the banner for a new series, and ends by
// dispatching the event that closes the start tip.
engine::Routine SlotMachineController_Riduviza::SeriesStartRoutine() {
    // The displays show the count and the level, growing to their height in DisplayGrowSeconds after as long.
    if (SpinEventDataN) {
        // Here a count out of range is clamped instead of skipped, as there is no earlier text of
        // this series to keep: 5 shows "3".
        if (RespinCountNumTex)
            RespinCountNumTex->text = std::to_string(std::clamp(SpinEventDataN->ReSpinCount, 0, LevelReSpins));
        if (RespinMultiplerTex)
            RespinMultiplerTex->text = std::to_string(LevelMultiplier(SpinEventDataN->InReSpinType)) + "X";
    }
    for (engine::RectTransform* display : {RespinCountRect.get(), RespinMultiplerRect.get()}) {
        if (display == nullptr) continue;
        // A tween left from an earlier reset would go on writing the scale and spoil the flat
        // start set below.
        tween::TweenManager::Kill(display->transform());
        display->gameObject()->SetActive(true);
        display->transform()->SetLocalScale(engine::Vector3(1.0f, 0.0f, 1.0f));
        tween::ScaleYTo(display->transform(), 1.0f, DisplayGrowSeconds)->SetDelay(DisplayGrowSeconds).SetUpdate(true);
    }
    co_await engine::WaitForSecondsRealtime(SeriesStartSeconds);
    // A resumed series goes without the banner, and the mark is taken back below so that it
    // applies to one start only.
    if (!seriesResumed_) {
        StartCoroutine(BigBannerRoutine());
        while (OnReSpinAddMutiplierBigTip_IsProcess) co_await engine::NextFrame();
    }
    seriesResumed_ = false;
    Dispatcher::Dispatch(SlotEvents::SpinReStartEndTip);
}

// Shows the level's multiplier in a banner that grows, stays and shrinks. It takes twice
// BannerScaleSeconds plus BannerSeconds, and callers wait for it through the busy flag.
engine::Routine SlotMachineController_Riduviza::BigBannerRoutine() {
    OnReSpinAddMutiplierBigTip_IsProcess = true;
    const std::int64_t multiplier = SpinEventDataN ? LevelMultiplier(SpinEventDataN->InReSpinType) : 1;
    // Works on a copy, so the template keeps its placeholder for the next level. The 3 below is
    // the length of "{0}": "WIN {0}" at a multiplier of 5 becomes "WIN 5". A text without the
    // placeholder is shown as it stands.
    std::string text = RespinMultiplerTipBig_CountTexSet;
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(multiplier));
    if (RespinMultiplerTipBig_CountTex) RespinMultiplerTipBig_CountTex->text = text;
    engine::ScreenListener::Get().Shown(ShownPreSpin, "multiplier banner: " + std::to_string(multiplier) + "X");
    engine::RectTransform* banner = RespinMultiplerTipBig_Rect.get();
    engine::RectTransform* bg = RespinMultiplerTipBig_BgRect.get();
    if (banner != nullptr) {
        // Reparented first, because the local scale and position set next count from the new
        // parent.
        if (FrontContainer) banner->transform()->SetParent(FrontContainer->transform(), false);
        banner->transform()->SetLocalScale(engine::Vector3::one());
        banner->transform()->SetLocalPosition(engine::Vector3::zero());
        banner->gameObject()->SetActive(true);
    }
    if (bg != nullptr) {
        tween::TweenManager::Kill(bg->transform());
        bg->transform()->SetLocalScale(engine::Vector3::zero());
        tween::ScaleTo(bg->transform(), 1.0f, BannerScaleSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
    // Waits in real time, as the tweens are set to run, so that both keep in step whatever the
    // game's time scale is.
    co_await engine::WaitForSecondsRealtime(BannerScaleSeconds);
    co_await engine::WaitForSecondsRealtime(BannerSeconds);
    if (bg != nullptr)
        tween::ScaleTo(bg->transform(), 0.0f, BannerScaleSeconds)->SetEase(tween::Ease::InBack).SetUpdate(true);
    co_await engine::WaitForSecondsRealtime(BannerScaleSeconds);
    // Put away only after the shrinking has had its time; otherwise the banner would vanish in the
    // middle of it.
    if (banner != nullptr) {
        if (TipContainer) banner->transform()->SetParent(TipContainer->transform(), false);
        banner->gameObject()->SetActive(false);
    }
    OnReSpinAddMutiplierBigTip_IsProcess = false;
}

// Changes a display's number out of sight: the effect starts, the display shrinks to nothing, the
// text is swapped, and the display grows back. The number is a copy because the caller's string is
// gone before the waits are over. Each pointer may be null, which skips its part but keeps the
// timing.
engine::Routine SlotMachineController_Riduviza::DisplayResetRoutine(engine::RectTransform* display, engine::Text* text,
                                                                    std::string number, engine::RectTransform* effect,
                                                                    bool setupPose) {
    skeleton::SkeletonGraphic* skeleton = effect ? effect->GetComponent<skeleton::SkeletonGraphic>() : nullptr;
    if (effect != nullptr) effect->gameObject()->SetActive(true);
    if (skeleton != nullptr) {
        skeleton->timeScale = 1.0f;
        if (setupPose) skeleton->SetToSetupPose();
        // Clears what an earlier run left on the tracks, so that the animation starts from its
        // beginning and plays once.
        skeleton->state().ClearTracks();
        skeleton->state().SetAnimation(0, "chongzhi", false);
    }
    co_await engine::WaitForSecondsRealtime(DisplayResetLeadSeconds);
    if (display != nullptr) {
        tween::TweenManager::Kill(display->transform());
        display->transform()->SetLocalScale(engine::Vector3::one());
        tween::ScaleTo(display->transform(), 0.0f, LabelTurnSeconds)->SetEase(tween::Ease::InBack).SetUpdate(true);
    }
    co_await engine::WaitForSecondsRealtime(LabelTurnSeconds);
    // Swapped at scale zero, when the change cannot be seen.
    if (text != nullptr) text->text = number;
    if (display != nullptr)
        tween::ScaleTo(display->transform(), 1.0f, LabelTurnSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    co_await engine::WaitForSecondsRealtime(DisplayResetRestSeconds);
    if (skeleton != nullptr) skeleton->state().ClearTracks();
    if (effect != nullptr) effect->gameObject()->SetActive(false);
}

// Links the displays, the banner and the flight's objects, creating those the scene does not have,
// so the code below can use the results without null checks. It ends with the banner and effects
// hidden and both busy flags down.
void SlotMachineController_Riduviza::DisplaysLink() {
    engine::Transform* root = transform();
    // Looks the path up from the machine's root and, failing that, creates an object named after
    // the last part: "RespinMultiplerTipBig/Bg" makes "Bg" under the given parent. Parents
    // therefore have to be linked before their children.
    const auto made = [root](const char* path, engine::Transform* parent) {
        if (auto* found = ChildParts::Part<engine::RectTransform>(root, path)) return found;
        const std::string_view name(path);
        const auto slash = name.rfind('/');
        auto* object = engine::GameObject::Create(
            std::string(slash == std::string_view::npos ? name : name.substr(slash + 1)), parent->gameObject());
        return object->AddComponent<engine::RectTransform>();
    };
    const auto text = [root](const char* path, engine::RectTransform* owner) {
        if (auto* found = ChildParts::Part<engine::Text>(root, path)) return found;
        // The name follows the owner so that it matches the last part of the paths used below:
        // "Count" under "Bg", "Text" elsewhere.
        auto* object =
            engine::GameObject::Create(owner->gameObject()->name() == "Bg" ? "Count" : "Text", owner->gameObject());
        object->AddComponent<engine::RectTransform>();
        return object->AddComponent<engine::Text>();
    };
    RespinMultiplerTipBig_Rect = made("RespinMultiplerTipBig", root);
    RespinMultiplerTipBig_BgRect = made("RespinMultiplerTipBig/Bg", RespinMultiplerTipBig_Rect->transform());
    RespinMultiplerTipBig_CountTex = text("RespinMultiplerTipBig/Bg/Count", RespinMultiplerTipBig_BgRect.get());
    RespinCountRect = made("RespinCount", root);
    RespinCountNumTex = text("RespinCount/Text", RespinCountRect.get());
    RespinMultiplerRect = made("RespinMultipler", root);
    RespinMultiplerTex = text("RespinMultipler/Text", RespinMultiplerRect.get());
    // A link that is already set is kept here, while the neighbouring fields take whatever the
    // lookup gives.
    if (!RespinCountAddEffectRect) RespinCountAddEffectRect = made("RespinCountAddEffect", root);
    RespinMultiplierAddEffectRect = made("RespinMultiplierAddEffect", root);
    RespinMultipler_FlyRect = made("RespinMultipler_Fly", root);
    RespinMultipler_FlyImaRect = made("RespinMultipler_Fly/Ima", RespinMultipler_FlyRect->transform());
    RespinMultipler_FlyPlaceHolderRect = made("RespinMultipler_FlyPlaceHolder", root);
    TipReSpinMutiplier_Effect_Rect = made("TipReSpinMutiplier_Effect", root);
    // Emptied first, so that linking again does not add a second set.
    TipReSpinMutiplier_Effect_Pars.clear();
    // The order matters: MultiplierFlightRoutine plays 0 to 2 during the flight and 3 and 4 on
    // arrival.
    for (int i = 0; i < 5; ++i) {
        const std::string path = "TipReSpinMutiplier_Effect/Par_" + std::to_string(i);
        engine::RectTransform* par = made(path.c_str(), TipReSpinMutiplier_Effect_Rect->transform());
        // A system found in the scene keeps its own settings. One added here plays only when told
        // to, once, and on unscaled time like the tweens around it.
        if (par->GetComponent<particles::ParticleSystem>() == nullptr) {
            auto* system = par->gameObject()->AddComponent<particles::ParticleSystem>();
            system->playOnAwake = false;
            system->looping = false;
            system->useUnscaledTime = true;
        }
        TipReSpinMutiplier_Effect_Pars.emplace_back(par->gameObject());
    }
    IsRespinMultiplierFlying = false;
    // The banner waits hidden under the tip container; the effects hidden.
    if (TipContainer) RespinMultiplerTipBig_Rect->transform()->SetParent(TipContainer->transform(), false);
    for (const auto& rect : {RespinMultiplerTipBig_Rect, RespinCountAddEffectRect, RespinMultiplierAddEffectRect,
                             RespinMultipler_FlyRect, TipReSpinMutiplier_Effect_Rect})
        rect->gameObject()->SetActive(false);
    OnReSpinAddMutiplierBigTip_IsProcess = false;
}

// Takes the first id of the list as the random symbol's face. An empty list or an unchanged id
// does nothing, so the listener hears of changes only.
void SlotMachineController_Riduviza::RandomFaceSet(const std::vector<std::int32_t>& ids) {
    if (ids.empty() || ids.front() == Rand_EndId) return;
    const auto face = Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(ids.front()) : nullptr;
    // The random symbol may not stand for itself, as DrawnSymbol would then find no other face to
    // draw. Without slot data there is nothing to check against, and the id is taken as it comes.
    if (Grid().CurSlotData && (!face || ids.front() == Rand_Id)) {
        AppUtilities::Debugger::Warn("Riduviza: the random symbol cannot show symbol {0}; it keeps showing {1}",
                                     static_cast<std::int64_t>(ids.front()), static_cast<std::int64_t>(Rand_EndId));
        return;
    }
    Rand_EndId = ids.front();
    engine::ScreenListener::Get().Shown(ShownRandom, SymbolWords::Of(Grid().CurSlotData.get(), Rand_EndId));
}

// Null without slot data or for an unknown id; DrawnSymbol then draws the random symbol's own
// face.
std::shared_ptr<SymbolData> SlotMachineController_Riduviza::GetRandomSymbol() const {
    return Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(Rand_EndId) : nullptr;
}

// Swaps the face only for drawing: the symbol passed in is not changed. The replacement still goes
// through the base class, like other symbols.
std::shared_ptr<SymbolData> SlotMachineController_Riduviza::OwnGrid::DrawnSymbol(
    const std::shared_ptr<SymbolData>& symbol) const {
    if (symbol && symbol->Id == Rand_Id) {
        if (auto shown = Machine().GetRandomSymbol()) return HoldAndSpinMachine::OwnGrid::DrawnSymbol(shown);
    }
    return HoldAndSpinMachine::OwnGrid::DrawnSymbol(symbol);
}

SlotMachineController::EventResult SlotMachineController_Riduviza::OnReSpinStart(EventArg data) {
    // Read before the base handler, which may itself set these flags; read afterwards, a new
    // series could pass for a running one and keep an old level.
    const bool running = SpinEventDataN && (SpinEventDataN->IsReSpinStart || SpinEventDataN->IsReSpinning);
    HoldAndSpinMachine::OnReSpinStart(data);
    // A new series always opens at the first level.
    if (!running && SpinEventDataN) SpinEventDataN->InReSpinType = SpinEventDataN->ReSpinType = 0;
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Riduviza::OnReSpinEndEndTip(EventArg data) {
    // The base handler goes first, so requests raised during it are dropped as well.
    const auto result = HoldAndSpinMachine::OnReSpinEndEndTip(data);
    // A series that ended on a new chip asks for no effect after it.
    IsRespinCountAddNeed = IsRespinMultiplerAddNeed = false;
    return result;
}

SlotMachineController::EventResult SlotMachineController_Riduviza::OnFreeSpinStart(EventArg data) {
    if (SpinEventDataN) SpinEventDataN->FreeSpinType = 0;
    return HoldAndSpinMachine::OnFreeSpinStart(data);
}

// With a bet of 100 at x3, a full grid is counted at 300, so a chip of 2 gives 600. If the grid is
// not full, the bet stays 100 and the chip gives 200.
std::int64_t SlotMachineController_Riduviza::LevelBet(const SpinEventData& spin) const {
    // A full grid counts its chips at the level's multiplier: multiplier x (bet x level), rounded once per chip
    // as the server pays it.
    return FullGrid() ? spin.Bet * LevelMultiplier(spin.InReSpinType) : spin.Bet;
}

// Runs as a collection starts: reports the labels and, for a full grid, sends the multiplier
// flying onto the chips while the collection is held.
void SlotMachineController_Riduviza::FullGridShown(const std::vector<HoldCollection::Cell>& cells) {
    if (!SpinEventDataN) return;
    // The chips' labels as the collection will count them, in its order.
    const std::int64_t bet = CollectionBet(*SpinEventDataN);
    std::string labels;
    for (const auto& cell : HoldCollection::Order(cells)) {
        const auto chip = RedidiChipSymbolStatistics_N.ChipSymbolData_Id(cell.SymbolId);
        // A cell whose symbol is not in the chip table has no value to show.
        if (!chip) continue;
        labels += (labels.empty() ? "" : " ") + RedidiChipSymbolStatistics_N.Label(*chip, bet).Text();
    }
    engine::ScreenListener::Get().Shown(ShownLabels, labels);
    // A collection of a grid that is not full ends here, without a flight and without a hold.
    if (!FullGrid() || !Grid().CurReelSymbolResultStickyListDic) return;
    const std::int64_t multiplier = LevelMultiplier(SpinEventDataN->InReSpinType);
    engine::ScreenListener::Get().Shown(ShownLevel, "full grid: chips x" + std::to_string(multiplier));
    // Raised before the coroutine is started, so that the hold already stands when the collection
    // next asks.
    IsRespinMultiplierFlying = true;
    StartCoroutine(MultiplierFlightRoutine(cells, multiplier));
}

// Carries the multiplier from its display to the reel frame, then turns the chips' labels to their
// multiplied values. The cells are taken by value because the caller's list may be gone after the
// first wait.
engine::Routine SlotMachineController_Riduviza::MultiplierFlightRoutine(std::vector<HoldCollection::Cell> cells,
                                                                        std::int64_t multiplier) {
    engine::RectTransform* fly = RespinMultipler_FlyRect.get();
    engine::Transform* image = RespinMultipler_FlyImaRect ? RespinMultipler_FlyImaRect->transform() : nullptr;
    // Indexes past the list and empty entries are skipped, so the flight also runs with fewer
    // effects. Hiding does not call Play.
    const auto particles = [this](std::initializer_list<std::size_t> which, bool shown) {
        for (const std::size_t i : which) {
            if (i >= TipReSpinMutiplier_Effect_Pars.size() || !TipReSpinMutiplier_Effect_Pars[i]) continue;
            engine::GameObject* par = TipReSpinMutiplier_Effect_Pars[i].get();
            par->SetActive(shown);
            if (auto* system = par->GetComponent<particles::ParticleSystem>(); system != nullptr && shown)
                system->Play();
        }
    };
    // a. The image grows on the multiplier display.
    if (fly != nullptr) {
        fly->gameObject()->SetActive(true);
        if (RespinMultiplerRect) fly->transform()->SetPosition(RespinMultiplerRect->transform()->position());
    }
    // The placeholder is put on the reel frame to serve as the flight's target; without a frame it
    // stays where it is.
    if (RespinMultipler_FlyPlaceHolderRect && BgFrame)
        RespinMultipler_FlyPlaceHolderRect->transform()->SetPosition(BgFrame->transform()->position());
    if (image != nullptr) {
        tween::TweenManager::Kill(image);
        image->gameObject()->SetActive(true);
        // The image starts at 0.18, reaches 0.252 on the display and 1.2 by the end of the flight.
        image->SetLocalScale(engine::Vector3::one() * 0.18f);
        tween::ScaleTo(image, 0.252f, FlightGrowSeconds)->SetUpdate(true);
    }
    if (TipReSpinMutiplier_Effect_Rect) TipReSpinMutiplier_Effect_Rect->gameObject()->SetActive(true);
    // All are switched off first, so that each shows only from its own step on.
    particles({0, 1, 2, 3, 4}, false);
    engine::ScreenListener::Get().Shown(ShownLevel, "the x" + std::to_string(multiplier) + " flies onto the grid");
    co_await engine::WaitForSecondsRealtime(FlightGrowSeconds);
    // b. It flies to the reel frame, growing.
    if (fly != nullptr && RespinMultipler_FlyPlaceHolderRect) {
        const engine::Vector3 target = RespinMultipler_FlyPlaceHolderRect->transform()->position();
        tween::MoveTo(fly->transform(), target, FlightSeconds)->SetUpdate(true);
    }
    // The scale is tweened on the image and the movement on its parent, so the two run together
    // without touching the same transform.
    if (image != nullptr) tween::ScaleTo(image, 1.2f, FlightSeconds)->SetUpdate(true);
    particles({0, 1, 2}, true);
    co_await engine::WaitForSecondsRealtime(FlightSeconds);
    // c.
    particles({3, 4}, true);
    co_await engine::WaitForSecondsRealtime(FlightSeconds);
    // d. The image goes; the chips' labels shrink.
    if (image != nullptr) image->gameObject()->SetActive(false);
    std::vector<std::pair<IconNumberAuto*, std::shared_ptr<ChipSymbolData>>> labels;
    for (const auto& cell : cells) {
        // Labels sit on the held copies of the symbols. A cell without a copy, a label or a known
        // chip is left out of both the shrinking and the growing.
        SymbolController* copy = Grid().HeldCopy(cell.Reel, cell.Row);
        IconNumberAuto* label = copy != nullptr ? LabelOf(*copy) : nullptr;
        auto chip = RedidiChipSymbolStatistics_N.ChipSymbolData_Id(cell.SymbolId);
        if (label == nullptr || !chip) continue;
        tween::TweenManager::Kill(label->transform());
        tween::ScaleTo(label->transform(), 0.0f, LabelTurnSeconds)->SetEase(tween::Ease::InBack).SetUpdate(true);
        // Label and chip are kept as a pair, so that the next step changes exactly the labels that
        // were shrunk here.
        labels.emplace_back(label, std::move(chip));
    }
    co_await engine::WaitForSecondsRealtime(LabelTurnSeconds);
    // e. They show the value at the multiplier, as the collection counts it, and grow back.
    const std::int64_t bet = SpinEventDataN ? CollectionBet(*SpinEventDataN) : 0;
    for (const auto& [label, chip] : labels) {
        RedidiChipSymbolStatistics_N.Label(*chip, bet).ApplyTo(*label, 0.0f);
        tween::ScaleTo(label->transform(), 1.0f, LabelTurnSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
    co_await engine::WaitForSecondsRealtime(FlightEndSeconds);
    // f.
    if (fly != nullptr) fly->gameObject()->SetActive(false);
    if (TipReSpinMutiplier_Effect_Rect) TipReSpinMutiplier_Effect_Rect->gameObject()->SetActive(false);
    // Lowered last: this releases the collection, which should not start while the labels are
    // still turning.
    IsRespinMultiplierFlying = false;
}

// Runs as a collection ends and, if the reply named another level, prepares the series to go on
// there. The chips themselves stay until SpinStartIntial sees the clear request.
void SlotMachineController_Riduviza::LevelUp(SpinEventData& spin) {
    const std::int32_t next = spin.ReSpinType;
    // The named level has to lie in the table and differ from the one played. Playing level 0, a
    // ReSpinType of 1 goes up; a ReSpinType of 0 does not, and the series keeps its state.
    const bool upgrade = spin.IsReSpinStart && next >= 0 &&
                         next < static_cast<std::int32_t>(RespinMultiplerTipBig_CountSet.size()) &&
                         next != spin.InReSpinType;
    // Written in both cases, so that without a new level an older request does not remain.
    IsRespinMultiplerAddNeed = IsRespinClearNeed = upgrade;
    if (!upgrade) return;
    // From here on LevelMultiplier gives the new level's value to the banner, the display and the
    // next collection.
    spin.InReSpinType = next;
    spin.ReSpinCount = LevelReSpins;
    // The new level's re-spins replace those the full grid's re-spin left: the series' count of re-spins won grows
    // by the step the reply's count made from them (ReSpinCountAdd), as the server counts the re-spins played and
    // left.
    spin.ReSpinCountSum = SaturatingSum::Add(spin.ReSpinCountSum, std::max(0, spin.ReSpinCountAdd), "re-spins won");
    spin.ReSpinCountAdd = 0;
    spin.IsReSpin = true;
    IsRespinCountAddNeed = true;
    // The loop starts over with no held cells and the full count, matching the ReSpinCount set
    // above.
    ReSpinLoop.Open({}, LevelReSpins);
    ChipDataCount = 0;
    // Levels are counted from 0 in the data and from 1 in this text: a next level of 1 is shown as
    // "level 2".
    engine::ScreenListener::Get().Shown(ShownLevel, "full grid: level " + std::to_string(next + 1) + ", chips x" +
                                                        std::to_string(LevelMultiplier(next)) + ", " +
                                                        std::to_string(LevelReSpins) + " re-spins on a clear grid");
}
