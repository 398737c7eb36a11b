#pragma once
// A line machine with four pools above its reels (mini, minor, major, grand, in the order of the machine's pool
// answer) whose win lines can carry jackpots of the pools, set up by its Setup (the machine's name, its pool
// command and answer, its pop-up, how the reply numbers a jackpot's line and which jackpots are presented).
//
// Pools: the kit's TierPoolTicker, every tier at the multiple the room's jackpot record gives the bet, its labels
// the machine object's children "JackPotMiniValue" to "JackPotGrandValue". A broadcast refreshes them, then others
// are not heard for BroadcastHoldSeconds (of real time).
//
// Line jackpots (LineJackpotQueue): the reply's jackpots are queued by the win line groups that carry them, in the
// reply's order of line wins; once the reels have stopped each group is lit out of the ordinary cycle (without its
// sound, its big line or a move of the cycle) and its pop-up (the machine object's child of Setup::PopupName, a
// JackpotWonPopup; a plain one without it) opens; each close rolls the coins by its jackpot (the pool command's
// coin update). A "Spin" waits while one is queued or showing ("JackpotLines"). Each presented line is reported to
// the screen listener (ShownJackpotLine: "line 3: 25,000 coins", lines counted from 1).
//
// A machine derives, hands in its Setup, adds its own scene parts in LinkScene (calling this one's first) and its
// own touch on a lit jackpot group in JackpotGroupLit, and decodes each reply's jackpots with DecodeLineJackpots
// from its ApplySpinFeatures. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "machines/kit/jackpot/LineJackpotQueue.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "platform/engine/ui/Text.h"
#include "slots/engine/SlotMachineController.h"
#include "ui/jackpot/TierPoolTicker.h"

class JackpotBroadcastEventData;
class JackpotWonPopup;

class LineJackpotMachine : public SlotMachineController {
public:
    static constexpr std::size_t Tiers = 4;
    // A broadcast taken by the pools holds off the next ones this long.
    static constexpr float BroadcastHoldSeconds = 1.0f;
    // Where a presented jackpot line is reported to the screen listener.
    static constexpr const char* ShownJackpotLine = "JackpotLine";

    struct Setup {
        // The machine's name in logs.
        const char* Machine = "";
        // The pools' request and the command of the coin update that pays the spin's jackpots.
        const char* PoolCommand = "";
        // The pools' answer on the bus.
        const char* PoolEvent = "";
        // The jackpot-won pop-up's name among the machine object's children.
        const char* PopupName = "";
        // A jackpot's `index` is its line's LinePay::index plus this.
        std::int32_t LineNumberOffset = 1;
        // The jackpots presented line by line; none: all of them.
        std::function<bool(const ProtoMessage::JackpotResult&)> Presented;
        // The machine's pool request.
        std::function<void()> AskPools;
    };

    // The registry parts every such machine has: the pool command's coin update only stores the balance (the
    // machine rolls the coins itself as each pop-up closes), and the round check counts the coins still due.
    static MachineRegistry::Parts RegistryParts(const char* poolCommand);

    explicit LineJackpotMachine(Setup setup, std::unique_ptr<ReelGrid> grid = nullptr);

    // ---- pools
    std::array<engine::Ref<engine::Text>, Tiers> PoolValues;  // JackPotMiniValue .. JackPotGrandValue
    TierPoolTicker JackpotPools{Tiers};
    float JackpotDelay = 0.0f;
    std::shared_ptr<JackpotBroadcastEventData> JackpotBroadcast_N;

    // ---- line jackpots
    engine::Ref<JackpotWonPopup> JackpotPopup_N;
    LineJackpotQueue JackpotLines;

    engine::Routine IntialSlot() override;
    void FixedUpdate() override;
    void SlotMachineIntial() override;
    EventResult OnBet(EventArg data) override;
    void SpinStartIntial() override;
    void ResultPresentationStep() override;
    void OnLineGroupsCircled() override;

    EventResult OnPoolsAnswer(EventArg data);
    EventResult OnSpinEnd(EventArg data);
    EventResult OnJackpotBonusCollect(EventArg data);
    EventResult OnTipJackpotClosed(EventArg data);
    EventResult OnJackpotBroadcastMessage(EventArg data);

protected:
    virtual void LinkScene();
    // A jackpot's group has just been lit out of the ordinary cycle.
    virtual void JackpotGroupLit() {}
    // The reply's jackpots queued by the win line groups that carry them (from ApplySpinFeatures, once the groups
    // are built).
    void DecodeLineJackpots(const ProtoMessage::SpinResp& reply);
    const Setup& LineJackpotSetup() const { return setup_; }

private:
    void PresentJackpotGroup(const std::string& key);

    Setup setup_;
    bool outOfCycle_ = false;
};
