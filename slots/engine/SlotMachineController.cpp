/*
 * Runs one slot machine from its build to the end of each spin. IntialSlot builds it over several
 * frames: screen layers, bus handlers, definition, then the reels. OnSpin resets the spin record
 * and sends the request, the reply (or OnSpinUnanswered in its place) supplies the result, and
 * SpinStopUpdate and SpinEndDispatch close the spin. Controller and grid share the same bet and
 * spin records, so both see each change. A machine that does not own its session takes no bus
 * handlers here and builds without room strips, start tips or a resumed series.
 */
#include "slots/engine/SlotMachineController.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>
#include <utility>

#include "app/bus/BusHandlers.h"
#include "app/bus/Dispatcher.h"
#include "app/config/ConfigSettingModel.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetConfigEventData.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/BottomOpEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/player/UserModel.h"
#include "app/replies/StoreRefusal.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/SlotBgController.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "ui/UiEvents.h"

namespace {

constexpr const char* kBackToHome = UiEvents::BackToHome;

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Lifecycle and build

SlotMachineController::SlotMachineController(std::unique_ptr<ReelGrid> grid)
    : grid_(grid != nullptr ? std::move(grid) : std::make_unique<ReelGrid>()) {
    // The grid keeps a plain pointer back to its controller, so it must not use that pointer once
    // the controller is gone.
    grid_->owner_ = this;
}
SlotMachineController::~SlotMachineController() = default;

// Controller and grid have to hold the same bet record. Replacing it anywhere but here would leave
// the grid reading the old one.
void SlotMachineController::SetBetRecord(std::shared_ptr<BetEventData> bet) {
    BetEventDataN = bet;
    // The controller's copy is taken first, since the move leaves `bet` empty.
    grid_->BetEventDataN = std::move(bet);
}

void SlotMachineController::SetSpinRecord(std::shared_ptr<SpinEventData> spin) {
    SpinEventDataN = spin;
    grid_->SpinEventDataN = std::move(spin);
}

void SlotMachineController::Awake() {
    // A seat that is already set was given to the machine before Awake. Such a machine makes no
    // session of its own and is not installed as the live machine.
    if (Grid().seat_ == nullptr) {
        ownSession_ = std::make_unique<MachineSession>();
        // The records of the room the player joined and of the machine the lobby opened, as net keeps them now.
        ownSession_->Hand(MachineSession::Records::OfNet());
        // The seat is a plain pointer into ownSession_, so the session has to outlive the grid's
        // use of it.
        Grid().seat_ = ownSession_.get();
        Grid().ownsSeat_ = true;
        // Set before the install, because from then on others can reach live_ through the service.
        live_.machine = this;
        ServiceSlot<ILiveMachine>::Install(&live_);
    }
    BaseHoldsInit();
    if (OwnsSession()) ServiceSlot<IMachineSymbolCounts>::Install(Grid().symbolCounts_.get());
}

void SlotMachineController::Start() { Intial(); }

void SlotMachineController::Intial() {
    StartCoroutine(IntialSlot());
    // The way home is taken here, apart from the table in TakeBaseHandlers, so that it already
    // works while IntialSlot is still waiting through its first frames.
    if (OwnsSession())
        ownSession_->Take(kBackToHome, Dispatcher::DispatchEventHandler(this, &SlotMachineController::OnBackToHome));
}

void SlotMachineController::OnDestroy() {
    if (OwnsSession()) ownSession_->Close();
    // Both calls run whether or not Awake installed anything, and they pass the same objects that
    // Awake would have installed.
    ServiceSlot<IMachineSymbolCounts>::Uninstall(Grid().symbolCounts_.get());
    ServiceSlot<ILiveMachine>::Uninstall(&live_);
}

void SlotMachineController::TakeBaseHandlers() {
    using Handler = EventResult (SlotMachineController::*)(EventArg);
    // In registration order: among several handlers of one name this order decides who runs first.
    static constexpr BusHandler<Handler> rows[] = {
        {SlotEvents::PayTableStart, &SlotMachineController::OnPayTableStart},
        {SlotEvents::PayTableEnd, &SlotMachineController::OnPayTableEnd},
        {UiEvents::Bet, &SlotMachineController::OnBet},
        {UiEvents::Spin, &SlotMachineController::OnSpin},
        {NetEvents::Svr_SpinResult, &SlotMachineController::OnSvr_SpinResult},
        {NetEvents::LoadingLoginLost, &SlotMachineController::OnSpinUnanswered},
        {NetEvents::Svr_CommandRefused, &SlotMachineController::OnSpinRefused},
        {SlotEvents::SpinStop, &SlotMachineController::OnSpinStop},
        {SlotEvents::LineEffectSymbolBig, &SlotMachineController::OnLineEffectBig},
        {SlotEvents::BigWinEffect, &SlotMachineController::OnWinBigEffect},
        {SlotEvents::BigWinEffectEnd, &SlotMachineController::OnWinBigEffectEnd},
        {NetEvents::Svr_ExpsLevelUp, &SlotMachineController::OnSvr_ExpsLevelUp},
        {UiEvents::LevelUpEffect, &SlotMachineController::OnLevelUpEffect},
        {UiEvents::LevelUpEffectEnd, &SlotMachineController::OnLevelUpEffectEnd},
        {NetEvents::Svr_BonusBankruptCollect, &SlotMachineController::OnBankruptEffect},
        {SlotEvents::BankruptEffectEnd, &SlotMachineController::OnBankruptEffectEnd},
        {SlotEvents::SpinFreeStart, &SlotMachineController::OnFreeSpinStart},
        {SlotEvents::SpinFreeStartStartTip, &SlotMachineController::OnFreeSpinStartStartTip},
        {SlotEvents::SpinFreeStartEndTip, &SlotMachineController::OnFreeSpinStartEndTip},
        {SlotEvents::SpinFreeAddEffect, &SlotMachineController::OnFreeSpinAddEffect},
        {SlotEvents::SpinFreeAddEffectEnd, &SlotMachineController::OnFreeSpinAddEndEffect},
        {"SpinFreeEndStartTip", &SlotMachineController::OnFreeSpinEndStartTip},
        {UiEvents::SpinFreeEndEndTip, &SlotMachineController::OnFreeSpinEndEndTip},
        {"SpinReStart", &SlotMachineController::OnReSpinStart},
        {SlotEvents::SpinReStartStartTip, &SlotMachineController::OnReSpinStartStartTip},
        {SlotEvents::SpinReStartEndTip, &SlotMachineController::OnReSpinStartEndTip},
        {SlotEvents::SpinReAddEffect, &SlotMachineController::OnReSpinAddEffect},
        {SlotEvents::SpinReAddEffectEnd, &SlotMachineController::OnReSpinAddEndEffect},
        {"SpinReEndStartTip", &SlotMachineController::OnReSpinEndStartTip},
        {"SpinReEndEndTip", &SlotMachineController::OnReSpinEndEndTip},
        {SlotEvents::SpinAuto, &SlotMachineController::OnSpinAuto},
        {UiEvents::SpinAutoStop, &SlotMachineController::OnSpinAutoStop},
};
    // Uses ownSession_ without a test, so this may run only on a machine that owns its session.
    // The table is static and shared by the instances; `this` supplies the object for its member
    // pointers.
    ownSession_->Take(this, rows);
}

engine::Routine SlotMachineController::IntialSlot() {
    IsIntialSlot = false;
    // The six layers of the machine screen hang under the controller's grandparent.
    engine::Transform* parent = transform()->parent();
    // Without a grandparent the layer fields keep their values. Code that uses a layer later, such
    // as OnPayTableStart, tests it for null.
    engine::Transform* grand = parent != nullptr ? parent->parent() : nullptr;
    if (grand != nullptr) {
        auto find = [grand](std::string_view path) -> engine::GameObject* {
            engine::Transform* t = grand->Find(path);
            return t != nullptr ? t->gameObject() : nullptr;
        };
        BgContainer = find("Bg");
        MiddleContainer = find("Middle");
        BottomContainer = find("Bottom");
        TopContainer = find("Top");
        FrontContainer = find("Front");
        FrontEffectContainer = find("Front/FrontEffect");
    }
    // The waits spread the build, so that layers, pictures, handlers and the definition are dealt
    // with on different frames.
    co_await engine::NextFrame();

    const ISlotMachineBundle& bundle = ServiceSlot<ISlotMachineBundle>::Get();
    if (OwnsSession()) {
        // SetBg takes the picture as it is, so an absent one clears the background.
        if (SlotBgController* background = Session().Background(); background != nullptr && bundle.BgSprite())
            background->SetBg(bundle.BgSprite());
        if (const auto once = bundle.Sound("BgOnceAu")) ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(once, 1.0f);
    }
    co_await engine::NextFrame();

    if (OwnsSession()) {
        // The seat's own row comes first: the machine's handlers of a spin reply read the reply it takes.
        ownSession_->Take(NetEvents::Svr_SpinResult,
                          Dispatcher::DispatchEventHandler(ownSession_.get(), &MachineSession::OnSpinReply));
        TakeBaseHandlers();
    }
    co_await engine::NextFrame();

    Grid().CurSlotData = ServiceSlot<ISlotMachineBundle>::Get().SlotDataGet();
    // From this point the build simply ends: no reels, no SlotMachineBuildDone event and no music.
    // The handlers were taken earlier, which is why OnBet, OnSpin and OnSvr_SpinResult test
    // CurSlotData themselves.
    if (!Grid().CurSlotData) {
        AppUtilities::Debugger::Error("Machine {0} has no readable definition; the build stops", name());
        co_return;
    }
    // The room's strips are the player's room: a machine at another seat plays the bundle's.
    if (OwnsSession()) ReplaceStrips();
    // Has to follow ReplaceStrips, because the reels are built from the definition as it stands at
    // this moment.
    SlotMachineIntial();
    co_await engine::NextFrame();

    if (OwnsSession()) Dispatcher::Dispatch(SlotEvents::SlotMachineBuildDone);
    co_await engine::WaitForSecondsRealtime(BgOnceAuTime);

    // The bundle is asked again: its holder may have changed during the wait.
    if (OwnsSession() && (!SpinEventDataN || !SpinEventDataN->IsFreeSpinning)) {
        // Left out while free spins are running, so a resumed series does not get the base game's
        // music here.
        ServiceSlot<ISlotMachineStage>::Get().PlayMusic(ServiceSlot<ISlotMachineBundle>::Get().Sound("BgAu"));
    }
}

// Puts the room's strips in place of the bundle's, for the whole machine or not at all. It returns
// true when the strips are replaced or there is nothing to replace, and false when the room's
// strips fail to cover a reel.
bool SlotMachineController::ReplaceStrips() {
    const auto& room = Session().Room();
    if (!room || !Grid().CurSlotData || !Grid().CurSlotData->ReelsData || !Grid().CurSlotData->Definition ||
        room->strip_info.empty())
        return true;
    const auto& reels = *Grid().CurSlotData->ReelsData->ReelData;
    const auto& info = room->strip_info;
    const slotdef::Definition& bundled = *Grid().CurSlotData->Definition;
    // The room's strips are read by the definition's own strip reader: a strip it refuses counts as missing.
    const auto stripAt = [&](std::size_t entry, std::size_t reel) -> std::optional<std::vector<std::int32_t>> {
        // The tests run from left to right, so the entry is known to exist before its strip list
        // is read.
        if (entry >= info.size() || !info[entry] || reel >= info[entry]->strip.size()) return std::nullopt;
        try {
            return slotdef::ParseStrip(bundled, info[entry]->strip[reel],
                                       "room strip " + std::to_string(entry) + " of reel " + std::to_string(reel));
        } catch (const slotdef::DefinitionError& refused) {
            AppUtilities::Debugger::Warn("Room strips are refused: {0}", std::string(refused.what()));
            return std::nullopt;
        }
    };
    // Works on a copy, since the stored definition is shared and constant: whoever still holds the
    // old one goes on reading the old strips.
    slotdef::Definition played = bundled;
    // The extra strips are stored as text in the reel records, while the normal and free strips go
    // into the definition as parsed ids.
    std::vector<std::string> extras(reels.size());
    for (std::size_t reel = 0; reel < reels.size(); ++reel) {
        // Entry 0 holds the normal strips, entry 1 those of free spins and entry 2 the extra ones.
        // An entry that the room sends must cover every reel: with five reels and four strips in
        // entry 1, the reel at index 4 makes the whole replacement fail.
        const auto normal = stripAt(0, reel);
        const bool freeWanted = info.size() >= 2 && info[1];
        const bool extraWanted = info.size() >= 3 && info[2];
        const auto free = freeWanted ? stripAt(1, reel) : std::nullopt;
        const auto extra = extraWanted ? stripAt(2, reel) : std::nullopt;
        // `free` and `extra` are also empty when they were not asked for, so the wanted flags are
        // needed to tell that from a strip that is missing or refused.
        if (!normal || (freeWanted && !free) || (extraWanted && !extra) || !reels[reel] ||
            reel >= played.Reels.size()) {
            AppUtilities::Debugger::Warn("Room strips do not cover reel {0}; the bundle's strips stay",
                                         static_cast<std::int64_t>(reel));
            return false;
        }
        played.Reels[reel].Strip = *normal;
        if (free) played.Reels[reel].FreeStrip = *free;
        // Without extra strips from the room the reel's own text is carried over, so the final
        // loop can write back every reel without a test. Reading strip[reel] is within range
        // because stripAt has just accepted it.
        extras[reel] = extraWanted ? info[2]->strip[reel] : reels[reel]->ValueFreeSpinExtra;
    }
    // Nothing changes until every reel is covered.
    Grid().CurSlotData->Definition = std::make_shared<const slotdef::Definition>(std::move(played));
    // `bundled`, and stripAt which reads through it, must not be used from here on: the assignment
    // may have released the old definition. `reels` lies in ReelsData and stays valid.
    for (std::size_t reel = 0; reel < reels.size(); ++reel) reels[reel]->ValueFreeSpinExtra = std::move(extras[reel]);
    return true;
}

void SlotMachineController::SlotMachineIntial() {
    if (!Grid().CurSlotData) return;
    BuildMachine();
    // Comes second, because it fills the reels that BuildMachine has just made.
    Grid().FillReels();
}

void SlotMachineController::BuildMachine() {
    // Dereferenced without a test; SlotMachineIntial makes sure that the definition is there
    // before it calls this method.
    const SlotData& def = *Grid().CurSlotData;
    const auto& room = Session().Room();

    // Reset before BetConfig goes out. If a listener answers that event with a bet at once, OnBet
    // sets the real multiplier, and a later reset would wipe it.
    BetMultiplier = 1;
    auto betConfig = std::make_shared<BetConfigEventData>();
    betConfig->IsAllLine = def.RewardsData && def.RewardsData->AllLine;
    betConfig->BetBase = def.BetData ? def.BetData->BaseBet : 0;
    betConfig->BetLineDefault = def.BetData ? def.BetData->BetLineDefault : 0;
    betConfig->BetConfig = room ? room->bet_config : nullptr;
    if (OwnsSession()) Dispatcher::Dispatch(SlotEvents::BetConfig, betConfig);

    // An existing record is kept and set up again, so the grid and other holders go on seeing the
    // same object.
    if (!SpinEventDataN) SetSpinRecord(std::make_shared<SpinEventData>());
    SpinEventDataN->Intial();
    SpinEventDataN->GameName = def.Name;
    SpinEventDataN->BetBase = def.BetData ? def.BetData->BaseBet : 0;

    BgEffectIntial();
    if (BgFrame) BgFrame->sprite = ServiceSlot<ISlotMachineBundle>::Get().FrameBgSprite();

    // Follows the setup of the spin record, which the grid shares.
    Grid().BuildFromDefinition();

    // The screen's tips and the player's unfinished series are the player's machine's only.
    if (OwnsSession()) {
        ServiceSlot<ISlotMachineStage>::Get().TipsStartInit();
        // Comes last, since the events it sends start a series that needs the built reels and the
        // fresh spin record.
        ResumeFromRoom();
    }
}

// Takes up a series that was unfinished when the player joined. The plan says which series are
// open; the bet and the fields of those series are restored first, and the plan's event then sets
// the series going.
void SlotMachineController::ResumeFromRoom() {
    const auto& room = Session().Room();
    if (!room || !SpinEventDataN) return;
    SpinEventData& spin = *SpinEventDataN;
    const auto common = [&] {
        auto bottom = std::make_shared<BottomOpEventData>();
        bottom->IsEnable = false;
        Dispatcher::Dispatch(UiEvents::BottomOpEnable, bottom);
        auto bet = std::make_shared<BetEventData>();
        // The stored step must name an entry of the room's bet list; one that does not falls back to the first
        // step (also when the list is empty, so the bar never receives -1).
        const std::size_t steps = room->bet_config ? room->bet_config->bet_option.size() : 0;
        bet->BetIndex = room->bet_index;
        if (room->bet_index < 0 || static_cast<std::size_t>(room->bet_index) >= steps) {
            AppUtilities::Debugger::Warn("Resumed bet step {0} is not in the room's {1} bet steps; the first is used",
                                         room->bet_index, static_cast<std::int64_t>(steps));
            bet->BetIndex = 0;
        }
        // The record carries the step and the line but no amount; OnBet works the amount out from
        // the room's bet list.
        bet->Line = room->line;
        Dispatcher::Dispatch(SlotEvents::BetSet, bet);
        // Presents the record as if its last spin had ended, because OnSpin ignores a spin while
        // IsSpinning is set.
        spin.IsSpinning = false;
        spin.IsSpinningEnd = true;
    };
    const auto reSpinFields = [&] {
        spin.IsReSpin = true;
        spin.IsReSpinContinue = true;
        spin.ReSpinCountAdd = 0;
        spin.ReSpinCount = room->respin_left_count;
        // The sum covers the whole series: with 3 re-spins left and 5 already played it is 8.
        spin.ReSpinCountSum = room->respin_left_count + room->already_respin_count;
    };
    // A machine with its own ResumeTable replaces the base plan altogether; the two are not
    // merged.
    const ResumePlan plan = ResumeTable ? ResumeTable(*room) : BaseResumePlan(*room);
    // Leaves before common(), which would otherwise disable the bottom bar with no series to
    // resume.
    if (!plan.FreeSpins && !plan.ReSpins) return;
    common();
    if (plan.FreeSpins) {
        spin.IsFreeSpinContinue = true;
        spin.IsFreeSpinEver = true;
        spin.IsFreeSpin = true;
        spin.IsFreeSpinNew = false;
        spin.FreeSpinCount = room->left_free_spin_number;
        spin.FreeSpinCountSum = room->left_free_spin_number + room->already_free_spin_number;
        // The mode is stored twice because the fields last differently: OnSpin zeroes FreeSpinType
        // after each send, while SpinStartIntial keeps InFreeSpinType as long as the free spins
        // run.
        spin.InFreeSpinType = room->feature_mode;
        spin.FreeSpinType = room->feature_mode;
        spin.FreeSpinCountAdd = 0;
        spin.FreeSpinAmountSum = room->win_sum + room->origin_win_sum;
    }
    // Both series can be open together; CountSeriesSpin then uses up the re-spins before the free
    // spins.
    if (plan.ReSpins) reSpinFields();
    if (plan.Continue != nullptr) Dispatcher::Dispatch(plan.Continue, SpinEventDataN);
}

// Drops each step whose name is listed and keeps the order of the others. A name that matches no
// step is passed over.
void SlotMachineController::RemoveGameSteps(std::initializer_list<std::string_view> names) {
    std::erase_if(GameProcessSteps, [names](const GameStep& step) {
        return std::find(names.begin(), names.end(), step.Name) != names.end();
    });
}

// A plan for free spins alone: re-spins that are left in the room are ignored, and without free
// spins the plan is empty.
SlotMachineController::ResumePlan SlotMachineController::FreeSpinsResumePlan(const ProtoMessage::JoinRoomResp& room) {
    ResumePlan plan;
    if (room.left_free_spin_number > 0) {
        plan.FreeSpins = true;
        plan.Continue = SlotEvents::SpinFreeStartStartTip;
    }
    return plan;
}

// Free spins decide the event when both series are open. With 4 free spins and 2 re-spins left,
// both are restored and SpinFreeStartStartTip goes out; with 0 and 2 it is SpinReStartStartTip.
SlotMachineController::ResumePlan SlotMachineController::BaseResumePlan(const ProtoMessage::JoinRoomResp& room) {
    if (room.left_free_spin_number > 0)
        return {
            .FreeSpins = true, .ReSpins = room.respin_left_count > 0, .Continue = SlotEvents::SpinFreeStartStartTip};
    if (room.respin_left_count > 0) return {.ReSpins = true, .Continue = SlotEvents::SpinReStartStartTip};
    return {};
}

SlotMachineController::EventResult SlotMachineController::OnBet(EventArg data) {
    auto bet = std::dynamic_pointer_cast<BetEventData>(data);
    if (!bet) return nullptr;
    SetBetRecord(bet);
    const auto& room = Session().Room();
    // The step is tested for range before it is used as an index. If it names no entry, Bet keeps
    // its earlier value and the multiplier below is worked out from that.
    if (room && room->bet_config && bet->BetIndex >= 0 &&
        static_cast<std::size_t>(bet->BetIndex) < room->bet_config->bet_option.size() &&
        room->bet_config->bet_option[static_cast<std::size_t>(bet->BetIndex)]) {
        Bet = room->bet_config->bet_option[static_cast<std::size_t>(bet->BetIndex)]->bet;
    } else {
        AppUtilities::Debugger::Warn("Bet step {0} is not in the room's bet list", bet->BetIndex);
    }
    std::int64_t divisor = 0;
    if (Grid().CurSlotData && Grid().CurSlotData->BetData) {
        const auto& betData = *Grid().CurSlotData->BetData;
        const bool ways = Grid().CurSlotData->RewardsData && Grid().CurSlotData->RewardsData->AllLine;
        // A ways machine divides by BaseBet. A line machine does too, unless its BaseBet is 1,
        // when BetLineDefault takes its place: with BaseBet 1, BetLineDefault 25 and a Bet of 500
        // the multiplier is 20. The division drops any remainder.
        divisor = ways ? betData.BaseBet : (betData.BaseBet == 1 ? betData.BetLineDefault : betData.BaseBet);
    }
    // The divisor stays 0 without bet data, and the multiplier is then 0 instead of a division by
    // zero.
    BetMultiplier = divisor == 0 ? 0 : Bet / divisor;
    if (BetMultiplierTex) BetMultiplierTex->text = BetMultiplierString + std::to_string(BetMultiplier);
    return nullptr;
}

// Closes one thing per press: the pay table first, then auto spin or a panel over the reels. The
// machine is left once nothing of that kind is in the way.
SlotMachineController::EventResult SlotMachineController::OnBackToHome(EventArg) {
    if (const auto user = UserModel::Instance(); user && user->NeedNewUserGuide) return nullptr;
    if (IsPayTableTip) {
        Dispatcher::Dispatch(SlotEvents::PayTableEnd);
        return nullptr;
    }
    ISlotMachineStage& stage = ServiceSlot<ISlotMachineStage>::Get();
    const auto leave = [&] {
        // The room is left before the screen changes.
        if (ClientGameSlot* server = Session().Server()) server->RoomExit_LastJoined();
        stage.NavigateHome();
    };
    // There is no spin record before BuildMachine has run, so only a big win panel can hold the
    // player back here.
    if (!SpinEventDataN) {
        if (stage.IsBigWinShowing()) {
            stage.CloseBigWin();
            return nullptr;
        }
        leave();
        return nullptr;
    }
    const SpinEventData& spin = *SpinEventDataN;
    // While the level-up effect is running, none of the tests inside apply and the press leaves
    // the machine at once.
    if (!(spin.IsLevelUpEffect && !spin.IsLevelUpEffectComplete)) {
        if (spin.IsReSpinData || spin.IsReSpin) return nullptr;
        if (spin.IsFreeSpin || spin.IsFreeSpinData) {
            // Free spins cannot be left midway; a press has an effect only when their end panel is
            // showing, and it then goes back to the game.
            if (stage.IsFreeSpinEndShowing()) stage.FreeSpinEndBackToGame();
            return nullptr;
        }
        if (spin.IsAutoSpin) {
            Dispatcher::Dispatch(UiEvents::SpinAutoStop);
            return nullptr;
        }
        if (stage.IsBigWinShowing()) {
            stage.CloseBigWin();
            return nullptr;
        }
    }
    leave();
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController::OnPayTableStart(EventArg) {
    // Set even when the machine has no pay table object, so that the next press of the way home
    // goes to PayTableEnd.
    IsPayTableTip = true;
    if (PayTableTip) {
        engine::Transform* t = PayTableTip->transform();
        ReelGrid::Place(t, FrontContainer ? FrontContainer->transform() : nullptr, 0.0f, 0.0f);
        // Comes after Place has dealt with the parent, since the order among siblings counts
        // within the parent the panel then has.
        t->SetAsLastSibling();
        PayTableTip->SetActive(true);
        ServiceSlot<ISlotMachineStage>::Get().PayTableShow(PayTableTip.get());
    }
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController::OnPayTableEnd(EventArg) {
    if (PayTableTip) {
        // Puts the panel back under TipContainer, undoing the move to the front layer in
        // OnPayTableStart.
        ReelGrid::Place(PayTableTip->transform(), TipContainer ? TipContainer->transform() : nullptr, 0.0f, 0.0f);
        PayTableTip->SetActive(false);
    }
    IsPayTableTip = false;
    return nullptr;
}

void SlotMachineController::BgEffectIntial() {
    if (!BgEffectContainer) return;
    BgEffectContainer->transform()->SetParent(BgContainer ? BgContainer->transform() : nullptr, false);
    BgEffectSet(0);
}

// Type 0 shows the normal effect and any other value the free spin effect, so the two are not
// active together after a call.
void SlotMachineController::BgEffectSet(std::int32_t Type) {
    if (!BgEffectContainer) return;
    if (NormalBgEffect) NormalBgEffect->SetActive(Type == 0);
    if (FreeSpinBgEffect) FreeSpinBgEffect->SetActive(Type != 0);
}

void SlotMachineController::BgEffectUpdate() {
    if (!BgEffectContainer) return;
    // Uses unscaled time, so the background particles keep their pace when the game's time scale
    // changes.
    const float dt = engine::Time::unscaledDeltaTime();
    const auto advance = [dt](const engine::Ref<engine::GameObject>& effect,
                              const std::vector<engine::Ref<particles::ParticleSystem>>& systems) {
        if (!effect || !effect->activeSelf()) return;
        for (const auto& system : systems) {
            if (system && system->gameObject()->activeInHierarchy()) system->Simulate(dt, true, false);
        }
    };
    advance(NormalBgEffect, NormalBgEffectPars);
    advance(FreeSpinBgEffect, FreeSpinBgEffectPars);
}

void SlotMachineController::Update() { GameProcess(); }

// ---------------------------------------------------------------------------------------------------------------
// Helpers

// ---------------------------------------------------------------------------------------------------------------
// Reel model

// ---------------------------------------------------------------------------------------------------------------
// Spin cycle

SlotMachineController::EventResult SlotMachineController::OnSpin(EventArg) {
    if (SpinHolds.Holds()) return nullptr;
    // A press during a running spin is dropped. The flag is cleared in SpinStopUpdate once the
    // last reel's stop effect is complete.
    if (!SpinEventDataN || SpinEventDataN->IsSpinning) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    const std::int64_t bet = BetEventDataN ? BetEventDataN->Bet : 0;
    const auto& zone = Session().Zone();
    const std::int64_t chips = zone ? zone->chips : 0;
    const bool paid = !spin.IsFreeSpin && !spin.IsReSpin;
    // A balance equal to the bet is enough: 100 chips cover a bet of 100, while 99 lead to
    // OnSpinBankrupt with nothing sent.
    if (paid && chips - bet < 0) {
        OnSpinBankrupt();
        return nullptr;
    }
    spinUnanswered_ = false;
    spinPaid_ = paid;
    // Keeps the symbols now in view, in case the spin gets no answer and OnSpinUnanswered has to
    // stop the reels on them. This has to come before SpinStartIntial, which clears the grid's
    // results.
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) shownBeforeSpin_[r] = Grid().WindowSymbols(r);
    // Must come before the assignments below, since it sets the bet fields to 0 or -1 and clears
    // IsSpinning.
    SpinStartIntial();
    spin.BetIndex = BetEventDataN ? BetEventDataN->BetIndex : 0;
    spin.Bet = bet;
    spin.BetLine = BetEventDataN ? BetEventDataN->Line : 0;
    spin.BetMultiplier = BetMultiplier;
    spin.BetBase = Grid().CurSlotData && Grid().CurSlotData->BetData ? Grid().CurSlotData->BetData->BaseBet : 0;
    spin.IsSpinning = true;
    spin.IsSpinResult = false;
    // Counted before SpinStart goes out and before the send, so that both carry the count with
    // this spin already taken off.
    CountSeriesSpin(spin);
    Dispatcher::Dispatch(UiEvents::SpinStart, SpinEventDataN);
    if (ClientGameSlot* server = Session().Server(); server && BetEventDataN) server->Spin(BetEventDataN, SpinEventDataN);
    // Cleared only after the send, so the SpinStart handlers and the request still see whether
    // this spin continues a series, and of which type.
    spin.IsReSpinContinue = false;
    spin.FreeSpinType = 0;
    spin.IsFreeSpinContinue = false;
    // Takes the bet off the displayed balance without waiting for the reply: 1000 chips and a bet
    // of 50 give a change of -50 and a final 950. This code does not write to zone->chips, from
    // which OnSpinUnanswered later restores the display.
    if (paid) {
        auto update = std::make_shared<Svr_ChipsUpdateEventData>();
        update->IsToTar = false;
        update->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
        update->UpdateChipsResp_N->command = "Bet";
        update->UpdateChipsResp_N->changeChips = -bet;
        update->UpdateChipsResp_N->finalChips = chips - bet;
        Session().ShowCoins(update);
    }
    return nullptr;
}

// Each spin uses up one count of one series: a re-spin goes before a free spin, and a free spin
// before an auto spin.
void SlotMachineController::CountSeriesSpin(SpinEventData& spin) {
    if (spin.IsReSpin) {
        --spin.ReSpinCount;
    } else if (spin.IsFreeSpin) {
        --spin.FreeSpinCount;
    } else if (spin.IsAutoSpin) {
        --spin.AutoSpinCount;
        // Auto spin is switched off as its last spin starts: a count of 1 becomes 0 here, so no
        // further one is due after it.
        if (spin.AutoSpinCount <= 0) {
            spin.IsAutoSpin = false;
            spin.AutoSpinCount = 0;
            AutoSpinDelay = 0.0f;
        }
    }
}

// Clears what belongs to a single spin. Series values such as IsFreeSpin, IsReSpin, IsAutoSpin and
// their remaining counts are left alone, as they run across spins.
void SlotMachineController::SpinStartIntial() {
    Recorded.NewSpin();
    SpinEventData& spin = *SpinEventDataN;
    spin.BetIndex = 0;
    spin.Bet = 0;
    spin.BetMultiplier = 0;
    spin.SpinResultWin = 0;
    spin.GiftBonus = 0;
    spin.ReSpinCountAdd = 0;
    spin.FreeSpinCountAdd = 0;
    spin.BigWinSmallType = 0;
    spin.BigWinType = 0;
    spin.BigWinAmount = 0;
    spin.BetLine = -1;
    spin.JackpotResultList.reset();
    // The mode outlives a spin as long as the free spins go on.
    if (!spin.IsFreeSpinning) spin.InFreeSpinType = 0;
    // These flags describe one spin only. A new flag of that kind has to join the list, or its
    // value carries over into the next spin.
    for (bool* flag : {&spin.IsSpinning,
                       &spin.IsSpinResult,
                       &spin.IsSpinningEnd,
                       &spin.IsGiftSymbolData,
                       &spin.IsGiftSymbolEffect,
                       &spin.IsGiftSymbolEffectComplete,
                       &spin.IsFreeSpinData,
                       &spin.IsFreeSpinEffect,
                       &spin.IsFreeSpinEffectComplete,
                       &spin.IsReSpinData,
                       &spin.IsReSpinEffect,
                       &spin.IsReSpinEffectComplete,
                       &spin.IsLineBigData,
                       &spin.IsLineBigEffect,
                       &spin.IsLineBigEffectComplete,
                       &spin.IsBigWinSmall,
                       &spin.IsBigWinData,
                       &spin.IsBigWinEffect,
                       &spin.IsBigWinEffectComplete,
                       &spin.IsLevelUpData,
                       &spin.IsLevelUpEffect,
                       &spin.IsLevelUpEffectComplete,
                       &spin.IsBankruptData,
                       &spin.IsBankruptEffectComplete}) {
        *flag = false;
    }
    Grid().SpinStarts(spin.IsFreeSpin);
    SpinStopIntial();
    // Starts from the longer pause that follows a win; TakeReplyTotals or OnSpinUnanswered sets
    // the delays again when the outcome is known.
    FreeSpinDelay = LineEffectDelaySet;
    ReSpinDelay = LineEffectDelaySet;
    ResultEffectIntial();
    ServiceSlot<ISlotMachineStage>::Get().TipsStartInit();
    ServiceSlot<ISlotMachineStage>::Get().TipsSpinStart();
    Grid().ResultClear(spin.IsFreeSpin);
}

void SlotMachineController::SpinStopIntial() { Grid().StopReset(); }

void SlotMachineController::SpinUpdate() {
    if (!SpinEventDataN || !SpinEventDataN->IsSpinning) return;
    Grid().Scroll();
}

SlotMachineController::EventResult SlotMachineController::OnSpinStop(EventArg) {
    // Asks for a quick stop but supplies no result: StopStep is still told through IsSpinResult
    // whether one has arrived.
    Grid().IsSpinStop = true;
    Grid().ReelStopStartDelay = 0.0f;
    return nullptr;
}

bool SlotMachineController::SeriesHoldsCoins() const {
    // Judged by whether the spin was paid when it was sent. A paid spin that wins free spins
    // therefore still shows its balance at the end, although IsFreeSpin may be set by then.
    return !spinPaid_ && SpinEventDataN && (SpinEventDataN->IsFreeSpin || SpinEventDataN->IsReSpin);
}

void SlotMachineController::SpinEndDispatch() {
    // The hold is lifted before anything else, so it is gone even when there is no spin record,
    // and handlers of SpinEnd no longer find it.
    spinEndHeld_ = false;
    Recorded.SpinEndHeld(0);
    if (!SpinEventDataN) return;
    const SpinEventData& spin = *SpinEventDataN;
    Dispatcher::Dispatch(UiEvents::SpinEnd, SpinEventDataN);
    // After an unanswered spin the stored reply would belong to an earlier spin, so its balance is
    // not shown.
    if (!spinUnanswered_ && !SeriesHoldsCoins()) {
        const auto& stored = Session().StoredSpin();
        if (stored && stored->Svr_ChipsUpdateEventData_N) Session().ShowCoins(stored->Svr_ChipsUpdateEventData_N);
    }
    // The small win sound gives way when the spin has brought free spins.
    if (spin.IsBigWinSmall && !spin.IsFreeSpinData && BigWinSmallAu)
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(BigWinSmallAu, 1.0f);
}

void SlotMachineController::SpinStopUpdate() {
    if (!SpinEventDataN || !SpinEventDataN->IsSpinning) return;
    SpinEventData& spin = *SpinEventDataN;
    const std::int32_t last = Grid().CurReelDataCount - 1;
    const float dt = engine::Time::deltaTime();

    // Compares indices: with five reels `last` is 4, so this holds once the stop effect of the
    // fifth reel is complete.
    if (Grid().CurReelStopEffectCompleteIndex >= last) {
        // Clearing the flag also closes the guard at the top of this method, so the end of a spin
        // is handled once.
        spin.IsSpinning = false;
        Grid().IsReelStopEffectComplete = true;
        // A machine may hold the end back, and SpinEnd then goes out with a later call of
        // SpinEndDispatch. The win recorded for the hold is 0 when there is no reply or when the
        // series keeps its coins back.
        if (HoldsSpinEnd()) {
            spinEndHeld_ = true;
            const auto& stored = Session().StoredSpin();
            Recorded.SpinEndHeld(stored && stored->SpinResp_N && !SeriesHoldsCoins() ? stored->SpinResp_N->win_sum : 0);
        } else {
            SpinEndDispatch();
        }
    }
    if (Grid().StopStep(dt, spin.IsSpinResult)) spin.IsSpinningEnd = true;
}

// ---------------------------------------------------------------------------------------------------------------
// Result

void SlotMachineController::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    const bool gift = Grid().CurSlotData->GiftSymbolsData && Grid().CurSlotData->GiftSymbolsData->Gift;
    const auto due = SpinResultDecoding::ApplyFeatureCounts(reply, gift, *SpinEventDataN);
    // The flags are only raised here and not cleared, because TakeDecodedReply has run before and
    // may have raised the free spin ones for a scatter trigger.
    if (due.FreeSpin) IsLineEffectFreeSpinNeed = IsLineEffectFreeSpin = true;
    if (due.ReSpin) IsLineEffectReSpinNeed = IsLineEffectReSpin = true;
}

SlotMachineController::EventResult SlotMachineController::OnSpinUnanswered(EventArg) {
    // Applies only to a spin that is still waiting; once a result is in, a lost connection does
    // not undo it.
    if (!SpinEventDataN || !SpinEventDataN->IsSpinning || SpinEventDataN->IsSpinResult) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    AppUtilities::Debugger::Warn("The spin got no result; it ends without a win on the reels shown before it");
    // Makes the symbols saved in OnSpin the result, so the reels come to rest on what they showed
    // before the spin.
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        Grid().CurReelSymbolResultDataListDic[r] = shownBeforeSpin_[r];
        Grid().CurReelSymbolResultDataExtraDic[r].clear();
    }
    const bool paid = !spin.IsFreeSpin && !spin.IsReSpin;
    // Gives back what CountSeriesSpin took: a ReSpinCount of 3 fell to 2 at the start and is 3
    // again. An auto spin gets no count back; its series is stopped.
    if (spin.IsReSpin) {
        ++spin.ReSpinCount;
    } else if (spin.IsFreeSpin) {
        ++spin.FreeSpinCount;
    } else if (spin.IsAutoSpin || IsAutoSpin) {
        Dispatcher::Dispatch(UiEvents::SpinAutoStop);
        OnSpinAutoStop(nullptr);
    }
    spin.SpinResultWin = 0;
    // Stands in for the missing result, so that StopStep may bring the reels to rest and the spin
    // ends along the usual path.
    spin.IsSpinResult = true;
    // Tells SpinEndDispatch not to show the balance of the stored reply.
    spinUnanswered_ = true;
    // Without a win there is no line effect to wait for, so it counts as over.
    Grid().IsLineGameOverEffect = true;
    AutoSpinDelay = FreeSpinDelay = ReSpinDelay = AutoSpinUnWinDelaySet;
    // The reels stop at once: the player is not kept waiting on a spin that has ended.
    Grid().IsSpinStop = true;
    Grid().ReelStopStartDelay = 0.0f;
    if (paid) {
        // The bet taken from the display at the send goes back: the display shows the server's last balance.
        const auto& zone = Session().Zone();
        auto update = std::make_shared<Svr_ChipsUpdateEventData>();
        update->IsToTar = true;
        update->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
        update->UpdateChipsResp_N->command = "Bet";
        update->UpdateChipsResp_N->changeChips = spin.Bet;
        update->UpdateChipsResp_N->finalChips = zone ? zone->chips : spin.Bet;
        Session().ShowCoins(update);
    }
    Dispatcher::Dispatch(SlotEvents::SpinStopEnable, SpinEventDataN);
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController::OnSpinRefused(EventArg data) {
    // The server kept nothing of the spin (its store takes no change): no result is coming, and the connection is
    // fine, so the spin ends here as one without an answer does.
    if (StoreRefusal::Of(data, "spin")) OnSpinUnanswered(data);
    return nullptr;
}

std::shared_ptr<Svr_SpinEventData> SlotMachineController::SpinReplyOf(const EventArg& data) {
    // Gives null when the event carries another kind of payload, which OnSvr_SpinResult treats as
    // a reply without a result.
    return std::dynamic_pointer_cast<Svr_SpinEventData>(data);
}

SlotMachineController::EventResult SlotMachineController::OnSvr_SpinResult(EventArg data) {
    const auto stored = SpinReplyOf(data);
    if (!stored || !stored->SpinResp_N || stored->SpinResp_N->element.empty() || !Grid().CurSlotData || !SpinEventDataN) {
        // A spin that waits for this result will get no other: it ends as an answer without a result does.
        ClientGameSlot* server = Session().Server();
        // Only a spin that is still waiting is reported as failed; for an idle machine the
        // unusable reply is simply dropped.
        if (SpinEventDataN && SpinEventDataN->IsSpinning && !SpinEventDataN->IsSpinResult && server)
            server->OnSpinFailed("the result holds no symbols");
        return nullptr;
    }
    const ProtoMessage::SpinResp& reply = *stored->SpinResp_N;
    // The order matters: the symbols are decoded first, then the features and the totals are set,
    // and the event that allows the stop goes out when the record is complete.
    TakeDecodedReply(reply);
    ApplySpinFeatures(reply);
    TakeReplyTotals(reply);
    SpinResultReady();
    return nullptr;
}

void SlotMachineController::SpinResultReady() { Dispatcher::Dispatch(SlotEvents::SpinStopEnable, SpinEventDataN); }

void SlotMachineController::TakeDecodedReply(const ProtoMessage::SpinResp& reply) {
    if (!Grid().CurSlotData || !SpinEventDataN) return;
    ReelGrid::ReplyTaken taken = Grid().TakeReply(reply);
    if (taken.ScatterTrigger) IsLineEffectFreeSpinNeed = IsLineEffectFreeSpin = true;
    // The player's machine keeps its stops in the player's record; a machine at another seat keeps none.
    if (OwnsSession()) Session().StoreLastStops(std::move(taken.Stops));
    // Assigned in either case, so a reply without a big line also clears the value. Moving Stops
    // out above leaves LineBig untouched.
    SpinEventDataN->IsLineBigData = taken.LineBig;
}

void SlotMachineController::TakeReplyTotals(const ProtoMessage::SpinResp& reply) {
    if (!SpinEventDataN) return;
    SpinEventData& spin = *SpinEventDataN;
    // Has to come first, as the win and the big win type that it sets decide everything below.
    SpinResultDecoding::ApplyTotals(reply.win_sum, spin);

    Grid().IsLineGameOverEffect = spin.SpinResultWin < 1;
    // One pause serves all three series, as any of them may start the next spin. A spin that won
    // waits for its line effect, one without a win uses AutoSpinUnWinDelaySet.
    const float pause = spin.SpinResultWin >= 1 ? LineEffectDelaySet : AutoSpinUnWinDelaySet;
    AutoSpinDelay = FreeSpinDelay = ReSpinDelay = pause;

    // A small win is one above 0 that reached no big win type.
    if (spin.SpinResultWin > 0 && spin.BigWinType < 1) {
        spin.IsBigWinSmall = true;
        // The clip is chosen by the win in relation to the bet. Without a fitting index
        // BigWinSmallAu keeps its earlier value.
        if (const auto clip = SpinResultDecoding::SmallWinClip(BigWinSmallAus.size(), spin.SpinResultWin, spin.Bet))
            BigWinSmallAu = BigWinSmallAus[*clip];
    }

    const auto& zone = Session().Zone();
    const auto config = ConfigSettingModel::Instance();
    const std::int64_t bet = BetEventDataN ? BetEventDataN->Bet : 0;
    // Every condition must hold: the balance is below both the bet and MinChip, and a bonus above
    // 0 is still available. With a bet of 500 and a MinChip of 1000, a balance of 300 starts the
    // check, while 700 does not because it still covers the bet.
    if (zone && zone->chips < bet && config && config->Bankrupt && zone->chips < config->Bankrupt->MinChip &&
        zone->bankrupt_bonus_left_count > 0 && zone->bankrupt_bonus > 0) {
        StartCoroutine(OnBankruptDetect());
    }
}
