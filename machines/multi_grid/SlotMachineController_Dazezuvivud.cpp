/*
 * Runs a machine of two grids, a ways grid for ordinary spins and a chip board for re-spins, and
 * moves the view between them. A reply that wins re-spins has its free spins set aside;
 * ReSpinStart then brings the board in and opens it, BoardStep drives the collection of its chips,
 * and OnReSpinEndEndTip returns to the ways grid and starts the free spins set aside. While the
 * board collects, holds stop the other loops and OnSpin ignores requests. Jackpot pools, bet locks
 * and the free-spin choice are wired here to the kit's helpers.
 */
#include "machines/multi_grid/SlotMachineController_Dazezuvivud.h"

#include <string>
#include <utility>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/FeatureGameEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/series/FreeSpinTypeChoice.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/multi_grid/SlotMachineController_Dazezuvivud_S.h"
#include "net/ClientGameSlot.h"
#include "platform/animator/Animator.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/ChipJackpotTypes.h"
#include "slotdef/multi_grid/Rules_Dazezuvivud.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/scene/GamePlayControllers.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "ui/jackpot/JackpotTipMotion.h"

namespace {
using Shared = slotdef::Rules_Dazezuvivud;
constexpr const char* BoardStepName = "DazezuvivudBoard";
constexpr const char* CollectingHold = "DazezuvivudCollecting";
}  // namespace

// Sets up what the base and the helpers call back into: how a round is recorded, how pools are
// asked for and shown, the board's step and the sending of the free-spin choice. The callbacks
// hold this, so they must not outlive the controller.
SlotMachineController_Dazezuvivud::SlotMachineController_Dazezuvivud() {
    // The free spins a spin won: those its reply keeps for the end of its re-spins with those on its record.
    Recorded.FreeSpinsWon = RoundRecord::KeptFreeSpins{.How = RoundRecord::KeptFreeSpins::Counted::WithShown};
    // The pools' coins come with the spin that wins them.
    Recorded.PaidApartInSpinCoins = true;
    JackpotPools.Ask = [this] {
        if (ClientGameSlot* server = Session().Server()) server->AskPools(slotdef::Rules_Dazezuvivud::JackpotPools);
    };
    JackpotPools.Show = [this](std::size_t tier, double value) { ShowPool(tier, value); };
    const auto spinStop = std::find_if(GameProcessSteps.begin(), GameProcessSteps.end(),
                                       [](const GameStep& step) { return step.Name == "SpinStop"; });
    // The board's step goes in just before SpinStop, so the collection is advanced ahead of that
    // step. If no step has that name, find_if gives the end and the step is appended.
    GameProcessSteps.insert(spinStop, {BoardStepName, [this] { BoardStep(); }});
    SendChoice = [this](std::int32_t type) {
        ClientGameSlot* server = Session().Server();
        // False means nothing was sent. True means the choice was handed to the connection, not
        // that the server has answered.
        if (!server || !server->IsConnectedLogined) return false;
        server->SendFeature(slotdef::Rules_Dazezuvivud::Feature, {type});
        return true;
    };
    // Leaving the ways grid for the board shows its re-spin tip; the end closes at once.
    ReSpinEndTipShows = false;
}

SlotMachineController_Dazezuvivud_S* SlotMachineController_Dazezuvivud::WaysGrid() const {
    return ownGrids_.At(SlotMachineController_Dazezuvivud_S::WaysGrid);
}

SlotMachineController_Dazezuvivud_S* SlotMachineController_Dazezuvivud::Board() const {
    return ownGrids_.At(SlotMachineController_Dazezuvivud_S::BoardGrid);
}

// Null while there is no start pop-up or it carries no choice component, so callers must test it.
FreeSpinTypeChoice* SlotMachineController_Dazezuvivud::TypeChoice() const {
    return FreeSpinStartStartTip ? FreeSpinStartStartTip->GetComponent<FreeSpinTypeChoice>() : nullptr;
}

