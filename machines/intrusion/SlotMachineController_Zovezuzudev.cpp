/*
 * Runs a reel-intrusion slot machine whose free spins can be taken in several forms, chosen in a
 * start pop-up when the award is large enough. Setup links or builds the pop-ups and then asks the
 * server for an intrusion; spins and free-spin loops are held while it is awaited. The chosen form
 * travels in the shared spin data: one form cuts the number of spins, another trades the series
 * for a single prize, whose reply is caught by a flag and leads straight to the end pop-up. Beside
 * this, a tween sequence that renews itself flashes a star over the free-spin background until the
 * look changes.
 */
#include "machines/intrusion/SlotMachineController_Zovezuzudev.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/bus/BusHandlers.h"
#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "app/text/NumberFormatter.h"
#include "machines/intrusion/TipFreeSpinEndStart_Zovezuzudev.h"
#include "machines/intrusion/TipFreeSpinStartStart_Zovezuzudev.h"
#include "machines/kit/reels/ReplyDealing.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/intrusion/Rules_Zovezuzudev.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/scene/tips/TipBigWin.h"
#include "ui/audio/AudioManager.h"

namespace {

using Machine = SlotMachineController_Zovezuzudev;
using Rules = slotdef::Rules_Zovezuzudev;

// The star's places and pauses: a decoration, drawn apart from the game's own random source.
engine::RandomSource& StarDraws() {
    // Built on the first call and kept, so each cycle goes on in the same stream of draws instead
    // of starting it over.
    static engine::RandomSource draws("zovezuzudev star");
    return draws;
}

// The intrusion asks the machine's server; the machine is only read once it asks.
ReelIntrusion::Options IntrusionOptions(const Machine* machine) {
    ReelIntrusion::Options options;
    // Holds the bare machine pointer, so the options must not outlive the machine. Without a
    // server the request is dropped.
    options.Request = [machine](std::int32_t mode) {
        if (ClientGameSlot* server = machine->Session().Server())
            server->SendFeature(slotdef::Rules_Zovezuzudev::IntrusionResult, {mode});
    };
    return options;
}

}  // namespace

// The base receives `this` before the machine is complete: IntrusionOptions may only store the
// pointer, not read through it. The holds added here are lambdas, so they look at the intrusion's
// state whenever they are asked, not at its state now.
SlotMachineController_Zovezuzudev::SlotMachineController_Zovezuzudev(std::unique_ptr<ReelGrid> grid)
    : ReelIntrusionMachine(IntrusionOptions(this),
                           HandedOr<OwnGrid>(std::move(grid), *this)) {
    // No background effects and no re-spins.
    RemoveGameSteps({"BgEffect", "ReSpin"});
    ResumeTable = FreeSpinsResumePlan;
    // No spin starts without its intrusion.
    SpinHolds.Add("IntrusionAwaited", [this] { return Intrusion.RefusesSpin(); });
    // Before the first spin after entering, the loops wait for the entry request's intrusion.
    FreeSpinHolds.Add("IntrusionAwaited", [this] { return Intrusion.HoldsLoops(); });
    AutoSpinHolds.Add("IntrusionAwaited", [this] { return Intrusion.HoldsLoops(); });
}

void SlotMachineController_Zovezuzudev::Intial() {
    using Handler = EventResult (Machine::*)(EventArg);
    // SpecialEndEvent leads to the machine's own OnFreeSpinStartEndTip, so the music stop and the
    // bonus prize's branch run for it too.
    static constexpr BusHandler<Handler> Handlers[] = {{ReelIntrusion::ResultEvent, &Machine::OnRhinoIntrusionResult},
                                                       {SpecialEndEvent, &Machine::OnFreeSpinStartEndTip}};
    TakeEvents(this, Handlers);
    SlotMachineController::Intial();
}

void SlotMachineController_Zovezuzudev::OnDestroy() {
    // The star's sequence calls back with bare pointers to the star and the machine and starts its
    // successor itself; left alive, it would run into destroyed objects.
    if (FreeSpinStarEffect) tween::TweenManager::Kill(FreeSpinStarEffect.get());
    SlotMachineController::OnDestroy();
}

SlotMachineController::EventResult SlotMachineController_Zovezuzudev::OnRhinoIntrusionResult(EventArg data) {
    Intrusion.OnRhinoIntrusionResult(data);
    return nullptr;
}

// Null for an empty tip and for one without the component; ShowFreeSpinStart then leaves the
// showing to the base.
TipFreeSpinStartStart_Zovezuzudev* SlotMachineController_Zovezuzudev::TipOf(
    const engine::Ref<engine::GameObject>& tip) const {
    return tip ? tip->GetComponent<TipFreeSpinStartStart_Zovezuzudev>() : nullptr;
}

