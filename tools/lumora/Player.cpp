#include "tools/lumora/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/UserModel.h"
#include "app/scenes/LoadingControllers.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/MainController.h"
#include "app/services/IGuideService.h"
#include "app/services/ServiceSlot.h"
#include "app/text/NumberFormatter.h"
#include "app/text/UIExtension.h"
#include "bonuses/GuideControllers.h"
#include "lobby/home/BottomBarHome.h"
#include "lobby/home/HomeControllers.h"
#include "lobby/tiles/SlotMachineItem.h"
#include "lobby/tiles/SlotMachineItemManager.h"
#include "lobby/tiles/SlotMachineItemManager_FavoMachines.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "net/ClientBase.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/EventSystem.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/data/SaturatingSum.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/scene/BottomBar.h"
#include "slots/scene/GamePlayControllers.h"
#include "slots/scene/tips/TipBigWin.h"
#include "slots/scene/tips/TipFreeSpinEndStart.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"
#include "store/StoreControllers.h"
#include "store/StoreItemManageBe.h"
#include "store/offers/StoreSpecialControllers.h"
#include "store/purchase/IAPManager.h"
#include "tools/lumora/SessionRecord.h"
#include "tools/lumora/Transcript.h"
#include "ui/effects/numbers/NumberStep.h"
#include "ui/topbar/TopBar.h"

namespace {

constexpr const char* kSpinButton = "BtnSpin";
constexpr const char* kInvitationClose = "FacebookConnectClose";
constexpr const char* kBetUpButton = "BtnBetAdd";
constexpr const char* kBetDownButton = "BtnBetSub";
constexpr const char* kBigWinCollect = "BigWinCollectBtn";
constexpr const char* kHomeButton = "BtnHome";
constexpr float kFramesPerSecond = 45.0f;

std::string Coins(std::int64_t value) { return NumberFormatter::Format(value, "N0"); }

// What the top bar's coins lack as Spin takes a tap, and why: the level-up bonus still on the level-up panel (its
// coin flight hands it to the display 2.4 s into the panel, which the player need not wait for), or a credit the
// display still counts up to (a level-up bonus, a card prize: their counts start late in their presentations and
// outlast them). The bar's own line comes once it settles, often during a later spin.
void WriteTopBarBehind(Transcript& transcript) {
    const TopBar* bar = TopBar::Instance;
    const NumberStep* counter = bar != nullptr ? bar->CoinNumberStep.get() : nullptr;
    if (counter == nullptr || counter->CurText == nullptr) return;
    const std::string shown = "top bar coins: " + counter->CurText->text;
    if (const std::int64_t bonus = bar->LevelUpBonusHeld(); bonus > 0) {
        transcript.Line(shown + ", before the level-up panel hands them its bonus of " + Coins(bonus));
        return;
    }
    if (bar->CountsCredit() && counter->CurNumber < counter->TarNumber)
        transcript.Line(shown + ", still counting up to " + UIExtension::CoinNumberString(counter->TarNumber));
}

// The store answered a Buy with its purchase error (a purchasing problem, or no store to buy from).
bool PurchaseRefused() {
    const IGuideService& guide = ServiceSlot<IGuideService>::Get();
    return guide.IsGuideShow() && guide.GuideType() == GuideControllers::TypePurchasingError;
}

std::int64_t CoinsNow() {
    const auto& zone = ClientBase::JoinZoneResp_N;
    return zone ? zone->chips : 0;
}

bool InSeries(const SpinEventData& spin) {
    return spin.IsFreeSpin || spin.IsFreeSpinData || spin.IsReSpin || spin.IsReSpinData || spin.IsSuperSpinData ||
           spin.IsSuperSpinWaiting;
}

// The button the player presses on a pop-up: the big win's Collect, else the first one that takes a press.
engine::Button* PopupButton(const std::string& name) {
    engine::GameObject* popup = engine::GameObject::Find(name == TipBigWin::ShownAt ? kBigWinCollect : name);
    if (popup == nullptr) return nullptr;
    for (engine::Button* button : popup->GetComponentsInChildren<engine::Button>())
        if (button->IsInteractable()) return button;
    return nullptr;
}

// The free spins still to play as the live machine counts them (a machine may count its last spin apart).
std::int32_t FreeSpinsLeft(const SpinEventData& spin) {
    return LiveMachine() ? LiveMachine()->FreeSpinsLeft() : spin.FreeSpinCount;
}

}  // namespace

Player::Player(Transcript& transcript, std::vector<PlayerAction> actions, int spins, std::optional<std::uint64_t> seed,
               int machine)
    : Player(transcript, std::move(actions), spins, seed, machine, Pace{}) {}

Player::Player(Transcript& transcript, std::vector<PlayerAction> actions, int spins, std::optional<std::uint64_t> seed,
               int machine, Pace pace)
    : transcript_(transcript),
      actions_(std::move(actions)),
      spinCap_(spins),
      seed_(seed),
      machine_(machine),
      pace_{std::max(1, pace.pauseFrames), std::max(1, pace.popupLookFrames), pace.stopsReels, pace.takesPrizes},
      limited_(transcript, pace_.popupLookFrames),
      features_(transcript, seed ? *seed : std::random_device{}(), pace_.popupLookFrames, pace_.takesPrizes),
      pages_(transcript) {
    // A spin the player has not seen start is the machine's current one: its coins go to the line after its start.
    transcript_.Ledger().HoldsUpdates = [this] {
        const SlotMachineController* machine = LiveMachine();
        return ready_ && !wasSpinning_ && machine != nullptr && machine->SpinRecord() != nullptr &&
               machine->SpinRecord()->IsSpinning;
    };
}

Player::~Player() {
    transcript_.Ledger().Release();
    transcript_.Ledger().HoldsUpdates = nullptr;
}

