#pragma once
// The controller part the jackpot pick machines share: a bowl that fills with the wilds landing on every reel but
// the last (JackpotBowlMeter; which cells fill it is the machine's FillsBowl), four jackpot pools above the reels
// counted on the fixed step and following every "Bet" (TierPoolTicker; the machine gives its information, or takes
// the first-option multiples with FirstOptionPoolsInit), and the pick game the server awards with a spin or keeps
// for a player who comes back (JackpotPickFlow): while a pick is pending "Spin" is refused and the series loops
// hold, and the spin that brought it skips the bankrupt check.
//
// The pop-ups are the scene's Setup::PickName and Setup::WonName when the bundle carries them, else plain ones of
// Setup::Items items (JackpotPickScene); the pool texts are the scene's "JackPot<Tier>Value" and the plaques the
// children of "JackpotBgList", lifted on a tall screen; the bowl is the scene's as JackpotPickScene::TakeBowl takes
// it, its bursts advanced every frame by the step "BowlBursts" after "SpinStop". A machine derives from this, hands
// in its Setup (SetupOf<Machine> reads its names), calls PickInit from its SlotMachineIntial after the base build,
// and adds what is its own.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "machines/kit/jackpot/JackpotBowlMeter.h"
#include "machines/kit/jackpot/JackpotPickFlow.h"
#include "machines/kit/jackpot/JackpotPickPopup.h"
#include "machines/kit/jackpot/JackpotWonPopup.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "platform/engine/ui/Text.h"
#include "slotdef/FeatureRecord.h"
#include "slotdef/PoolRecord.h"
#include "slots/engine/SlotMachineController.h"
#include "ui/jackpot/TierPoolTicker.h"

class ClientBase;

class JackpotPickMachine : public SlotMachineController {
public:
    class OwnGrid;
    struct Setup {
        // The machine's name in the log, and its scene's pop-ups.
        std::string Machine;
        std::string PickName;
        std::string WonName;
        std::int32_t Items = 12;
        // "<machine>JackpotSelectStart", the pick's answer event and the pools' answer event.
        std::string SelectStartEvent;
        std::string SelectReplyEvent;
        std::string PoolsEvent;
        // The client's pool request and pick command; with Pools set (SetupOf) the machine makes them,
        // sending through its seat's client.
        std::function<void()> AskPools;
        std::function<void(std::int32_t index)> SendPick;
        const slotdef::PoolRecord* Pools = nullptr;
        const slotdef::FeatureRecord* PickCommand = nullptr;
        bool WaitForResumedFreeSpins = true;
        // Real seconds from the award to the won pop-up.
        float AwardSeconds = JackpotPickFlow::AwardDelay;
        // The reels land as a bowl machine's (BowlLanding) instead of the base landing.
        bool WildsLandInBowl = false;
        // The look of the pick pop-up's items; none: the items' own.
        std::optional<JackpotPickItem::Look> ItemLook = std::nullopt;
        // Each collected wild bursts on its cell (the bowl's WildGetEffect); off for a machine whose wilds show
        // their own way into the bowl.
        bool BurstsAtCells = true;
        // The pick game's rules and its last reveal's sound (JackpotPickScene::Wiring), and the replies' field of
        // the pick result.
        std::optional<JackpotPickPopup::Rules> PickRules = std::nullopt;
        std::string SelectCompleteSound = "";
        JackpotPickFlow::PickSource PickSource = JackpotPickFlow::PickSource::Deduzeze;
    };

    // A machine's Setup from its class's names (PickName, WonName, PickItems, SelectStartEvent, SelectReplyEvent,
    // PoolsEvent), its pool record (the pool request; the record's event is the class's PoolsEvent) and its pick
    // command's record; the rest of the Setup is left at its defaults for the machine to change.
    template <class Machine>
    static Setup SetupOf(std::string machine, const slotdef::PoolRecord& pools,
                         const slotdef::FeatureRecord& sendPick) {
        Setup setup;
        setup.Machine = std::move(machine);
        setup.PickName = Machine::PickName;
        setup.WonName = Machine::WonName;
        setup.Items = Machine::PickItems;
        setup.SelectStartEvent = Machine::SelectStartEvent;
        setup.SelectReplyEvent = Machine::SelectReplyEvent;
        setup.PoolsEvent = Machine::PoolsEvent;
        setup.Pools = &pools;
        setup.PickCommand = &sendPick;
        return setup;
    }

    JackpotBowlMeter Bowl;
    JackpotPickFlow PickFlow;
    TierPoolTicker JackpotPools;
    engine::Ref<JackpotPickPopup> PickPopup;
    engine::Ref<JackpotWonPopup> WonPopup;
    std::vector<engine::Transform*> JackpotBgListTransforms;
    // The pool texts, mini to grand.
    std::array<engine::Ref<engine::Text>, TierPoolTicker::MaxTiers> JackPotValues;

    explicit JackpotPickMachine(Setup setup, std::unique_ptr<ReelGrid> grid = nullptr);

    // A pick machine's registry parts: its pick command's answer on replyEvent and the prize's coin update.
    static MachineRegistry::Parts PickRegistryParts(const char* pickCommand, const char* replyEvent);

    void Intial() override;
    engine::Routine IntialSlot() override;
    // The base's bet step, then the pools follow the bet step chosen.
    EventResult OnBet(EventArg data) override;
    void BgEffectIntial() override;
    void FixedUpdate() override;
    EventResult OnSpin(EventArg data) override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    engine::Routine OnBankruptDetect() override;
    void OnDestroy() override;

protected:
    // A landed cell that fills the bowl.
    virtual bool FillsBowl(const SymbolData& cell) const = 0;
    // The scene's pool texts and plaques; run before the base build (whose background step lifts the plaques).
    void PoolsSceneInit();
    // PoolsSceneInit, and every tier's multiple the chosen bet over the room's first option's bet (no tier below
    // 1; TierPoolTicker::FirstOptionMultiples).
    void FirstOptionPoolsInit();
    // After the base build: the pop-ups and the flow wired, the bowl restored and shown, a kept pick resumed.
    void PickInit();
    // The free-spin start pop-up once a pick is over: after WonLineShare x LineEffectDelaySet real seconds when the
    // spin won coins, then in steps of JackpotPickFlow::ResumeCheckEvery while a pick result is stored or pending, the
    // base's "SpinFreeStartStartTip" step. For a machine whose free spins start after its pick
    // (Setup::WaitForResumedFreeSpins off, so that a resumed pick does not wait for them in turn).
    engine::Routine FreeSpinStartAfterPick(EventArg data);
    static constexpr float WonLineShare = 0.8f;
    // The cells of the symbols whose sprites are named "16" and "17" move to the end of their parent's children,
    // so that they draw above their neighbours.
    void DrawOnTop();

private:
    // The Setup's AskPools and SendPick from its Pools and PickCommand, sending the commands through the seat's
    // client while one is up.
    void ClientCommands();

    Setup setup_;
    bool pickWithSpin_ = false;
};

// The reels JackpotPickMachine plays on, with the steps of its own.
class JackpotPickMachine::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(JackpotPickMachine& machine) : machine_(machine) {}

    engine::Routine SpecialGet(std::int32_t reelIndex) override;

private:
    JackpotPickMachine& Machine() const { return machine_; }
    JackpotPickMachine& machine_;
};