// False before the grids are built, so the holds that ask it block nothing until a board exists.
bool SlotMachineController_Dazezuvivud::Collecting() const {
    const auto* board = Board();
    return board != nullptr && board->Collecting();
}

void SlotMachineController_Dazezuvivud::Awake() {
    MultiGridHost::Awake();
    // The collection holds the re-spin and free-spin loops, the big win and the level-up; a spin waits for it.
    for (HoldList* list : {&ReSpinHolds, &FreeSpinHolds, &BigWinHolds, &LevelUpHolds, &AutoSpinHolds, &SpinHolds})
        list->Add(CollectingHold, [this] { return Collecting(); });
}

void SlotMachineController_Dazezuvivud::Intial() {
    MultiGridHost::Intial();
    using Self = SlotMachineController_Dazezuvivud;
    const std::pair<const char*, EventResult (Self::*)(EventArg)> handlers[] = {
        {TipJackpotGot::ClosedEvent, &Self::OnTipJackpotClosed},
    };
    // The pop-up's closing event is what lets a collection halted at the grand jackpot go on,
    // through OnTipJackpotClosed.
    TakeEvents(this, handlers);
    TakeEvents(JackpotPools.Handlers(slotdef::Rules_Dazezuvivud::JackpotPools.Event, "Dazezuvivud"));
}

// May be called again: the banner and the grids are each made once. The banner starts inactive,
// and ReSpinStart shows it.
void SlotMachineController_Dazezuvivud::BuildGrids() {
    if (banner_ == nullptr) {
        banner_ = engine::GameObject::Create("ReSpinStartTip", gameObject());
        banner_->AddComponent<engine::Image>();
        banner_->SetActive(false);
    }
    if (!Grids.empty()) return;
    // Both grids get a pointer to the host's own record, so what they note lands in one round
    // record. The host must outlive them.
    for (std::int32_t i = 0; i < GridCount; ++i)
        ownGrids_.Add(AddGrid<SlotMachineController_Dazezuvivud_S>())->HostRecorded = &Recorded;
}