// Fills only links that are still empty, so references set beforehand win and a second call builds
// no second pop-up. The order is the scene's object first, then a plain one made in code.
void SlotMachineController_Zovezuzudev::LinkScene() {
    engine::GameObject* tips = TipContainer ? TipContainer.get() : gameObject();
    // An object with the right name but without the pop-up component counts as not found, so the
    // plain pop-up is built in its place.
    const auto find = [this](const char* name) -> engine::GameObject* {
        engine::Transform* found = transform()->Find(name);
        return found != nullptr && found->gameObject()->GetComponent<TipFreeSpinStartStart_Zovezuzudev>() != nullptr
                   ? found->gameObject()
                   : nullptr;
    };
    if (!FreeSpinStartStartTipNormal) FreeSpinStartStartTipNormal = find(NormalTipName);
    if (!FreeSpinStartStartTipNormal)
        FreeSpinStartStartTipNormal = TipFreeSpinStartStart_Zovezuzudev::Plain(NormalTipName, tips)->gameObject();
    if (!FreeSpinStartStartTipSpecial) FreeSpinStartStartTipSpecial = find(SpecialTipName);
    if (!FreeSpinStartStartTipSpecial)
        FreeSpinStartStartTipSpecial = TipFreeSpinStartStart_Zovezuzudev::Plain(SpecialTipName, tips)->gameObject();
    // The starting value only; OnFreeSpinStartStartTip picks between the two again whenever it has
    // spin data.
    FreeSpinStartStartTip = FreeSpinStartStartTipNormal;

    // The background effects and the free-spin star.
    if (!BgEffectContainer) {
        if (engine::Transform* container = transform()->Find("BgEffectContainer")) {
            BgEffectContainer = container->gameObject();
            if (engine::Transform* normal = container->Find("NormalBgEffect")) NormalBgEffect = normal->gameObject();
            if (engine::Transform* free = container->Find("FreeSpinBgEffect")) FreeSpinBgEffect = free->gameObject();
        }
    }
    // Searched under the free-spin background, so this has to follow the linking of that
    // background above.
    if (!FreeSpinStarEffect && FreeSpinBgEffect) {
        if (engine::Transform* star = FreeSpinBgEffect->transform()->Find(StarName)) FreeSpinStarEffect = star->gameObject();
    }
    if (FreeSpinStarEffect) FreeSpinStarEffect->SetActive(false);

    // The start pop-up's music: the scene's source, else one on the machine; the bundle's clip.
    if (!FreeSpinStartStartTipAS) {
        engine::Transform* holder = transform()->Find(StartMusicSourceName);
        engine::GameObject* object = holder != nullptr ? holder->gameObject() : gameObject();
        FreeSpinStartStartTipAS = object->GetComponent<audio::AudioSource>();
        if (!FreeSpinStartStartTipAS) FreeSpinStartStartTipAS = object->AddComponent<audio::AudioSource>();
    }
    if (!FreeSpinStartStartClip) FreeSpinStartStartClip = ServiceSlot<ISlotMachineBundle>::Get().Sound(StartMusicClipName);

    // The machine's own end pop-up.
    if (!tipFreeSpinEndStart_Zovezuzudev) {
        engine::Transform* found = transform()->Find(TipFreeSpinEndStart::ShownAt);
        tipFreeSpinEndStart_Zovezuzudev =
            found != nullptr ? found->gameObject()->GetComponent<TipFreeSpinEndStart_Zovezuzudev>() : nullptr;
        if (!tipFreeSpinEndStart_Zovezuzudev) tipFreeSpinEndStart_Zovezuzudev = TipFreeSpinEndStart_Zovezuzudev::Plain(tips);
    }
    // Both fields now name the same pop-up, one as the component and one as its object.
    FreeSpinEndStartTip = tipFreeSpinEndStart_Zovezuzudev->gameObject();
}