bool Player::AwaitingResult() {
    const SlotMachineController* machine = LiveMachine();
    // A result that came with a feature holding the reel stop (IsFeature) is in: the spin waits on its feature.
    return machine != nullptr && machine->SpinRecord() != nullptr && machine->SpinRecord()->IsSpinning &&
           !machine->SpinRecord()->IsSpinResult && !machine->SpinRecord()->IsFeature;
}

void Player::InLobby() {
    ++lobbyFrames_;
    const SlotMachineItemManager* strip = SlotMachineItemManager::Instance;
    // A look at the lobby before the first tap, and a pause between taps.
    if (strip == nullptr || !strip->IsIntial) return;
    pages_.Observe();
    if (step_ == Step::Waiting) {
        if (++frames_ >= waitFrames_) {
            step_ = Step::Idle;
            frames_ = lobbyFrames_ = 0;
        }
        return;
    }
    if (lobbyFrames_ < pace_.pauseFrames) return;
    if (!tilesListed_) ListTiles(*strip);
    if (away_ || entering_) {
        EnterMachine();
        return;
    }
    // Whatever else is over the lobby (a bonus, an offer, the store) goes first; the script's own pages are its.
    if (HomeControllers::LobbyBusy() && !LobbyPagesPlayer::OwnPageOpen()) {
        lobbyFrames_ = 0;
        return;
    }
    if (next_ >= actions_.size()) {
        if (actions_.empty()) {
            entering_ = true;
        } else {
            Finish("the player has done what was planned and stops");
        }
        return;
    }
    lobbyFrames_ = 0;
    if (ActInLobby(actions_[next_])) {
        ++next_;
    } else {
        entering_ = true;  // the action waits for the machine
    }
}

bool Player::ActInLobby(const PlayerAction& action) {
    using Kind = PlayerAction::Kind;
    switch (action.kind) {
    case Kind::Wait: StartWait(action.seconds); return true;
    case Kind::Clock: Away(action.seconds); return true;
    case Kind::Tap:
    case Kind::Catch:
        if (const auto code = LobbyPagesPlayer::CodeIn(action.name, LobbyPagesPlayer::TilePrefix)) {
            // The tile's tap is written as the entry makes it (EnterMachine).
            machine_ = *code;
            entering_ = true;
            entryTapped_ = downloadTapped_ = false;
            return true;
        }
        Tap(action.name);
        return true;
    case Kind::Leave: transcript_.Line("the player is in the lobby: there is no machine to leave"); return true;
    default: return false;
    }
}

void Player::Tap(const std::string& name) {
    transcript_.Line("the player taps " + name);
    if (!pages_.Tap(name) && !engine::Button::Click(name)) transcript_.Line("nothing named " + name + " takes the tap");
}

void Player::StartWait(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    transcript_.Line("the player waits " + std::string(text) + " s");
    waitFrames_ = static_cast<int>(std::lround(seconds * kFramesPerSecond));
    step_ = Step::Waiting;
    frames_ = 0;
}

void Player::Away(double seconds) {
    const auto whole = static_cast<long long>(seconds);
    std::string span;
    const long long parts[] = {whole / 3600, whole / 60 % 60, whole % 60};
    const char* units[] = {"h", "m", "s"};
    for (std::size_t i = 0; i < 3; ++i)
        if (parts[i] != 0) span += std::to_string(parts[i]) + units[i];
    if (!timeAway_) {
        transcript_.Line("the player would be away for " + span + ", but this session's server keeps its own clock");
        return;
    }
    transcript_.Line("the player is away for " + span + ": the server's clock moves " + span + " ahead");
    timeAway_(std::chrono::seconds(whole));
}

// The tile the lobby shows for a machine: on the favourites strip while it shows and holds the machine.
SlotMachineItem* Player::ShownTile(int code) {
    if (BottomBarHome::IsFavo && SlotMachineItemManager_FavoMachines::Instance != nullptr)
        for (const auto& tile : SlotMachineItemManager_FavoMachines::Instance->SlotMachineItemList)
            if (tile != nullptr && tile->Code() == code) return tile;
    const SlotMachineItemManager* strip = SlotMachineItemManager::Instance;
    return strip != nullptr ? strip->TileOf(code) : nullptr;
}

void Player::EnterMachine() {
    SlotMachineItem* tile = ShownTile(machine_);
    const std::string which = "the tile of " + Transcript::MachineName(machine_);
    if (tile == nullptr) {
        Stop("machine " + std::to_string(machine_) + " is not in the lobby; the player stops");
        return;
    }
    if (entryTapped_) return;
    const bool badge = tile->DownloadBtn != nullptr && tile->DownloadBtn->gameObject()->activeSelf();
    if (tile->IsDownloading && !tile->IsMachineCached()) return;
    if (badge) {
        if (downloadTapped_) {
            Stop("the download of machine " + std::to_string(machine_) + " failed; the player stops");
            return;
        }
        transcript_.Line("the player taps " + which + ", which needs a download");
        downloadTapped_ = true;
        tile->OnClick();
        return;
    }
    transcript_.Line("the player taps " + which);
    entryTapped_ = true;
    tile->OnClick();
}

void Player::ListTiles(const SlotMachineItemManager& strip) {
    tilesListed_ = true;
    std::string tiles;
    int count = 0;
    for (const auto& tile : strip.SlotMachineItemList) {
        if (tile == nullptr || tile->IsComingSoon() || tile->Code() == 0) continue;
        ++count;
        tiles += (tiles.empty() ? "" : ", ") + std::to_string(tile->Code()) + " " +
                 Transcript::RegistryName(tile->Code());
        if (!tile->IsBuiltIn() && !tile->IsMachineCached()) tiles += "*";
    }
    transcript_.Line("the player looks at the lobby: " + std::to_string(count) +
                     (count == 1 ? " machine" : " machines") + " (* needs a download): " + tiles);
}

