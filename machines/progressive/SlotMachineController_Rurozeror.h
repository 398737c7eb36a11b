#pragma once
// Machine 74, Rurozeror: see slotdef/progressive/Rules_Rurozeror.h; on the client: the four jackpot pools above the
// reels and the scatter borders of the free spins on the kit's BorderCollectMachine. When the free spins are over
// "zoveDovoFeature" collects them: every border turns over and the symbol under it hides, then, level 1 first, each
// cell shows its coins or its jackpot. A Grand or Major jackpot of the collect, or a jackpot award the server pushes,
// shows the jackpot layer (JackpotLayer_Get) with the clock running; its closing pays the stored award's coin update
// (once: a later closing, after a jackpot of the collect, pays nothing again), gives the bottom bar back and asks the
// pools again, shown at once. The collect's own coin update ("zoveDovoFeature", kept in RurozErorChipsUpdate) is paid
// when the free-spin end pop-up closes. The pools follow a bet change from the last answer (RetargetFromReply), and a
// jackpot broadcast while a jackpot shows is only kept. Main thread only.

#include <memory>

#include "machines/kit/hold/BorderCollectMachine.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "slotdef/progressive/Rules_Rurozeror.h"

class JackpotBroadcastEventData;
class JackpotLayer_Get;

class SlotMachineController_Rurozeror : public BorderCollectMachine {
public:
    class OwnGrid;
    using Shared = slotdef::Rules_Rurozeror;
    static_assert(Shared::Reels == Reels && Shared::Rows == Rows && Shared::MaxLevel == MaxEffectCount);
    static constexpr const char* ClassName = "SlotMachineController_Rurozeror";
    static constexpr const char* FeatureCommand = "zoveDovoFeature";
    static constexpr const char* PoolCommand = slotdef::Rules_Rurozeror::JackpotPools.Command;
    static constexpr const char* FeatureEvent = "RurozerorGetFeature";
    // Where the borders, the collect and a shown jackpot are reported to the screen listener.
    static constexpr const char* ShownBorders = "RurozerorBorders";
    static constexpr const char* ShownCollect = "RurozerorCollect";
    static constexpr const char* ShownJackpot = "RurozerorJackpot";
    // The waits of its border groups and its collect, in real seconds.
    static constexpr float FullBorderGroupWait = 2.5f;
    static constexpr float TurnWait = 0.4f;
    static constexpr float TurnEndWait = 1.2f;
    static constexpr float CellStartWait = 0.4f;
    static constexpr float GroupEndWait = 1.4f;
    static constexpr float CollectEndWait = 2.0f;
    // The sound the jackpot layer plays when it opens.
    static constexpr const char* JackpotShowClip = "JackpotShowClip";

    // What the machine's own files give its registry entry: the "zoveDovoFeature" answer, its coin update kept for
    // the free-spin end, and the pool command's coin update, which the machine shows itself.
    static MachineRegistry::Parts RegistryParts();
    // The still picture of a broadcast win: the borders the message codes by cell over every cell, a full border's
    // scatter with its coins.
    static void DrawReplay(ReplayPicture& picture);
    // The coin update of the last "zoveDovoFeature" (none before the first, and from the start of each collect).
    static inline std::shared_ptr<Svr_ChipsUpdateEventData> RurozErorChipsUpdate;

    engine::Ref<JackpotLayer_Get> JackpotLayer_Get_N;
    // The last jackpot broadcast received (kept only).
    std::shared_ptr<JackpotBroadcastEventData> JackpotBroadcast_N;

    SlotMachineController_Rurozeror();

    void SlotMachineIntial() override;
    void SpinStartIntial() override;
    EventResult OnJackpotBonusCollect(EventArg data) override;
    EventResult OnTipJackpotClosed(EventArg data) override;

protected:
    // The jackpot layer, once the reels have stopped (looked for every JackpotPollWait), with the clock running.
    engine::Routine DelayShowJackpot(std::shared_ptr<ProtoMessage::JackpotResult> jackpot) override;
    // The scatters raise their borders a level group at a time (levels 0, 1, 2: BorderStartWait, all of the group
    // with one sound, BorderRaiseWait; full borders: BorderStartWait, their values shown for FullBorderGroupWait).
    engine::Routine DelayBorderEffectUpdate(std::vector<Cell> cells) override;
    // The borders turn over one at a time in a random order, TurnWait apart, then TurnEndWait.
    engine::Routine TurnBorders() override;
    // A level at a time, level 1 first: its cells start CellStartWait apart and collect side by side; after the
    // level's last cell the collect waits for the jackpot layer, GroupEndWait, and the layer again; CollectEndWait
    // after the last level.
    engine::Routine CollectLevels() override;
};

// The reels SlotMachineController_Rurozeror plays on, with the steps of its own.
class SlotMachineController_Rurozeror::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_Rurozeror& machine) : machine_(machine) {}

    // Three scatters can land on a reel: the stop gives up on a trigger only when three a reel left cannot reach
    // it; the reels after a stop run the anticipation once the base game has its need of scatters (3), or free
    // spins one less than their need (the constructor's anticipation margins).
    std::int32_t ScatterWeightPerReel() const override { return Rows; }

private:
    SlotMachineController_Rurozeror& Machine() const { return machine_; }
    SlotMachineController_Rurozeror& machine_;
};