// The links come before the base's setup, so the pop-ups exist by the time it runs. Without slot
// data or spin data the method ends before any intrusion is asked for.
void SlotMachineController_Zovezuzudev::SlotMachineIntial() {
    LinkScene();
    SlotMachineController::SlotMachineIntial();
    if (!Grid().CurSlotData || !SpinEventDataN) return;
    Intrusion.Intial();
    Grid().BigEffectSymbolData = Grid().CurSlotData->SymbolDataGet_Id(FirstShownSymbol);
    SpinEventData& spin = *SpinEventDataN;
    const auto& room = Session().Room();
    if (room && room->left_free_spin_number > 0) {
        // A run resumed with its type goes on with it; one without still offers its choice.
        spin.IsFreeSpinContinue = room->feature_mode > 0;
        // The two branches differ in kind, so the result is a temporary vector that the reference
        // keeps alive to the end of the block. It is empty without a bet configuration, and the
        // index test below then fails.
        const auto& options =
            room->bet_config ? room->bet_config->bet_option : std::vector<std::shared_ptr<ProtoMessage::BetOption>>{};
        // The room's index is checked before use: with 5 options, index 4 takes the last one's
        // bet, while 5, -1 or an empty entry leaves the bet as it was.
        if (room->bet_index >= 0 && static_cast<std::size_t>(room->bet_index) < options.size() &&
            options[static_cast<std::size_t>(room->bet_index)])
            spin.Bet = options[static_cast<std::size_t>(room->bet_index)]->bet;
    }
    // Asked last, after the resumed run's state is in the spin data, and asked whether or not free
    // spins are left.
    Intrusion.Ask(spin.FreeSpinType);
}

void SlotMachineController_Zovezuzudev::SpinStartIntial() {
    Intrusion.SpinStartIntial_ReelIntrude();
    SlotMachineController::SpinStartIntial();
}

void SlotMachineController_Zovezuzudev::OwnGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                                 SpinResultDecoding::Decoded& decoded) {
    const auto rows = RowCounts();
    // Looks for the first two neighbouring reels of unequal height. Heights 3,3,3 reach the end
    // and take the base's decoding; 3,4,3 stops at the first pair and is dealt anew.
    if (std::adjacent_find(rows.begin(), rows.end(), std::not_equal_to<>()) == rows.end()) {
        ReelGrid::DecodeSpinReply(reply, decoded);
        return;
    }
    // Reels of different heights: each symbol to the next reel in turn that still has room.
    ProtoMessage::SpinResp dealt = reply;
    // Works on a copy because the reply is const and others may still read it. With heights 2 and
    // 3, symbols a b c d e go a, c to the first reel and b, d to the second; the first is then
    // full, so e goes to the second as well.
    dealt.element = ReplyDealing::ForBaseDealing(ReplyDealing::Cyclic(reply.element, rows), rows, 0);
    ReelGrid::DecodeSpinReply(dealt, decoded);
}