void Player::Finish(const std::string& why) {
    if (done_) return;
    done_ = true;
    finishedWhy_ = why;
    transcript_.Line(why);
}

void Player::Interrupt(const std::string& why) {
    if (done_ || interrupt_) return;
    interrupt_ = why;
    if (!seated_) Stop(why);
}

void Player::Stop(const std::string& why) {
    if (done_) return;
    unfinished_ = why;
    Finish(why);
}

bool Player::StoreRefusalShown() {
    const BottomBar* bar = BottomBar::Instance;
    const engine::Transform* note = bar != nullptr ? bar->transform()->Find("RefusalNote") : nullptr;
    return note != nullptr && note->gameObject()->activeInHierarchy();
}

bool Player::LostConnectionShown() {
    return LoadingControllers::IsLoading && LoadingControllers::LoadingType == LoadingControllers::LoadingLoginLost;
}

void Player::MachineLost() {
    if (running_)
        SpinFailed(transcript_.Ledger().BetsHandedBack() > betsHandedBack_
                       ? "no result came from the server; the coin display gives its bet of " + Coins(running_->bet) +
                             " back"
                       : std::string("the connection was lost before its result came"));
    // The spin the connection took with it is not the player's to count: a tap that started none is tapped again.
    if (spinTapped_ && next_ > 0) --next_;
    spinTapped_ = false;
    refusedFrames_ = -1;
    if (coinsPending_) WriteCoins();
    wasSpinning_ = stopPending_ = shownPending_ = stopTapped_ = false;
    step_ = Step::Idle;
    frames_ = idleFrames_ = 0;
    popupFrames_.clear();
    lobbyFrames_ = 0;
    entryTapped_ = downloadTapped_ = false;
    away_ = true;
    seated_ = false;
    lostSeen_ = false;
    ++rejoins_;
    transcript_.Line("the machine screen closed with the lost connection; the player goes back to machine " +
                     std::to_string(machine_) + " once logged in again");
}

void Player::BackInLobby() {
    if (next_ >= actions_.size()) {
        Finish("the player is back in the lobby and stops");
        return;
    }
    transcript_.Line("the player is back in the lobby");
    if (coinsPending_) WriteCoins();
    leaving_ = seated_ = false;
    wasSpinning_ = stopPending_ = shownPending_ = stopTapped_ = false;
    step_ = Step::Idle;
    frames_ = idleFrames_ = lobbyFrames_ = 0;
    popupFrames_.clear();
    entryTapped_ = downloadTapped_ = false;
}

void Player::Observe() {
    if (done_) return;
    SlotMachineController* machine = LiveMachine();
    const bool machineReady = GamePlayControllers::Instance != nullptr && GamePlayControllers::IsSlotMachineDone &&
                              machine != nullptr && machine->SpinRecord() != nullptr && BottomBar::Instance;
    if (!seated_) {
        if (!machineReady) {
            if (engine::SceneManager::IsLoaded(ConfigSceneModel::Home) && ClientBase::JoinZoneResp_N != nullptr &&
                !engine::SceneManager::IsLoaded(ConfigSceneModel::GamePlay) && !LostConnectionShown()) {
                InLobby();
            }
            return;
        }
        seated_ = true;
        entering_ = false;
        step_ = Step::Idle;
        frames_ = idleFrames_ = 0;
        const std::string where = Transcript::MachineName(GamePlayControllers::GameRommCode);
        if (away_) {
            // Back after a lost connection: the plan goes on where it was, with the coins the server kept.
            away_ = false;
            lastCoins_ = CoinsNow();
            transcript_.Line("the player sits at " + where + " again with " + Coins(lastCoins_) + " coins");
            BookFailedSpin();
        } else if (!ready_) {
            ready_ = true;
            if (seed_) engine::Random::InitState(*seed_);
            firstCoins_ = lastCoins_ = CoinsNow();
            transcript_.Line("the player sits at " + where + " with " + Coins(firstCoins_) + " coins");
        } else {
            lastCoins_ = CoinsNow();
            transcript_.Line("the player sits at " + where + " with " + Coins(lastCoins_) + " coins");
        }
    }
    if (LostConnectionShown()) lostSeen_ = true;
    if (!machineReady) {
        if (!leaving_ && lostSeen_ && rejoins_ < RejoinsMax) {
            MachineLost();
        } else if (!leaving_) {
            Stop("the machine screen closed; the player stops");
        } else if (SlotMachineItemManager::Instance != nullptr && SlotMachineItemManager::Instance->IsIntial) {
            BackInLobby();
        }
        return;
    }
    // The lost-connection dialog covers the machine until its screen closes: nothing under it takes a tap.
    if (LostConnectionShown()) return;
    // The bar says the server kept nothing of a feature's move (its store takes no change): the feature waits on
    // an answer that will not come, and every move after it would meet the same refusal, so the session ends.
    if (const std::string& refused = BottomBar::Instance->RefusedCommand(); !refused.empty() && refused != "spin") {
        storeFull_ = true;
        Stop(std::string(FeatureStoreFullWhy));
        return;
    }
    const SpinEventData& spin = *machine->SpinRecord();
    bool pickOpen = false;
    FollowSpins(*machine, spin);
    StopReels(spin);
    // A jackpot pick pop-up is played as a dialog is, though the screen does not list it among its pop-ups.
    // Both are answered in every frame.
    const bool bankruptOpen = AnswerBankrupt() || AnswerInvitation();
    const bool dialogOpen = AnswerPopups() || bankruptOpen;
    pickOpen = features_.AnswerPick(*machine);
    const bool popupOpen = dialogOpen || pickOpen;
    features_.Observe(*machine);
    const bool idle = MachineIdle(spin) && !popupOpen;
    if (idle && coinsPending_) WriteCoins();
    if (!spin.IsSpinning) lastCoins_ = CoinsNow();
    idleFrames_ = idle ? idleFrames_ + 1 : 0;
    Act(spin);
    // A pick's coins are told once its last item is revealed and the pick has closed.
    transcript_.HoldCoins(coinsPending_ || step_ == Step::Buying || pickOpen);
}