// Builds and wires the machine from the room reply. The grids are built before the base's set-up
// runs, and the start dialog is adopted before ConfigureChoice looks for its component.
void SlotMachineController_Dazezuvivud::SlotMachineIntial() {
    BuildGrids();
    ChildParts::AdoptStartDialog<FreeSpinTypeChoice>(*this);
    engine::Transform* root = transform();
    // The order gives the tier index: mini 0, minor 1, major 2, grand 3. FloorBets[2] and
    // FloorBets[3] below rely on it.
    const char* pools[] = {"JackPotMiniValue", "JackPotMinorValue", "JackPotMajorValue", "JackPotGrandValue"};
    for (std::size_t tier = 0; tier < TierPoolTicker::MaxTiers; ++tier)
        PoolTexts[tier] = ChildParts::Part<engine::Text>(root, pools[tier]);
    if (!TipJackpotGot_N) TipJackpotGot_N = ChildParts::Part<TipJackpotGot>(root, "TipJackpotGot");
    // A machine without a jackpot pop-up of its own borrows the one of the game scene; if that is
    // missing too, BoardStep goes on without it.
    if (!TipJackpotGot_N && Session().GamePlay() != nullptr)
        TipJackpotGot_N = Session().GamePlay()->TipJackpotGot_N;
    const auto& room = Session().Room();
    JackpotPools.JackpotInfo = TierPoolTicker::RoomJackpotRecord(room.get());
    if (JackpotPools.JackpotInfo) {
        const auto& info = *room->zoredi_jackpot_info.front();
        // The major and grand pools show at least at their size at their minimum bets.
        JackpotPools.JackpotInfo->FloorBets[2] = info.major_min_bet;
        JackpotPools.JackpotInfo->FloorBets[3] = info.grand_min_bet;
        // The lock takes the same two minimum bets as the pools' floors, so both follow one
        // source.
        JackpotLock.SetMinBets(info.major_min_bet, info.grand_min_bet);
    }
    MultiGridHost::SlotMachineIntial();
    if (auto* board = Board()) {
        // These parts sit under the machine's root rather than the board's, so the host looks them
        // up and hands them to the board.
        auto& tip = board->Tip;
        tip.Count = ChildParts::Part<engine::RectTransform>(root, "RespinTip/Count");
        tip.Counter = ChildParts::Part<engine::Text>(root, "RespinTip/Count/Text");
        tip.Total = ChildParts::Part<engine::RectTransform>(root, "RespinTip/RewardAmount");
        tip.TotalText = ChildParts::Part<engine::Text>(root, "RespinTip/RewardAmount/Text");
        tip.CountReset = ChildParts::Part<engine::RectTransform>(root, "RespinTip/CountAddEffect");
        tip.CountResetAnimator = ChildParts::Part<animator::Animator>(root, "RespinTip/CountAddEffect");
        tip.Flash = ChildParts::Part<engine::RectTransform>(root, "RespinTip/RewardAmount/Flash");
        tip.FlashAnimator = ChildParts::Part<animator::Animator>(root, "RespinTip/RewardAmount/Flash");
    }
    if (auto* ways = WaysGrid()) {
        // Cleared first, so that a room without usable chances leaves none from an earlier set-up.
        ways->Gold.reset();
        const auto& gold = room ? room->dozivuv_turn_gold_info : nullptr;
        // Both lists must cover every reel, or neither is used: a full base list with a short
        // free-spin list still leaves Gold empty. Longer lists pass.
        if (gold && gold->turn_gold_list.size() >= static_cast<std::size_t>(Shared::Reels) &&
            gold->fs_turn_gold_list.size() >= static_cast<std::size_t>(Shared::Reels)) {
            ways->Gold =
                SlotMachineController_Dazezuvivud_S::GoldChances{gold->turn_gold_list, gold->fs_turn_gold_list};
        } else if (gold) {
            AppUtilities::Debugger::Warn(
                "Dazezuvivud: the room's gold chances do not give every reel one; no reel "
                "turns gold while it spins");
        }
    }
    // An intrusion announced by the room reply waits here for the first spin, as one from a spin
    // reply does for the next.
    nextIntrusion_ = room ? room->rudev_intrusion_result : nullptr;
    Bring(SlotMachineController_Dazezuvivud_S::WaysGrid);
    ConfigureChoice();
}

void SlotMachineController_Dazezuvivud::ConfigureChoice() {
    auto* choice = TypeChoice();
    // A machine name already set marks a choice that is configured, so repeated calls change
    // nothing.
    if (choice == nullptr || !choice->Configured().Machine.empty()) return;
    choice->Configure({.Machine = "Dazezuvivud",
                       .AnswerEvent = FeatureEvent,
                       .ShownChoice = ShownChoice,
                       .Types = Shared::Types,
                       .FreeSpinsOf = &Shared::FreeSpinsOf,
                       .HighestType = [](std::int32_t) { return Shared::Types; },
                       .Send = [this](std::int32_t type) { return SendChoice && SendChoice(type); },
                       .RestoredType =
                           [this] {
                               // The room is read when the type is asked for, not at
                               // configuration, so a later room reply counts. Without a room the
                               // answer is 0, no type.
                               const auto& joined = Session().Room();
                               return joined ? Shared::ChosenType(joined->feature_mode) : 0;
                           }});
}

bool SlotMachineController_Dazezuvivud::ShowFreeSpinStart() {
    // A start pop-up set after the build takes the choice's setup when it first shows.
    ConfigureChoice();
    return MultiGridHost::ShowFreeSpinStart();
}

void SlotMachineController_Dazezuvivud::Bring(std::int32_t grid) {
    // Between spins the host moves its grids at once; the record says no spin runs then.
    if (!SwapToGrid(grid)) return;
    // Reached when the swap went through, so a refused one is not reported.
    engine::ScreenListener::Get().Shown(ShownGrid, grid == SlotMachineController_Dazezuvivud_S::BoardGrid
                                                       ? "the chip board in view"
                                                       : "the ways grid in view");
}

