#pragma once
// A progressive machine's jackpot award: the server credits a won jackpot with a coin update of its own, which the
// reply router turns into "Svr_JackpotBonusCollect"; the sequence holds the bottom bar and the spin loops
// (SpinEventData::IsGotJackpotResult), waits for the reels to stop and the win to show for a moment, stops the game
// clock, shows the jackpot-won pop-up with the tier and the amount and, when the pop-up has closed
// ("TipJackpotClosed"), hands the award's coin change to the coin display ("Svr_ChipsUpdate"), starts the clock
// again and gives the bottom bar back (outside free spins, whose loop goes on by itself once the flag is clear,
// unless Setup::BottomBarInFreeSpins).
//
//   SpinStart   the awards not yet closed are dropped.
//   SpinEnd     the spin's jackpot results (JackpotResultList) set the flag and play the jackpot sound
//               (Setup::SoundAtSpinEnd); with the flag set the bottom bar is turned off. An award not yet in is
//               awaited under the reply watchdog (AwaitedPush::JackpotAward): when it does not come in the
//               watchdog's time the lost-connection flow starts, whose new login leaves the machine, so the flag
//               never holds the spin loops for ever.
//   Award       the award is kept (Setup::QueueAwards: in arrival order, else the last one alone), the flag set,
//               and, unless a pop-up is already due or showing, a delayed show starts: after FirstWaitSeconds, while
//               the reels turn (or ReadyToShow says no) it looks again every StopRecheckSeconds (with
//               Setup::LookThenWait each look is followed by its wait, so the show goes on one wait after the first
//               look that found the machine ready), then waits WonDelay (the spin won coins) or PlainDelay (it did
//               not). All waits are real time, so they run while the clock is stopped.
//   Won         the same for a jackpot the machine finds itself (a wheel's segment): the result is kept and shown
//               in place of the spin's first one.
//   Show        time scale 0 (Setup::StopsClock); the pop-up is brought to the front layer and shows the result
//               kept by Won, else what Shown gives, else the first jackpot result's tier (PopupType of its type) and
//               value; without them it keeps what it showed last. Without a pop-up the close runs at once (logged).
//               Setup::Decorate then adds the machine's own marks to a result it found itself.
//   Closed      with an award kept: the stored spin reply's coin update takes the player's current coins as its
//               final balance (Setup::SpinUpdateToCurrentCoins), the first award's coin change goes out, and the
//               first result and award are dropped; when both still hold one, the next pop-up shows NextDelay later
//               (QueueAwards); otherwise the sequence ends: time scale 1, flag clear, bottom bar on outside free
//               spins. A close with nothing kept only ends the sequence.
//
// The 3Varazirori values are the defaults. The machine owns one, hands in its host (whose routines the waits run
// on), its spin record, its pop-up and its front layer, and forwards the four events. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Routine.h"
#include "protocol/ProtoMessageFwd.h"

class SlotMachineController;
class SpinEventData;
class Svr_JackpotBonusEventData;
class TipJackpotGot;

class JackpotAwardSequence {
public:
    // What of the spin the machine shows later while an award holds it (SpinEventData::IsGotJackpotResult): none,
    // the coins of the spin's jackpot results, or the coin change of the award that came last.
    enum class HeldCoins { None, Results, LastAward };
    struct Setup {
        // The machine's name in the log.
        std::string Machine;
        float WonDelay = 2.2f;
        float PlainDelay = 1.2f;
        float StopRecheckSeconds = 0.4f;
        // A first wait of the delayed show before it looks whether the pop-up may show.
        float FirstWaitSeconds = 0.0f;
        float NextDelay = 0.5f;
        bool QueueAwards = true;
        bool SoundAtSpinEnd = true;
        bool SpinUpdateToCurrentCoins = true;
        // The pop-up's tier picture for a result's type (the same number unless the machine's types count
        // otherwise).
        std::function<std::int32_t(std::int32_t)> PopupType = {};
        // The readiness is looked at before each wait of StopRecheckSeconds, not after it.
        bool LookThenWait = false;
        // False leaves the game clock running while the pop-up shows.
        bool StopsClock = true;
        // True gives the bottom bar back at the end also in free spins.
        bool BottomBarInFreeSpins = false;
        // When set, called once the pop-up has shown a result the machine found itself (a badge of its own on it).
        std::function<void(TipJackpotGot&, const ProtoMessage::JackpotResult&)> Decorate = {};
        // What the host's round record holds as the coins shown later (RoundRecord::CoinsShownLater), written as
        // the hold and the spin's results change; None leaves the record to the machine.
        HeldCoins ShownLater = HeldCoins::None;
    };

    JackpotAwardSequence() = default;
    explicit JackpotAwardSequence(Setup setup) : setup_(std::move(setup)) {}

    // What the sequence works on; none of them is owned. The host is the machine: the waits run on its routines and
    // its seat hands the stored spin reply and the player's coins.
    SlotMachineController* Host = nullptr;
    std::function<SpinEventData*()> Spin;
    std::function<TipJackpotGot*()> Popup;
    std::function<engine::GameObject*()> FrontLayer;
    // The machine's jackpot sound.
    std::function<void()> PlaySound;
    // Whether the delayed show may go on to its delay (unset: once the reels have all stopped).
    std::function<bool()> ReadyToShow;
    // The pop-up's tier and value, for a machine that takes them elsewhere than from the spin's first jackpot
    // result (unset: that result); false leaves what the pop-up showed last.
    std::function<bool(std::int32_t& type, std::int64_t& value)> Shown;

    void SpinStart();
    void SpinEnd();
    void Award(const std::shared_ptr<Svr_JackpotBonusEventData>& award);
    void Won(const std::shared_ptr<ProtoMessage::JackpotResult>& result);
    void Closed();
    // The host's round record takes the coins the hold keeps for later (Setup::ShownLater); the sequence calls it
    // as it changes the hold, the machine when it changes the spin's jackpot results itself.
    void RecordHeld();

    const std::vector<std::shared_ptr<Svr_JackpotBonusEventData>>& Awards() const { return awards_; }
    // A pop-up is due (its delayed show runs) or showing.
    bool IsShowing() const { return due_; }
    const Setup& Settings() const { return setup_; }

private:
    bool Ready() const;
    engine::Routine DelayShow(float delay);
    void Show();
    void End(SpinEventData* spin);
    // The award awaited since SpinEnd has come, or is no longer awaited.
    void AwardArrived();

    Setup setup_;
    std::vector<std::shared_ptr<Svr_JackpotBonusEventData>> awards_;
    std::shared_ptr<ProtoMessage::JackpotResult> won_;
    // The award that came last, kept past its close (HeldCoins::LastAward).
    std::shared_ptr<Svr_JackpotBonusEventData> lastAward_;
    bool due_ = false;
    bool awaiting_ = false;
};