void Player::FollowSpins(SlotMachineController& machine, const SpinEventData& spin) {
    if (shownPending_) {
        shownPending_ = false;
        if (spinShown_) spinShown_(machine);
    }
    // The result of a spin whose end the machine holds (a wheel to turn, chips to rise) is told once it is over.
    if (resultPending_ && (!machine.SpinEndHeld() || spin.IsSpinning)) WriteResult(spin);
    if (spin.IsSpinning && !wasSpinning_) SpinStarted(spin);
    if (!spin.IsSpinning && wasSpinning_) {
        // A spin that landed has its result and its grid, unless the machine handed its bet back or the server
        // refused it (WriteResult tells it failed; the reels show the grid before it).
        const bool failed = transcript_.Ledger().BetsHandedBack() > betsHandedBack_ || StoreRefusalShown();
        if (!failed) {
            WriteGrid();
            running_.reset();
        }
        resultPending_ = true;
        if (!machine.SpinEndHeld()) WriteResult(spin);
        stopPending_ = true;
    }
    wasSpinning_ = spin.IsSpinning;
    transcript_.Ledger().Release();
    if (stopPending_ && !spin.IsSpinning && machine.Grid().IsReelStopEffectComplete) {
        stopPending_ = false;
        shownPending_ = true;
    }
}

void Player::StopReels(const SpinEventData& spin) {
    if (!pace_.stopsReels || stopTapped_ || !spin.IsSpinning || !spin.IsSpinResult) return;
    stopTapped_ = true;
    transcript_.Line("the player taps Spin to stop the reels");
    if (!engine::Button::Click(kSpinButton)) transcript_.Line("the spin button does not take the tap");
}

void Player::SpinStarted(const SpinEventData& spin) {
    stopTapped_ = false;
    const bool paid = !spin.IsReSpin && !spin.IsFreeSpin;
    // The coins before this spin's own updates, which may have come before the player saw it start (held).
    failed_.reset();
    running_ =
        RunningSpin{paid, paid ? spin.Bet : 0, SpinCoins(), transcript_.Ledger().Total(CoinLedger::Term::Unaccounted)};
    // The spin before has its coins line: a paid spin's always, a series' spin's when the coins moved.
    if (coinsPending_ && (paid || transcript_.Ledger().Pending())) WriteCoins();
    // What came in for this spin before the player saw it start goes to its own line.
    transcript_.Ledger().Release();
    coinsPending_ = true;
    transcript_.HoldCoins(true);
    ++allSpins_;
    std::string what;
    if (spin.IsReSpin) {
        what = "re-spin (" + std::to_string(spin.ReSpinCount) + " left after it)";
    } else if (spin.IsFreeSpin) {
        what = "free spin (" + std::to_string(FreeSpinsLeft(spin)) + " left after it)";
    } else {
        spinTapped_ = false;
        refusedFrames_ = -1;
        ++paidSpins_;
        staked_ = SaturatingSum::Add(staked_, spin.Bet, "the session's bets");
        what = "spin " + std::to_string(paidSpins_) + ": bet " + Coins(spin.Bet);
        if (spin.IsAutoSpin || step_ == Step::AutoRunning)
            what += " (auto-spin, " + std::to_string(spin.AutoSpinCount) + " left)";
    }
    transcript_.Line(what);
    if (SessionRecorder* record = transcript_.Recorder())
        record->SpinStarted(spin, paidSpins_,
                            spin.IsReSpin     ? spin.ReSpinCount
                            : spin.IsFreeSpin ? FreeSpinsLeft(spin)
                                              : spin.AutoSpinCount);
}

std::int64_t Player::SpinCoins() const {
    using Term = CoinLedger::Term;
    const CoinLedger& coins = transcript_.Ledger();
    std::int64_t left = coins.Balance();
    for (const Term term : {Term::Bonuses, Term::Purchases, Term::Jackpots, Term::Features})
        left = SaturatingSum::Add(left, -coins.Total(term), "the session's spin coins");
    return left;
}

void Player::SpinFailed(const std::string& why) {
    const RunningSpin spin = *running_;
    running_.reset();
    failed_ = spin;
    betsHandedBack_ = transcript_.Ledger().BetsHandedBack();
    if (spin.paid) {
        ++failedSpins_;
        staked_ = SaturatingSum::Add(staked_, -spin.bet, "the session's bets");
    }
    const std::string line = "the spin failed: " + why;
    transcript_.Line("  " + line);
    if (SessionRecorder* record = transcript_.Recorder()) record->SpinFailed(line);
}

