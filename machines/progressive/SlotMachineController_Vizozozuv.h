#pragma once
// Machine 84, Vizozozuv: see slotdef/progressive/Rules_Vizozozuv.h; on the client: 3Varazirori's near twin
// (ProgressiveLineMachine), with three progressive pools above the reels, minor, major and grand, in the server's order
// of the "toothJackpot" answer, each pool formed in single precision.
//
// What is its own:
//   Anticipation  a landing reel speeds the next one up only when its scatters follow a line pattern of the reels
//                 before it (PatternQualifies) and the count is one short of a trigger.
//   Multipliers   in free spins every counted cell of a win takes the next of the line's multipliers (outside free
//                 spins only wilds do); the win's factor is their product, once per reel, and its cells show no
//                 multiplier of their own. Lines over the same cells with other multipliers are shown apart.
//   Order         scatter wins (10) are shown before every other win.
//   Award         the server announces each jackpot it pays with a broadcast naming the player, then credits it by a
//                 coin update of "toothJackpot". The award sequence holds one award (a later one replaces it), waits
//                 until the win presentation has begun after the stop, then shows the player's own broadcast's tier and
//                 coins AwardWonSeconds later (AwardPlainSeconds after a spin that won no coins); the pop-up's close
//                 hands the coins on. An award in the last free spin is also folded into the coin update that ends the
//                 series.
//   Free spins    the trigger plays the scatter sound and hands over FreeSpinHandOver later, once no award is pending;
//                 a new series opens its start pop-up FreeSpinStartDelay after that.
// The free-spin wins whose multipliers raise them are reported at ShownMultipliers when their presentation begins.
// Everything else is the base controller's. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "machines/kit/registry/MachineRegistry.h"
#include "machines/progressive/ProgressiveLineMachine.h"
#include "slotdef/progressive/Rules_Vizozozuv.h"

class JackpotBroadcastEventData;
class Svr_JackpotBonusEventData;

class SlotMachineController_Vizozozuv : public ProgressiveLineMachine {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_Vizozozuv";
    static constexpr const char* Machine = "Vizozozuv";
    static constexpr std::int32_t ScatterId = slotdef::Rules_Vizozozuv::ScatterId;
    static constexpr float FreeSpinStartDelay = 1.0f;
    static constexpr float FreeSpinHandOver = 1.0f;
    // The award sequence's waits, real seconds: from the machine found ready to the won pop-up (the spin won coins,
    // and it did not), between looks for the stop, and before the first look.
    static constexpr float AwardWonSeconds = 1.0f;
    static constexpr float AwardPlainSeconds = 1.0f;
    static constexpr float AwardRecheckSeconds = 0.2f;
    static constexpr float AwardFirstWaitSeconds = 0.3f;
    static constexpr const char* ShownMultipliers = "VizozozuvMultipliers";

    static MachineRegistry::Parts RegistryParts();

    // Whether the scatter on `reel`, row `row` (0 the bottom) makes its reel qualify for the anticipation, with
    // `earlier` scatters counted before it; scatterAt[r][y] tells a scatter on reel r, row y, for the reels up to
    // `reel`. Written for three rows.
    static bool PatternQualifies(const std::vector<std::vector<bool>>& scatterAt, int reel, int row, int earlier);

    // The machine is inside a free-spin series: set when the start pop-up closes, cleared by the first spin that
    // is no free spin. Every counted cell of a win takes the win's multipliers meanwhile (the base's flag).
    bool& IsFreeSpining = Grid().EveryCellTakesMultiplier;
    // The win presentation has begun with an award pending; the award waits for it.
    bool isShowTigerEffect = false;
    // The last jackpot broadcast whose winner is this player; its tier and coins fill the pop-up.
    std::shared_ptr<JackpotBroadcastEventData> JackpotBroadcast_N;
    // The award of the current spin.
    std::shared_ptr<Svr_JackpotBonusEventData> JackpotBonusEventData_N;

    SlotMachineController_Vizozozuv();

    void SpinStartIntial() override;
    void ResultLineFreeSpinEffect() override;
    float FreeSpinHandOverDelay() const override { return FreeSpinHandOver; }
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;
    EventResult OnJackpotBonusCollect(EventArg data) override;

protected:
    // The child "TipJackpot" of the tip container, else the machine's or the scene's pop-up.
    TipJackpotGot* FindPopup() override;

private:
    void KeepOwnBroadcast(const JackpotBroadcastEventData& broadcast);
    void ReportMultipliers();

    bool multipliersReported_ = false;
};

// The reels SlotMachineController_Vizozozuv plays on, with the steps of its own.
class SlotMachineController_Vizozozuv::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_Vizozozuv& machine) : machine_(machine) {}

    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    void AfterReelStop(std::int32_t reelIndex, bool holdsScatter) override;
    void ResultLineGroupEffectStart() override;
    std::int32_t MultiplierEffectGroup(std::int32_t) const override { return 1; }

private:
    SlotMachineController_Vizozozuv& Machine() const { return machine_; }
    SlotMachineController_Vizozozuv& machine_;
};