// Passes a bet change to the pools and the jackpot locks after the base has handled it, then
// updates the lock pictures, the tip and the light sweep. A part that the machine lacks is
// skipped.
SlotMachineController::EventResult SlotMachineController_Dazezuvivud::OnBet(EventArg data) {
    MultiGridHost::OnBet(data);
    if (!BetEventDataN) return nullptr;
    JackpotPools.OnBetStep(BetEventDataN->BetIndex, Bet);
    std::int32_t type = BetEventDataN->UserBetType;
    const auto shown = JackpotLock.OnBet(Bet, type);
    // Written back before the Applies test, so the bet type the lock settled on is kept even when
    // there is nothing to show.
    BetEventDataN->UserBetType = type;
    if (!shown.Applies) return nullptr;
    engine::Transform* root = transform();
    if (auto rect = ChildParts::Part<engine::RectTransform>(root, "JackPotMajorLockRect"))
        rect->gameObject()->SetActive(shown.MajorLocked);
    if (auto rect = ChildParts::Part<engine::RectTransform>(root, "JackPotGrandLockRect"))
        rect->gameObject()->SetActive(shown.GrandLocked);
    if (shown.Tip != JackpotBetLock::TipText::None) {
        // The minimum bets' tip pops in at its placeholder: 1 for the major and grand text, 2 for the grand alone.
        if (auto text = ChildParts::Part<engine::Text>(root, "JackpotEnableTip/Text")) text->text = shown.Text;
        engine::ScreenListener::Get().Shown(JackpotTipMotion::ShownAt, JackpotTipMotion::Plain(shown.Text));
        const auto placeholder = ChildParts::Part<engine::RectTransform>(
            root, shown.Tip == JackpotBetLock::TipText::MajorAndGrand ? "JackpotEnableTipPlaceHolder1"
                                                                      : "JackpotEnableTipPlaceHolder2");
        if (auto tip = ChildParts::Part<engine::RectTransform>(root, "JackpotEnableTip"))
            JackpotTipMotion::Pop(*tip, placeholder);
    }
    // A sweep can run without a tip, and a tip calls for the light even when Sweep is 0.
    if (shown.Tip != JackpotBetLock::TipText::None || shown.Sweep != 0) {
        if (auto light = ChildParts::Part<engine::RectTransform>(root, "JackpotEnableTipEffectRect"))
            JackpotTipMotion::Sweep(*light, shown.Sweep, JackpotBetLock::SweepX);
    }
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Dazezuvivud::OnSpin(EventArg data) {
    // A spin asked for during a collection is dropped here, not queued; the base never sees it.
    if (Collecting()) return nullptr;
    // The mark of a finished re-spin series falls with the next spin that starts from rest; a
    // request during a running spin leaves it.
    if (SpinEventDataN && !SpinEventDataN->IsSpinning) reSpinEnd_ = false;
    return MultiGridHost::OnSpin(std::move(data));
}

void SlotMachineController_Dazezuvivud::SpinStartIntial() {
    // The intrusion the last reply announced applies to this spin on the ways grid, unless it is a re-spin, which
    // uses it up; the strips are whole again otherwise.
    const auto intrusion = std::move(nextIntrusion_);
    nextIntrusion_ = nullptr;
    // The grid in view counts as well as the record: a spin that starts with the board showing is
    // treated as a re-spin even if IsReSpin is not set.
    const bool reSpin =
        (SpinEventDataN && SpinEventDataN->IsReSpin) || CurrentGrid() != SlotMachineController_Dazezuvivud_S::WaysGrid;
    // The call is made on every spin, with an empty list when there is nothing to apply, so that
    // an intrusion from the spin before does not linger.
    if (auto* ways = WaysGrid())
        ways->Intrude(intrusion && !reSpin ? intrusion->first_theme_reels : std::vector<std::int32_t>{});
    MultiGridHost::SpinStartIntial();
}

SlotMachineController::EventResult SlotMachineController_Dazezuvivud::OnSvr_SpinResult(EventArg data) {
    MultiGridHost::OnSvr_SpinResult(data);
    const auto& stored = SpinReplyOf(data);
    // This spin took its own intrusion in SpinStartIntial, so the field is free for the next one.
    // A reply without an intrusion overwrites it with null.
    if (stored && stored->SpinResp_N) nextIntrusion_ = stored->SpinResp_N->rudev_intrusion_result;
    return nullptr;
}

// Adjusts the spin's record after the base has applied the reply: the re-spins added, the jackpots
// won, the last board result and the free spins that must wait.
void SlotMachineController_Dazezuvivud::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    SpinEventData& spin = *SpinEventDataN;
    // Read before the base call, which may change the count. With 1 held and 3 in the reply, the
    // step added is 3 - 1 = 2.
    const std::int32_t held = spin.ReSpinCount;
    MultiGridHost::ApplySpinFeatures(reply);
    // The reply says how many re-spins are left; what it adds is the step from what the record holds.
    if (reply.re_spin_num > 0) spin.ReSpinCountAdd = reply.re_spin_num - held;
    // A new empty list replaces that of the last spin, so BoardStep cannot pick up an old grand
    // jackpot. Null results are left out.
    spin.JackpotResultList.emplace();
    for (const auto& result : reply.jackpot_result) {
        if (result) spin.JackpotResultList->push_back(result);
    }
    // The spin's own coin update pays the pools the board collects, with the rest of its win.
    Recorded.WinPaidApart = MachineRegistry::RoundCheckCapture::JackpotCoins(SpinEventDataN);
    // The chips are kept as the last result while the board is in view; a spin on the ways grid
    // does not touch it here.
    if (Session().Record() && CurrentGrid() == SlotMachineController_Dazezuvivud_S::BoardGrid)
        Session().Keep(&SlotMachineData::LastResult_ServerData, reply.element);
    std::int32_t& waiting = Recorded.FreeSpinsWon->Spins;
    // Zeroed on every reply: waiting tells what this spin alone won, while freeSpinsAfterReSpins_
    // adds up over the series. Wins of 8 and then 5 leave waiting at 5 and the sum at 13.
    waiting = 0;
    // Free spins won with re-spins wait for their end: the re-spins play first, on the board.
    const bool series = reply.re_spin_num > 0 || spin.IsReSpinStart;
    if (series && reply.free_spin_num > 0 && spin.IsFreeSpinData) {
        freeSpinsAfterReSpins_ += spin.FreeSpinCountAdd;
        waiting = spin.FreeSpinCountAdd;
        // With the award taken off the record and the line-effect flags down, this spin does not
        // announce free spins. OnReSpinEndEndTip puts the award back.
        spin.IsFreeSpinData = false;
        spin.FreeSpinCountAdd = 0;
        IsLineEffectFreeSpinNeed = IsLineEffectFreeSpin = false;
    }
}