void Player::BookFailedSpin() {
    // A bet the display handed back while the player was away is the failed spin's, counted already.
    betsHandedBack_ = transcript_.Ledger().BetsHandedBack();
    if (!failed_) return;
    const RunningSpin spin = *failed_;
    failed_.reset();
    transcript_.Ledger().Release();
    const std::int64_t moved = SaturatingSum::Add(SpinCoins(), -spin.coinsBefore, "the failed spin's coins");
    std::string line;
    if (moved == 0) {
        line = "the server did not play the failed spin: " +
               (spin.paid ? "its bet of " + Coins(spin.bet) + " was not taken" : std::string("it won nothing"));
    } else {
        const std::int64_t win = SaturatingSum::Add(moved, spin.bet, "the failed spin's win");
        // The login booked the gap its balance showed as unaccounted; the part of it that this spin moved is now
        // named, and goes to the spins.
        CoinLedger& ledger = transcript_.Ledger();
        const std::int64_t gap = SaturatingSum::Add(ledger.Total(CoinLedger::Term::Unaccounted),
                                                    -spin.unaccountedBefore, "the failed spin's gap");
        ledger.ExplainedBySpin(moved > 0 ? std::clamp<std::int64_t>(gap, 0, moved)
                                         : std::clamp<std::int64_t>(gap, moved, 0));
        staked_ = SaturatingSum::Add(staked_, spin.bet, "the session's bets");
        won_ = SaturatingSum::Add(won_, win, "the session's wins");
        line = "the server played the failed spin: " +
               (spin.paid ? "bet " + Coins(spin.bet) + ", " : std::string()) +
               (win > 0 ? "win " + Coins(win) : std::string("no win"));
    }
    transcript_.Line("  " + line);
    if (SessionRecorder* record = transcript_.Recorder()) record->SpinFailed(line);
}

void Player::WriteResult(const SpinEventData& spin) {
    resultPending_ = false;
    const bool paid = !spin.IsReSpin && !spin.IsFreeSpin;
    // The machine's bar says the server refused the spin because its store kept nothing: the spin failed with
    // nothing taken, and every spin after it would meet the same refusal, so the session ends on it.
    if (running_ && StoreRefusalShown()) {
        SpinFailed("the server could not store it, its store is full" +
                   (paid ? "; the coin display gives its bet of " + Coins(running_->bet) + " back" : std::string()));
        // Not played: a free spin or re-spin refused is not one of the series' spins.
        if (!paid) ++refusedSeriesSpins_;
        if (!transcript_.Ledger().Pending()) coinsPending_ = false;
        BookFailedSpin();
        storeFull_ = true;
        Stop(std::string(StoreFullWhy));
        return;
    }
    // A paid spin whose bet the machine handed back got no result. A coins line follows it only when the coins
    // moved.
    if (paid && running_ && transcript_.Ledger().BetsHandedBack() > betsHandedBack_) {
        SpinFailed("no result came from the server; the coin display gives its bet of " + Coins(running_->bet) +
                   " back");
        if (!transcript_.Ledger().Pending()) coinsPending_ = false;
        return;
    }
    running_.reset();
    const auto* entry = MachineRegistry::Find(GamePlayControllers::GameRommCode);
    // The part of the win that is a jackpot is booked under jackpots, not as won: by the pool command's coin update
    // that pays it, or by the transcript from the spin's own update (RoundRecord::PaidApartInSpinCoins).
    const std::int64_t apart = LiveMachine() ? LiveMachine()->Recorded.WinPaidApart : 0;
    won_ = SaturatingSum::Add(won_, SaturatingSum::Add(spin.SpinResultWin, -apart, "a spin's win"),
                              "the session's wins");
    std::string result = spin.SpinResultWin > 0 ? "win " + Coins(spin.SpinResultWin) : std::string("no win");
    // A machine whose spin record carries an award on past the spin that won it names the spin's own award.
    std::int32_t freeWon = spin.FreeSpinCountAdd;
    if (const SlotMachineController* machine = LiveMachine(); machine != nullptr && machine->Recorded.FreeSpinsWon)
        freeWon = machine->Recorded.FreeSpinsWon->Won(machine->SpinRecord().get());
    // A spin outside a series whose award the free-spin start pop-up sets (the player's choice, a wheel) names none:
    // the pop-up's lines tell it.
    const std::string_view setBy =
        freeWon > 0 && paid && entry && entry->Transcript.AwardChosen ? entry->Transcript.AwardSetBy : "";
    const bool chosen = !setBy.empty();
    if (SessionRecorder* record = transcript_.Recorder()) record->SpinEnded(spin, freeWon, setBy, apart);
    // An award joins the count when the series takes it up, after the spin (one kept apart from the record for the
    // end of the re-spins won with it as well).
    if (chosen) {
        result += ", " + SessionRecord::ChosenAward(setBy);
        features_.AwardAwaited();
    } else if (freeWon > 0) {
        result += ", free spins +" + std::to_string(freeWon) + " (" +
                  std::to_string(std::int64_t{FreeSpinsLeft(spin)} + freeWon) + " to play)";
    }
    if (spin.ReSpinCountAdd > 0)
        // The award joins the count when the next re-spin is taken up.
        result += ", re-spins +" + std::to_string(spin.ReSpinCountAdd) + " (" +
                  std::to_string(std::int64_t{spin.ReSpinCount} + spin.ReSpinCountAdd) +
                  " to play)";
    if (spin.IsBigWinData) result += std::string(", ") + TipBigWin::TierName(TipBigWin::TierOf(spin.BigWinType));
    transcript_.Line("  " + result);
}

