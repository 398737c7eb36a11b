#pragma once
// The jackpots a line machine wins on its pay lines, presented line by line before the ordinary win presentation.
// The spin reply lists each jackpot (tier, coins, the number of its line); the decoding queues the group of every
// win line that carries one, each group once, in the order of the reply's line wins. Once the reels have stopped,
// each presentation tick takes the next queued group (Step): the machine lights it as its ordinary group display
// does (without its sound, and without moving the ordinary cycle on), and ShowShare x the line-effect delay later
// the jackpot-won pop-up opens with the group's jackpot; the spin's coin update of its jackpots, made at the first
// step from the player's coins less every jackpot still listed, takes the jackpot as its change. When the pop-up
// closes ("TipJackpotClosed", Closed) that update goes out, and the next group follows at the next frame; after
// the last one the bottom bar comes back (outside free spins, whose loop waits on the flag alone).
//
// While a jackpot is queued or showing SpinEventData::IsGotJackpotResult holds: a "Spin", the auto, free and
// re-spin loops and the free-spin trigger wait, and one frame after "SpinEnd" the bottom bar goes off.
//
// What differs between machines is Setup and the hooks: how a jackpot's number names its line (LinePay::index
// plus LineNumberOffset: 1 where the reply counts lines from 1, 0 where it names LinePay::index), which jackpots
// are presented this way (Presented: a machine whose mini is paid inside its line's sum leaves it out; the rest
// stay in the list and out of the coin update's reckoning), the coin update's command, the delays, and what the
// machine adds when a pop-up opens (Opened: a sound; Shown, a moment later: a count badge) and when the last one
// has closed (Ended). A queued group whose jackpot is missing, or a spin whose jackpots name no win line, is
// logged and ends the sequence rather than holding the spin loops. The machine owns one and hands in its host
// (whose routines the waits run on), its spin record, its pop-up, its front layer and its line-effect delay.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Routine.h"
#include "protocol/ProtoMessages.h"

class JackpotWonPopup;
class SlotMachineController;
class SpinEventData;
class Svr_ChipsUpdateEventData;

class LineJackpotQueue {
public:
    struct Setup {
        // The machine's name in the log.
        std::string Machine;
        // A jackpot's `index` is its line's LinePay::index plus this.
        std::int32_t LineNumberOffset = 1;
        // The jackpots presented line by line; none: all of them.
        std::function<bool(const ProtoMessage::JackpotResult&)> Presented;
        // The command the coin update of the spin's jackpots names.
        std::string CoinCommand;
        // The pop-up opens ShowShare x the line-effect delay after its group's step (the reels stopped, looked at
        // every StopRecheckSeconds); Shown runs HoldSeconds after it opens.
        float ShowShare = 0.8f;
        float StopRecheckSeconds = 0.4f;
        float HoldSeconds = 0.4f;
    };
    // A win line of the reply: its LinePay::index and its group key.
    using WinLine = std::pair<std::int32_t, std::string>;

    LineJackpotQueue() = default;
    explicit LineJackpotQueue(Setup setup) : setup_(std::move(setup)) {}

    // What the queue works on; none of them is owned. The host is the machine: the waits run on its routines and
    // its seat hands the player's coins.
    SlotMachineController* Host = nullptr;
    std::function<SpinEventData*()> Spin;
    std::function<JackpotWonPopup*()> Popup;
    std::function<engine::GameObject*()> FrontLayer;
    std::function<float()> LineDelay;
    // The machine's line-effect delay set to run out at once (the next group at the next frame).
    std::function<void()> NextFrame;
    // A pop-up has just opened (a machine's jackpot sound).
    std::function<void()> Opened;
    // A pop-up has been open for HoldSeconds: the jackpots shown so far this spin.
    std::function<void(std::int32_t count)> Shown;
    // The last pop-up of the spin has closed.
    std::function<void()> Ended;

    void SpinStart();
    // The reply's jackpots and win lines, in the reply's order.
    void Decode(const std::vector<std::shared_ptr<ProtoMessage::JackpotResult>>& results,
                const std::vector<WinLine>& lines);
    // "SpinEnd": one frame later, the bottom bar goes off while jackpots are pending.
    void SpinEnd();
    // A group is queued or being presented: the presentation's next tick is a Step.
    bool Pending() const { return !queue_.empty() || !current_.empty(); }
    // One jackpot line step; the group to light (empty: none).
    std::string Step();
    // "TipJackpotClosed".
    void Closed();

    // The list's presented jackpot of a line number: whether there is one, and taking it off the list.
    bool Exists(std::int32_t lineNumber) const;
    std::shared_ptr<ProtoMessage::JackpotResult> Pop(std::int32_t lineNumber);
    // The coins of every presented jackpot still listed.
    std::int64_t PresentedCoins() const;
    // The coins of the presented jackpots whose pop-up has not closed yet (none once the sequence has ended).
    std::int64_t CoinsDue() const;

    const std::vector<WinLine>& Queued() const { return queue_; }
    const std::string& CurrentGroup() const { return current_; }
    std::int32_t CurrentLine() const { return currentLine_; }
    const std::shared_ptr<ProtoMessage::JackpotResult>& Current() const { return result_; }
    std::int32_t Count() const { return count_; }
    const std::shared_ptr<Svr_ChipsUpdateEventData>& CoinUpdate() const { return update_; }
    const Setup& Settings() const { return setup_; }

private:
    bool IsPresented(const ProtoMessage::JackpotResult& result) const;
    engine::Routine DelayShow(std::uint64_t step);
    engine::Routine SpinEndProcess();
    void Finish(SpinEventData* spin);
    // The host's round record takes CoinsDue as its coins shown later; called wherever the queue, the current
    // jackpot, the spin's list or its hold changes.
    void RecordDue();

    Setup setup_;
    // Queued groups as (line number, group key).
    std::vector<WinLine> queue_;
    std::string current_;
    std::int32_t currentLine_ = 0;
    std::shared_ptr<ProtoMessage::JackpotResult> result_;
    std::int32_t count_ = 0;
    std::shared_ptr<Svr_ChipsUpdateEventData> update_;
    // Counts steps so that a routine of an earlier spin does nothing.
    std::uint64_t step_ = 0;
};