SlotMachineController::EventResult SlotMachineController_Zovezuzudev::OnSvr_SpinResult(EventArg data) {
    const auto& stored = SpinReplyOf(data);
    // A shared pointer of its own: `data` is moved into the base further down, and the reply is
    // still needed after that.
    const auto reply = stored ? stored->SpinResp_N : nullptr;
    // Raised by TakeFreeSpinType when the bonus prize is requested. It is lowered on the first
    // reply, so the next one is handled as an ordinary spin again.
    if (IsZovezuzudev_FreeSpinBonusPrize) {
        // The bonus prize: its win is the series' total; no reel stops and no intrusion is taken.
        IsZovezuzudev_FreeSpinBonusPrize = false;
        Recorded.SpinCoinsCause.clear();
        // A missing reply counts as a prize of 0, so the series still reaches its end pop-up.
        OnFreeSpinBonusPrizeProcess(reply ? reply->win_sum : 0);
        return nullptr;
    }
    SlotMachineController::OnSvr_SpinResult(std::move(data));
    // The base has already handled the reply here; one without symbols only skips the free-spin
    // correction and the intrusion.
    if (!reply || reply->element.empty()) return nullptr;
    // Free spins come from the reply's count alone, not from the scatters' pay row.
    if (reply->free_spin_num <= 0) IsLineEffectFreeSpinNeed = IsLineEffectFreeSpin = false;
    Intrusion.TakeFromReply(*reply);
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Zovezuzudev::OnFreeSpinStartStartTip(EventArg data) {
    if (SpinEventDataN) {
        const SpinEventData& spin = *SpinEventDataN;
        // The count equal to the threshold already offers the choice. A run that goes on with its
        // type gets the normal pop-up, however many spins it has.
        const bool choice = spin.FreeSpinCount >= Rules::ChoiceFreeSpins && !spin.IsFreeSpinContinue;
        FreeSpinStartStartTip = choice ? FreeSpinStartStartTipSpecial : FreeSpinStartStartTipNormal;
    }
    // The base comes last because the pop-up must be picked before it is shown; ShowFreeSpinStart
    // reads the same field.
    return SlotMachineController::OnFreeSpinStartStartTip(std::move(data));
}

bool SlotMachineController_Zovezuzudev::ShowFreeSpinStart() {
    auto* tip = TipOf(FreeSpinStartStartTip);
    if (tip == nullptr) return SlotMachineController::ShowFreeSpinStart();
    // Comparing the objects tells which pop-up was picked, so no separate flag has to be kept in
    // step.
    if (FreeSpinStartStartTip == FreeSpinStartStartTipSpecial) {
        tip->Show(SpinEventDataN);
        // The choice's music loops until a form is taken.
        if (FreeSpinStartStartClip && FreeSpinStartStartTipAS && AudioManager::IsSoundOn()) {
            FreeSpinStartStartTipAS->clip = FreeSpinStartStartClip;
            FreeSpinStartStartTipAS->loop = true;
            FreeSpinStartStartTipAS->Play();
            engine::ScreenListener::Get().Shown(ShownStartMusic, "the start pop-up's music plays in a loop");
        }
    } else {
        tip->ShowNormal(SpinEventDataN);
    }
    return true;
}

// Turns the form in FreeSpinType into the run's state. InFreeSpinType records the form taken,
// which OnFreeSpinStartEndTip checks later, while FreeSpinType is set to 0 where no later spin may
// send it. A continued run without a type is left untouched.
void SlotMachineController_Zovezuzudev::TakeFreeSpinType(SpinEventData& spin) {
    std::int32_t type = spin.FreeSpinType;
    if (type <= 0 && spin.IsFreeSpinContinue) return;
    if (type <= 0) {
        // The pop-up closed without a choice (its watchdog): the free spins are played, all of them.
        AppUtilities::Debugger::Warn("Zovezuzudev: the start pop-up closed without a form; all the free spins play");
        type = spin.FreeSpinType = Rules::AllType;
    }
    if (spin.IsFreeSpinContinue && type != Rules::BonusPrizeType) {
        // A resumed run goes on with its type; the server knows it.
        spin.FreeSpinType = 0;
        return;
    }
    spin.InFreeSpinType = type;
    if (type == Rules::BonusPrizeType) {
        if (Intrusion.IsReelIntrudeEnable) Intrusion.Ask(0);
        // Set before the request goes out, so that the reply finds the flag however soon it
        // arrives.
        IsZovezuzudev_FreeSpinBonusPrize = true;
        // The prize's coins come as the spin's: lumora play names them by the prize.
        Recorded.SpinCoinsCause = "bonus prize";
        if (ClientGameSlot* server = Session().Server())
            server->SendFeature(slotdef::Rules_Zovezuzudev::FreeSpinBonusPrize,
                                {static_cast<std::int32_t>(SpinEventDataN ? SpinEventDataN->Bet : 0)});
        // The prize spin has carried the type; no later spin sends it again.
        spin.FreeSpinType = 0;
        return;
    }
    if (Intrusion.IsReelIntrudeEnable) Intrusion.Ask(type);
    // Count and sum are cut together, so the spins left and the series' total agree from the
    // start. The other forms leave both as they are.
    if (type == Rules::QuarterType) {
        spin.FreeSpinCount = Rules::QuarterSpins(spin.FreeSpinCount);
        spin.FreeSpinCountSum = spin.FreeSpinCount;
    }
}

void SlotMachineController_Zovezuzudev::StartMusicStop() {
    // Does nothing when no music is playing, as after the normal pop-up or with the sound off, so
    // a stop is reported only for music that was heard.
    if (!FreeSpinStartStartTipAS || !FreeSpinStartStartTipAS->isClipPlaying()) return;
    FreeSpinStartStartTipAS->Stop();
    engine::ScreenListener::Get().Shown(ShownStartMusic, "the start pop-up's music stops");
}

SlotMachineController::EventResult SlotMachineController_Zovezuzudev::OnFreeSpinStartEndTip(EventArg data) {
    SlotMachineController::OnFreeSpinStartEndTip(std::move(data));
    StartMusicStop();
    // Read only after the base has run. Other forms end here and keep the free-spin state the base
    // has left.
    if (!SpinEventDataN || SpinEventDataN->InFreeSpinType != Rules::BonusPrizeType) return nullptr;
    // The bonus prize plays no free spin: the clock stays stopped until its reply opens the end pop-up.
    SpinEventDataN->IsFreeSpinning = false;
    SwitchLook(false);
    engine::Time::SetTimeScale(0.0f);
    FreeSpinDelay = LineEffectDelaySet;
    return nullptr;
}

// Closes the series without a spin: the prize becomes its whole win and the end pop-up follows.
// FreeSpinCount keeps its value and only serves the report, which names the spins given up.
void SlotMachineController_Zovezuzudev::OnFreeSpinBonusPrizeProcess(std::int64_t amount) {
    if (!SpinEventDataN) return;
    SpinEventData& spin = *SpinEventDataN;
    engine::ScreenListener::Get().Shown(ShownPrize, NumberFormatter::Format(amount, "N0") + " coins for " +
                                                        std::to_string(spin.FreeSpinCount) + " free spins");
    spin.FreeSpinCountSum = 0;
    spin.IsFreeSpinData = false;
    spin.FreeSpinAmountSum = amount;
    // Started after the fields are set, because a routine may run its first part at once and the
    // end pop-up belongs to these totals.
    StartCoroutine(OnFreeSpinEndStartTipProcess());
}

engine::Routine SlotMachineController_Zovezuzudev::OnFreeSpinEndStartTipProcess() {
    // Awaited, so the event goes out only when the base's end pop-up routine has finished, for
    // ordinary series and the bonus prize alike.
    co_await SlotMachineController::OnFreeSpinEndStartTipProcess();
    // The bottom bar's win counter jumps to the series' total.
    Dispatcher::Dispatch(TipBigWin::NumberEndEvent);
}

// Type 0 is the normal look and any other value the free-spin one. Without the container nothing
// changes, the star included.
void SlotMachineController_Zovezuzudev::BgEffectSet(std::int32_t Type) {
    if (!BgEffectContainer) return;
    if (NormalBgEffect) NormalBgEffect->SetActive(Type == 0);
    if (!FreeSpinBgEffect) return;
    FreeSpinBgEffect->SetActive(Type != 0);
    // Stops before it starts, so two calls in a row with the free-spin look leave one star cycle
    // running, not two.
    FreeSpinStarEffectStop();
    if (Type != 0) FreeSpinStarEffectProcess();
}

// Stays true while the star is hidden between flashes, since the pauses belong to the same
// sequence.
bool SlotMachineController_Zovezuzudev::IsStarRunning() const {
    return FreeSpinStarEffect && tween::TweenManager::ActiveCount(FreeSpinStarEffect.get()) > 0;
}

// Builds one cycle and hands over to a new one from its completion, so each flash gets its own
// pause and place. Ends at once without a star.
void SlotMachineController_Zovezuzudev::FreeSpinStarEffectProcess() {
    if (!FreeSpinStarEffect) return;
    engine::GameObject* star = FreeSpinStarEffect.get();
    engine::RandomSource& draws = StarDraws();
    const float hidden = draws.Range(StarHiddenMinSeconds, StarHiddenMaxSeconds);
    const engine::Vector3 at(draws.Range(StarMinX, StarMaxX), draws.Range(StarMinY, StarMaxY), 0.0f);
    // One cycle: hidden, then shown at its place with its flash animation, then hidden again and the next cycle.
    auto cycle = tween::TweenManager::Create<tween::Sequence>();
    cycle->AppendInterval(hidden);
    // The place is captured by value; it was drawn when the cycle was built, not when the star
    // appears.
    cycle->AppendCallback([this, star, at] {
        star->transform()->SetLocalPosition(at);
        star->SetActive(true);
        // Only the first flash since the last stop is reported; the counter goes on rising without
        // further reports.
        if (++StarShows == 1)
            engine::ScreenListener::Get().Shown(ShownStars, "stars flash over the free-spin background");
        if (auto* flash = star->GetComponent<skeleton::SkeletonGraphic>()) {
            flash->freeze = false;
            // Clears what the last flash left on the track, so the animation plays from its
            // beginning, and once only.
            flash->state().ClearTracks();
            flash->state().SetAnimation(0, "animation", false);
        }
    });
    cycle->AppendInterval(StarShownSeconds);
    cycle->AppendCallback([star] { star->SetActive(false); });
    // The target ties the sequence to the star: FreeSpinStarEffectStop, OnDestroy and
    // IsStarRunning find it by that object alone.
    cycle->SetUpdate(true).SetTarget(star).OnComplete([this] { FreeSpinStarEffectProcess(); });
}

void SlotMachineController_Zovezuzudev::FreeSpinStarEffectStop() {
    if (!FreeSpinStarEffect) return;
    // Killed before the star is hidden, since a living sequence would show it again at its next
    // callback.
    tween::TweenManager::Kill(FreeSpinStarEffect.get());
    FreeSpinStarEffect->SetActive(false);
    // Reported only if a star was seen since the last stop, so each stop pairs with one report of
    // a start. Resetting the counter lets the next run report again.
    if (StarShows > 0) engine::ScreenListener::Get().Shown(ShownStars, "the stars stop");
    StarShows = 0;
}