void Player::WriteGrid() {
    const SlotMachineController* machine = LiveMachine();
    if (machine == nullptr || machine->SpinRecord() == nullptr) return;
    // Each cell as its symbol's name, with what it carries ("CHIP:200"), a paid one marked with a "*"; the grids are
    // the ones the session's record keeps for its page, read once as the reels land, top row first.
    auto grids = SessionRecorder::Grids(*machine, *machine->SpinRecord());
    std::size_t width = 1;
    const auto name = [](const SessionRecord::Cell& cell) {
        if (cell.Symbol.empty()) return std::string("-");
        // A jackpot chip's symbol names its tier already.
        const bool told = cell.Chip.empty() || cell.ChipIsItsName();
        return cell.Symbol + (told ? std::string() : ":" + cell.Chip) + (cell.Paid ? "*" : "");
    };
    for (const auto& grid : grids)
        for (const auto& row : grid.Rows)
            for (const auto& cell : row) width = std::max(width, name(cell).size());
    // A multi-grid spin writes each grid that played under its label.
    for (const auto& grid : grids) {
        if (const std::string label = grid.Label(); !label.empty()) transcript_.Line("  " + label + ":");
        for (const auto& row : grid.Rows) {
            std::string line = " ";
            for (const auto& cell : row) {
                const std::string shown = name(cell);
                line += " " + shown + std::string(width - std::min(width, shown.size()), ' ');
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
            transcript_.Line("  |" + line.substr(1));
        }
    }
    if (SessionRecorder* record = transcript_.Recorder()) record->SpinLanded(std::move(grids));
}

void Player::WriteCoins() {
    coinsPending_ = false;
    transcript_.WriteCoins("  ");
}

SessionSummary Player::Figures() const {
    SessionSummary summary;
    const auto record = UserModel::Instance();
    summary.Player = record ? record->UserID.value_or("") : std::string();
    summary.Machine = machine_;
    summary.Played = ready_;
    if (!ready_) {
        // Why the player never sat at the machine: the start-up's failure, or what stopped the player.
        summary.NotPlayedWhy = !transcript_.StartupFailure().empty()
                                   ? "the start-up failed: " + transcript_.StartupFailure()
                               : !finishedWhy_.empty() ? finishedWhy_
                                                       : Transcript::MachineName(machine_) + " was never reached";
    } else {
        summary.PaidSpins = paidSpins_;
        summary.FailedSpins = failedSpins_;
        summary.SeriesSpins = allSpins_ - paidSpins_ - refusedSeriesSpins_;
    }
    CoinLedger& coins = transcript_.Ledger();
    coins.Release();
    if (!coins.Started()) return summary;
    using Term = CoinLedger::Term;
    SessionSummary::CoinTerms terms;
    terms.Start = coins.Start();
    terms.Won = SaturatingSum::Add(won_, coins.Total(Term::Features), "the session's wins");
    terms.Bet = staked_;
    terms.Bonuses = coins.Total(Term::Bonuses);
    terms.Purchases = coins.Total(Term::Purchases);
    terms.Jackpots = coins.Total(Term::Jackpots);
    terms.End = coins.Balance();
    // What the terms leave unexplained, each step stopped at the 64-bit limits.
    const auto less = [](std::int64_t a, std::int64_t b) {
        std::int64_t result = 0;
        if (!__builtin_sub_overflow(a, b, &result)) return result;
        return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    };
    std::int64_t unaccounted = less(terms.End, terms.Start);
    for (const std::int64_t term : {terms.Won, terms.Bonuses, terms.Purchases, terms.Jackpots})
        unaccounted = less(unaccounted, term);
    terms.Unaccounted = SaturatingSum::Add(unaccounted, staked_, "the session's unaccounted coins");
    summary.Coins = terms;
    return summary;
}

std::string Player::Summary() const { return Figures().Line(); }

bool Player::AnswerPopups() {
    const auto& open = transcript_.OpenPopups();
    // Forget the pop-ups that closed; count the frames of the others.
    popupFrames_.erase(std::remove_if(popupFrames_.begin(), popupFrames_.end(),
                                      [&open](const auto& entry) {
                                          return std::find(open.begin(), open.end(), entry.first) == open.end();
                                      }),
                       popupFrames_.end());
    // A press closes its pop-up, which takes it off the transcript's list: walk a copy.
    const std::vector<std::string> names(open.begin(), open.end());
    for (const std::string& name : names) {
        auto it = std::find_if(popupFrames_.begin(), popupFrames_.end(),
                               [&name](const auto& entry) { return entry.first == name; });
        if (it == popupFrames_.end()) {
            popupFrames_.emplace_back(name, 0);
            it = popupFrames_.end() - 1;
        }
        SlotMachineController* machine = LiveMachine();
        if (name == TipFreeSpinStartStart::ShownAt && machine != nullptr && features_.Answer(*machine)) continue;
        if (++it->second < pace_.popupLookFrames) continue;
        engine::Button* button = PopupButton(name);
        if (button == nullptr) continue;
        const std::string tap = "the player taps " + std::string(name == TipBigWin::ShownAt ? "Collect" : "the button");
        transcript_.Line(tap + " on " + Transcript::PopupName(name));
        if (SessionRecorder* record = transcript_.Recorder()) record->Answered(tap, name);
        // A series that played no spin of its own (a prize taken in place of its free spins) won its total.
        if (name == TipFreeSpinEndStart::ShownAt && machine != nullptr && machine->SpinRecord() &&
            machine->SpinRecord()->FreeSpinCountSum == 0)
            won_ = SaturatingSum::Add(won_, machine->SpinRecord()->FreeSpinAmountSum, "the session's wins");
        it->second = 0;  // a pop-up that stays gets another look before the next tap
        button->Press();
    }
    return !open.empty();
}

bool Player::AnswerBankrupt() {
    GuideControllers* guide = GuideControllers::Instance;
    const IGuideService& shown = ServiceSlot<IGuideService>::Get();
    if (guide == nullptr || !shown.IsGuideShow() || shown.GuideType() != GuideControllers::TypeBankrupt ||
        guide->BankruptRect == nullptr || !guide->BankruptRect->activeSelf() || guide->BankruptCollectBtn == nullptr) {
        bankruptFrames_ = 0;
        return false;
    }
    // One press: the coins fly to the display and the pop-up closes by itself.
    if (++bankruptFrames_ == pace_.popupLookFrames) {
        const std::string amount =
            guide->BankruptBonusAmountTex != nullptr ? Transcript::AsRead(guide->BankruptBonusAmountTex->text) : "";
        transcript_.Line("the player collects the bankrupt bonus: " + amount + " coins");
        guide->BankruptCollectBtn->Press();
    }
    return true;
}

bool Player::AnswerInvitation() {
    const GuideControllers* guide = GuideControllers::Instance;
    const IGuideService& shown = ServiceSlot<IGuideService>::Get();
    if (guide == nullptr || !shown.IsGuideShow() || shown.GuideType() != GuideControllers::TypeFacebookLogin ||
        guide->FacebookConnectRect == nullptr || !guide->FacebookConnectRect->activeSelf()) {
        invitationFrames_ = 0;
        return false;
    }
    if (++invitationFrames_ == pace_.popupLookFrames) {
        transcript_.Line("the player closes the social-login invitation");
        if (!engine::Button::Click(kInvitationClose)) transcript_.Line("the invitation's close does not take the tap");
    }
    return true;
}

bool Player::MachineIdle(const SpinEventData& spin) const {
    const BottomBar* bar = BottomBar::Instance.get();
    if (bar == nullptr || spin.IsSpinning || spin.IsAutoSpin || InSeries(spin)) return false;
    // A machine may finish its stop after the reels have landed (a reveal); a press before the end is ignored.
    const SlotMachineController* machine = LiveMachine();
    const bool stopFinished = machine == nullptr || !spin.IsSpinResult || machine->Grid().IsReelStopEffectComplete;
    // A big win the server announced opens its pop-up one presentation period after the reels stop, and only while
    // no other spin has started: a person waits for it, as the machine's own series and auto-spin do.
    const bool bigWinDue = spin.IsBigWinData && !spin.IsBigWinEffectComplete;
    if (!stopFinished || bigWinDue) return false;
    // The special offer over the machine has the player's attention (OfferPlayer).
    // A machine waiting for a draw of the server's takes no spin yet (its conditions only read state).
    const bool takesSpin = machine == nullptr || !machine->SpinHolds.Holds();
    return takesSpin && bar->BtnSpin != nullptr && StoreSpecialControllers::Instance == nullptr &&
           bar->BtnSpin->IsInteractable();
}

void Player::Act(const SpinEventData& spin) {
    ++frames_;
    const bool capReached = spinCap_ >= 0 && paidSpins_ >= spinCap_;
    switch (step_) {
    case Step::Holding: {
        const BottomBar* bar = BottomBar::Instance.get();
        const bool choicesOpen =
            bar != nullptr && bar->SpinAutoItemsGo != nullptr && bar->SpinAutoItemsGo->activeSelf();
        if (choicesOpen) {
            engine::EventSystem::PointerUp();
            const std::string choice = "SpinAutoItem" + std::to_string(autoChoice_);
            if (engine::Button::Click(choice)) {
                transcript_.Line("the player chooses " + std::to_string(autoChoice_) + " auto-spins");
                step_ = Step::AutoRunning;
            } else {
                transcript_.Line("the auto-spin choice " + std::to_string(autoChoice_) + " does not take the tap");
                step_ = Step::Idle;
            }
            frames_ = 0;
        } else if (bar == nullptr ||
                   frames_ > static_cast<int>(bar->SpinHoldDelaySet * kFramesPerSecond) + HoldSpareFrames) {
            engine::EventSystem::PointerUp();
            transcript_.Line("the auto-spin choices do not open; the player lets go of Spin");
            step_ = Step::Idle;
            frames_ = 0;
        }
        return;
    }
    case Step::AutoRunning:
        // Auto-spin runs by itself; the player stops it when the spins are all played.
        if (capReached && spin.IsAutoSpin && !capStopTapped_ && !spin.IsSpinning &&
            engine::Button::Click(kSpinButton)) {
            capStopTapped_ = true;
            transcript_.Line("the player taps Spin to stop auto-spin");
        }
        if (frames_ > pace_.pauseFrames && !spin.IsAutoSpin && idleFrames_ > 0) {
            step_ = Step::Idle;
            frames_ = 0;
        }
        return;
    case Step::Waiting:
        if (frames_ >= waitFrames_ || interrupt_) {
            step_ = Step::Idle;
            frames_ = 0;
        }
        return;
    case Step::Buying: StepBuying(); return;
    case Step::Idle: break;
    }

    if (refusedFrames_ >= 0 && ++refusedFrames_ > RefusedTapsFrames) {
        Stop("the machine has started no spin for " + std::to_string(RefusedTapsFrames / 45) +
               " s of taps; the player stops");
        return;
    }
    // A catch takes its button as soon as it shows, the reels running or not; not before the spin tapped last has
    // started, which a refused tap repeats.
    if (!spinTapped_ && next_ < actions_.size() && actions_[next_].kind == PlayerAction::Kind::Catch &&
        engine::Button::Click(actions_[next_].name)) {
        transcript_.Line("the player taps " + actions_[next_++].name);
        frames_ = idleFrames_ = 0;
        return;
    }
    if (idleFrames_ < pace_.pauseFrames) return;
    if (spinTapped_) {
        // The last tap started no spin: it is tapped again, unless the coins cannot pay the bet.
        spinTapped_ = false;
        const SlotMachineController* machine = LiveMachine();
        const std::int64_t bet = machine != nullptr && machine->BetRecord() ? machine->BetRecord()->Bet : 0;
        if (next_ > 0 && CoinsNow() >= bet) {
            --next_;
            if (refusedFrames_ < 0) refusedFrames_ = 0;
        }
    }
    if (interrupt_) {
        Stop(*interrupt_);
        return;
    }
    if (capReached) {
        Finish("the player has played " + std::to_string(paidSpins_) + " spins and stops");
        return;
    }
    if (next_ >= actions_.size()) {
        Finish("the player has done what was planned and stops");
        return;
    }
    const PlayerAction& action = actions_[next_++];
    frames_ = 0;
    idleFrames_ = 0;
    using Kind = PlayerAction::Kind;
    switch (action.kind) {
    case Kind::Spin:
        if (spinPressed_) spinPressed_();
        WriteTopBarBehind(transcript_);
        transcript_.Line("the player taps Spin");
        if (SessionRecorder* record = transcript_.Recorder()) record->SpinTapped();
        if (!engine::Button::Click(kSpinButton)) transcript_.Line("the spin button does not take the tap");
        spinTapped_ = true;
        break;
    case Kind::BetUp:
    case Kind::BetDown: {
        const bool up = action.kind == Kind::BetUp;
        transcript_.Line(std::string("the player taps the bet ") + (up ? "\"+\"" : "\"-\""));
        if (!engine::Button::Click(up ? kBetUpButton : kBetDownButton))
            transcript_.Line("the bet button does not take the tap");
        break;
    }
    case Kind::Tap:
    case Kind::Catch: Tap(action.name); break;
    case Kind::Wait: StartWait(action.seconds); break;
    case Kind::Clock: Away(action.seconds); break;
    case Kind::Auto:
        transcript_.Line("the player holds Spin for the auto-spin choices");
        if (engine::EventSystem::PointerDown(kSpinButton)) {
            autoChoice_ = action.count;
            capStopTapped_ = false;
            step_ = Step::Holding;
        } else {
            transcript_.Line("the spin button does not take the press");
        }
        break;
    case Kind::Buy: StartBuying(action.count); break;
    case Kind::Leave:
        transcript_.Line("the player taps the top bar's home button to leave the machine");
        if (engine::Button::Click(kHomeButton)) {
            leaving_ = true;
        } else {
            Stop("the home button does not take the tap; the player stops");
        }
        break;
    }
}

void Player::StartBuying(int row) {
    // While a time-limited store runs, the store the top bar's buy opens is that one.
    if (!TimeLimitBuyer::Running().empty()) {
        limited_.Start(row);
        limitedBuying_ = true;
        step_ = Step::Buying;
        return;
    }
    transcript_.Line("the player opens the coin store");
    MainController* root = MainController::Instance;
    if (root == nullptr) {
        transcript_.Line("there is no coin store to open");
        return;
    }
    root->NavigateTo(ConfigSceneModel::Store);
    buyRow_ = row;
    buyPhase_ = BuyPhase::Opening;
    step_ = Step::Buying;
}

void Player::CloseStore(const std::string& why) {
    if (!why.empty()) transcript_.Line(why);
    transcript_.Line("the player closes the coin store");
    if (StoreControllers* store = StoreControllers::Instance) store->OnBackKeyPressed();
    buyPhase_ = BuyPhase::Closing;
    frames_ = 0;
}

void Player::StepBuying() {
    if (limitedBuying_) {
        if (limited_.Step()) return;
        limitedBuying_ = false;
        lastCoins_ = CoinsNow();
        step_ = Step::Idle;
        frames_ = 0;
        return;
    }
    StoreControllers* store = StoreControllers::Instance;
    switch (buyPhase_) {
    case BuyPhase::Opening: {
        const StoreItemManageBe* list = store != nullptr ? store->ItemManage.get() : nullptr;
        // A look at the rows once they have grown in.
        if (list == nullptr || !list->IsBuilt() || frames_ < pace_.popupLookFrames) {
            if (frames_ > PurchaseWaitFrames) CloseStore("the coin store lists no rows");
            return;
        }
        const auto& rows = list->StoreItemBeList;
        transcript_.Line("the coin store lists " + std::to_string(rows.size()) + " rows");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const StoreItemBe* row = rows[i].get();
            if (row == nullptr || row->AmountTex == nullptr || row->PriceTex == nullptr) continue;
            transcript_.Line("  row " + std::to_string(i + 1) + ": " + row->AmountTex->text + " coins for " +
                             row->PriceTex->text);
        }
        if (buyRow_ > static_cast<int>(rows.size()) || rows[static_cast<std::size_t>(buyRow_ - 1)] == nullptr) {
            CloseStore("the coin store has no row " + std::to_string(buyRow_));
            return;
        }
        StoreItemBe* row = rows[static_cast<std::size_t>(buyRow_ - 1)].get();
        transcript_.Line("the player taps Buy on row " + std::to_string(buyRow_));
        const bool pressed = row->BuyBtn != nullptr && row->BuyBtn->Press();
        if (pressed && !AppUtilities::IAPManager::IsPurchasing && PurchaseRefused()) {
            CloseStore("the store refuses the purchase");
            return;
        }
        if (!pressed || !AppUtilities::IAPManager::IsPurchasing) {
            CloseStore("the buy button does not take the tap");
            return;
        }
        buyPhase_ = BuyPhase::Paying;
        frames_ = 0;
        return;
    }
    case BuyPhase::Paying:
        if (store == nullptr) break;
        if (store->IsNeedSvr_ChipsUpdate) {
            transcript_.Line("purchase confirmed: coins fly from row " + std::to_string(buyRow_) +
                             " to the coin display");
            buyPhase_ = BuyPhase::Flying;
            frames_ = 0;
        } else if (frames_ > PurchaseWaitFrames) {
            CloseStore("no purchase was confirmed within " + std::to_string(PurchaseWaitFrames / 45) + " s");
        }
        return;
    case BuyPhase::Flying:
        if (store == nullptr) break;
        if (!store->IsNeedSvr_ChipsUpdate) {
            transcript_.WriteCoins();
            lastCoins_ = CoinsNow();
            buyPhase_ = BuyPhase::Looking;
            frames_ = 0;
        }
        return;
    case BuyPhase::Looking:
        if (frames_ >= pace_.popupLookFrames) CloseStore("");
        return;
    case BuyPhase::Closing:
        if (store != nullptr) return;
        break;
    }
    // The store is gone.
    step_ = Step::Idle;
    frames_ = 0;
}
