#pragma once
// Machine 49, Revevo: see slotdef/progressive/Rules_Revevo.h; on the client: four jackpot pools above the reels (mini,
// minor, major, grand: TierPoolTicker asking "revevoJackpot", each pool product formed in single precision); two gold
// shields or more in one row slow the next reel down with the anticipation effect. The jackpot the shields win arrives
// as "Svr_JackpotBonusCollect" (kept until the next spin starts) with the player's own "JackpotBroadcastMessage" naming
// its tier and amount; once the win cycle has begun (isShowShieldEffect, looked for JackpotLeadSeconds after the award
// and then every JackpotPollSeconds) the jackpot-won pop-up opens JackpotShowSeconds later, holding the next spin and
// the free-spin start until it closes, when its coins are shown.
//
// Free spins link reels 1, 2 and 3 (machines/kit/reels/LinkedReels.h): reel 1 is fed from reel 2's strip and every cell
// it gets shows on reels 2 and 3 too; the three scroll, stop and land as one step (stop order 0, 1 with 2 and 3,
// 4), each then showing its own result, and reel 1's gold shields alone count for the rows. The start pop-up's
// close readies the columns so that reels 1 and 3 match reel 2 above the window, the end pop-up's close gives
// them one symbol of their own strips; a jackpot won in the last free spin is added to the coin update that the
// end pop-up's close shows. What the player sees of the linked reels is reported at ShownLinkedReels.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "machines/kit/reels/LinkedReelMachine.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "slotdef/progressive/Rules_Revevo.h"
#include "ui/jackpot/TierPoolTicker.h"

class JackpotBroadcastEventData;
class Svr_JackpotBonusEventData;
class TipJackpotGot;

class SlotMachineController_Revevo : public LinkedReelMachine {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_Revevo";
    static constexpr const char* ShownLinkedReels = "RevevoLinkedReels";
    static constexpr const char* FrameObjectName = "FreeSpinFrameEffect";
    // The cells above the window (above the reel position plus this many symbol heights) that the free spins'
    // start and end change.
    static constexpr float AboveWindowRows = 3.4f;
    // The jackpot-won pop-up's waits, real seconds: after the award arrives, between looks for the win cycle's start,
    // and from that start to the pop-up.
    static constexpr float JackpotLeadSeconds = 0.3f;
    static constexpr float JackpotPollSeconds = 0.2f;
    static constexpr float JackpotShowSeconds = 1.0f;
    // From the start of new free spins to their start pop-up, and the free-spin hand-over, real seconds.
    static constexpr float FreeSpinTipSeconds = 1.0f;
    static constexpr float FreeSpinHandOverSeconds = 1.0f;
    static constexpr std::int32_t GoldShield = slotdef::Rules_Revevo::GoldShield;

    // What the machine's own files give its registry entry: the jackpot's coin change.
    static MachineRegistry::Parts RegistryParts();

    // ---- pools and the jackpot pop-up
    TierPoolTicker JackpotPools{slotdef::Rules_Revevo::Tiers};
    engine::Ref<engine::Text> MiniValue, MinorValue, MajorValue, GrandValue;
    engine::Ref<TipJackpotGot> TipJackpotGot_N;
    // The player's own last jackpot broadcast: the pop-up's tier and amount.
    std::shared_ptr<JackpotBroadcastEventData> JackpotBroadcast_N;
    // The jackpot reward of the current spin; cleared at each spin start.
    std::shared_ptr<Svr_JackpotBonusEventData> JackpotBonusEventData_N;
    bool isShowShieldEffect = false;

    // ---- gold shields of the current spin (rows from 0 at the bottom)
    std::vector<std::int32_t> GoldShieldInOneRowIndex;
    std::int32_t Symbol13InRow_Count = 0;
    std::int32_t Symbol13InRow_CountMax = 0;
    std::int32_t GoldShieldInOneRowCount = 0;

    engine::Ref<engine::GameObject> FreeSpinFrameEffectContainer;
    // The pool backgrounds (the children of "JackpotBgList"), moved up on tall screens.
    std::vector<engine::Transform*> BgListTransforms;

    SlotMachineController_Revevo();

    void SpinStop_13InRow_MaxCount();
    // The coins of the held jackpot reward that its pop-up has not yet shown (0 for none).
    std::int64_t JackpotCoinsDue() const;

    void Intial() override;
    void FixedUpdate() override;
    void SlotMachineIntial() override;
    void BgEffectIntial() override;
    EventResult OnBet(EventArg data) override;

    void SpinStartIntial() override;
    void ResultPresentationStep() override;
    float FreeSpinHandOverDelay() const override { return FreeSpinHandOverSeconds; }

    EventResult OnFreeSpinStart(EventArg data) override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;
    void OnFreeSpinStartEndTip_Pre();
    void OnFreeSpinEndEndTip_Pre();

    // A broadcast the pools heard: the player's own is kept for the pop-up.
    void KeepOwnBroadcast(const JackpotBroadcastEventData& broadcast);
    EventResult OnTipJackpotClosed(EventArg data);
    EventResult OnJackpotBonusCollect(EventArg data);
    EventResult OnSpinEnd(EventArg data);

protected:
    void ReelPlaced(std::int32_t reelIndex) override;

private:
    void ShowPool(std::size_t tier, double value);
    // Counts the gold shields of a reel's result cells into the rows (outside a follower of the linked reels).
    void CountShields(std::int32_t reelIndex);
    engine::Routine DelayShowJackpot(std::uint64_t showing);
    engine::Routine DelayShowTips();

    // A jackpot reward has arrived and its pop-up has not closed yet.
    bool jackpotDue_ = false;
    std::uint64_t jackpotShowing_ = 0;
};

// The reels SlotMachineController_Revevo plays on, with the steps of its own.
class SlotMachineController_Revevo::OwnGrid : public LinkedReelMachine::OwnGrid {
public:
    explicit OwnGrid(SlotMachineController_Revevo& machine) : LinkedReelMachine::OwnGrid(machine), machine_(machine) {}

    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    bool GroupCellCounts(const SymbolData* cell, std::int32_t groupSymbolId) const override;
    std::int32_t GroupCellEffect(const SymbolData& cell, const LineRewardData& line,
                                 std::int32_t groupSymbolId) const override;

private:
    SlotMachineController_Revevo& Machine() const { return machine_; }
    SlotMachineController_Revevo& machine_;
};