// Marks the record as being in a re-spin series and starts the move to the board. The continue
// flag is handed to the coroutine before it is cleared, so a resumed series is treated as such
// once.
SlotMachineController::EventResult SlotMachineController_Dazezuvivud::OnReSpinStartStartTip(EventArg) {
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    spin.IsReSpin = spin.IsReSpinStart = true;
    ReSpinDelay = 0.0f;
    StartCoroutine(ReSpinStart(spin.IsReSpinContinue));
    spin.IsReSpinContinue = false;
    return nullptr;
}

// Shows the banner for a new series, swaps to the board, opens it with its chips and waits until
// it is open before the loop goes on.
engine::Routine SlotMachineController_Dazezuvivud::ReSpinStart(bool resumed) {
    if (!resumed && banner_ != nullptr) {
        // The banner grows in and stands for BannerSeconds; a resumed series goes on without it.
        engine::Transform* t = banner_->transform();
        // Any scaling still running on the banner is stopped, so that it cannot fight the one
        // started here.
        tween::TweenManager::Kill(t);
        t->SetLocalScale(engine::Vector3(0.0f, 0.0f, 1.0f));
        banner_->SetActive(true);
        tween::ScaleTo(t, 1.0f, BannerOpenSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
        engine::ScreenListener::Get().Shown(
            ShownGrid,
            "re-spin banner, " + std::to_string(SpinEventDataN ? SpinEventDataN->ReSpinCount : 0) + " re-spins");
        co_await engine::WaitForSecondsRealtime(BannerSeconds);
        tween::TweenManager::Kill(t);
        t->SetLocalScale(engine::Vector3(0.0f, 0.0f, 1.0f));
        banner_->SetActive(false);
    }
    auto* board = Board();
    // The win effects on the ways grid are cleared before the board takes its place.
    if (auto* ways = WaysGrid()) ways->Grid().ResultEffectClear(false);
    Bring(SlotMachineController_Dazezuvivud_S::BoardGrid);
    if (board != nullptr) {
        // A resumed series holds the room's board; a new one the chips of the spin that opened it.
        const auto& room = Session().Room();
        const auto& stored = Session().StoredSpin();
        const std::vector<std::int32_t>* list = nullptr;
        // A resumed series whose room list is empty falls back to the stored spin's chips; with
        // neither, the board opens with no chips.
        if (resumed && room && !room->sticky_list.empty()) {
            list = &room->sticky_list;
        } else if (stored && stored->SpinResp_N) {
            list = &stored->SpinResp_N->element;
        }
        board->OpenBoard(list ? HoldReSpinLoop::Chips(*list, board->Chips(), Shared::Reels, Shared::Rows)
                              : std::vector<HoldCollection::Cell>{},
                         resumed);
    }
    if (auto tip = ChildParts::Part<engine::RectTransform>(transform(), "RespinTip"))
        tip->gameObject()->SetActive(true);
    while (board != nullptr && board->Opening()) co_await engine::WaitForSecondsRealtime(BoardPollSeconds);
    // Sent once the board has finished opening, so the re-spin loop does not start under the
    // opening. Without a board it goes out at once.
    Dispatcher::Dispatch(SlotEvents::SpinReStartEndTip);
}

// Advances a running collection by one frame and opens the grand jackpot's pop-up when the
// collection reaches it.
void SlotMachineController_Dazezuvivud::BoardStep() {
    auto* board = Board();
    if (board == nullptr || !board->Collecting()) return;
    // Taken before the step, so that the change from closed to open shows. popupShown_ also keeps
    // a second pop-up away until the first has closed.
    const bool wasOpen = board->PopupOpen();
    board->CollectionStep(engine::Time::unscaledDeltaTime());
    if (board->PopupOpen() && !wasOpen && !popupShown_) {
        // Set before the closing event below can be sent: OnTipJackpotClosed clears it, and
        // setting it afterwards could leave it stuck.
        popupShown_ = true;
        const auto& results = SpinEventDataN ? SpinEventDataN->JackpotResultList : std::nullopt;
        // Stays 0 if the reply holds no grand result; with several, the last one counts.
        std::int64_t value = 0;
        const std::int32_t grand = slotdef::ChipJackpotTypes::TypeOfTier(slotdef::ChipJackpotTypes::GrandTier);
        if (results) {
            for (const auto& result : *results) {
                if (result && result->type == grand) value = result->value;
            }
        }
        if (!TipJackpotGot_N) {
            AppUtilities::Debugger::Warn("Dazezuvivud: no jackpot-won pop-up; the grand jackpot of {0} closes at once",
                                         value);
            // Stands in for the player closing a pop-up, so the collection is not left waiting for
            // one that cannot be shown.
            Dispatcher::Dispatch(TipJackpotGot::ClosedEvent, std::make_shared<FeatureGameEventData>());
            return;
        }
        TipJackpotGot& tip = *TipJackpotGot_N;
        // The pop-up's pictures run from the grand down.
        tip.Type = 0;
        tip.Value = value;
        tip.transform()->SetLocalScale(engine::Vector3::one());
        tip.transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
        tip.gameObject()->SetActive(true);
        // Called last, when type, value and place are set and the object is active.
        tip.OnShow();
    }
}

// Both ways out of the grand jackpot end here, the player's closing and the event sent when there
// is no pop-up.
SlotMachineController::EventResult SlotMachineController_Dazezuvivud::OnTipJackpotClosed(EventArg) {
    popupShown_ = false;
    if (auto* board = Board()) board->PopupClosed();
    return nullptr;
}

// Ends a re-spin series: settles the coin display, closes the board, brings back the ways grid and
// then starts any free spins set aside.
SlotMachineController::EventResult SlotMachineController_Dazezuvivud::OnReSpinEndEndTip(EventArg data) {
    // Read before the base handles the end. Re-spins inside a free-spin series leave the coin
    // display alone, as that series is still running.
    const bool free = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    if (!free) {
        // The coin display takes the player's balance once the series is over.
        if (const auto& stored = Session().StoredSpin())
            Session().ShowCoins(stored->Svr_ChipsUpdateEventData_N, {.Now = false, .AtBalance = true});
    }
    MultiGridHost::OnReSpinEndEndTip(data);
    if (auto* board = Board()) board->CloseBoard();
    if (auto tip = ChildParts::Part<engine::RectTransform>(transform(), "RespinTip"))
        tip->gameObject()->SetActive(false);
    Bring(SlotMachineController_Dazezuvivud_S::WaysGrid);
    reSpinEnd_ = true;
    // Taking the sum also zeroes it, so the same award cannot start twice.
    const std::int32_t won = std::exchange(freeSpinsAfterReSpins_, 0);
    if (won > 0 && SpinEventDataN) {
        SpinEventData& spin = *SpinEventDataN;
        spin.FreeSpinCountAdd = won;
        spin.IsFreeSpinData = true;
        // Sent last, with the ways grid back in view and the award on the record again, as if the
        // spin had just won it.
        Dispatcher::Dispatch(SlotEvents::SpinFreeStart, SpinEventDataN);
    }
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Dazezuvivud::OnFreeSpinStart(EventArg data) {
    // Read before the base call, which may mark the series as running. An award won during a
    // series therefore keeps the sum so far, and a first award starts from 0.
    const bool running = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    MultiGridHost::OnFreeSpinStart(data);
    // A new series counts its own wins alone, after re-spins in the same spin as after any other trigger.
    if (SpinEventDataN && !running) SpinEventDataN->FreeSpinAmountSum = 0;
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Dazezuvivud::OnFreeSpinStartEndTip(EventArg data) {
    if (FreeSpinStartStartTip && FreeSpinStartStartTip->activeSelf()) {
        // The pop-up goes back under its container before it is hidden; with no container it is
        // left without a parent.
        FreeSpinStartStartTip->transform()->SetParent(TipContainer ? TipContainer->transform() : nullptr, false);
        FreeSpinStartStartTip->SetActive(false);
    }
    return MultiGridHost::OnFreeSpinStartEndTip(data);
}

void SlotMachineController_Dazezuvivud::FixedUpdate() {
    MultiGridHost::FixedUpdate();
    // Moves the pools on by the fixed time step; new values reach the texts through the Show
    // callback and ShowPool.
    JackpotPools.FixedStep(engine::Time::fixedDeltaTime());
}

void SlotMachineController_Dazezuvivud::ShowPool(std::size_t tier, double value) {
    // A tier past the last, or one whose text the machine lacks, is passed over.
    if (tier < TierPoolTicker::MaxTiers && PoolTexts[tier]) PoolTexts[tier]->text = TierPoolTicker::Text(value);
}
