#pragma once
// Machine 77, ReDedUv: see slotdef/pick/Rules_ReDedUv.h; on the client: the jackpot pick game the server awards with a
// spin or keeps for a player who comes back (JackpotPickMachine, "zidudJackpotSelect"; no bowl), and two steps between
// the landing of the reels and the end of the spin:
//
// - The slide: outside free spins, a result that shows the big symbol (11) filling reel 2 while the strip window shows
//   only a part of it stops reel 2 with the big symbol out of place by as many rows (LandingRows), any other big symbol
//   beside it showing a plain symbol; the shown part is marked ("EffectSymbol_MovePre", MarkSeconds), then the whole
//   reel glides the missing rows into view (GlideSeconds; the spin goes on GlideRest after the glide starts). A pending
//   pick then marks the three rows of the big symbol ("EffectSymbol_MoveEnd", JackpotMarkSeconds), in free spins too,
//   else the spin waits NoMarkSeconds.
// - The opening: every cell whose strip row holds the closed symbol (15) stops showing it and then opens
//   ("EffectSymbol_OpenRect", OpenSeconds) into the symbol the server's grid holds there; "SpinEnd" follows OpenWait
//   later.
//
// The scatter is the wild-scatter 12, counted on every reel; a landed one plays "ScaterGetPrefab" (ScatterLandSeconds)
// while enough can still come (the scatters so far and the reels after the next make the minimum). What the player sees
// of the steps is reported at ShownSlide ("reel 3 slides down 2 rows") and ShownOpen ("reel 2 row 1 opens into 8").
//
// Free spins: the played and left counters ("FreeSpinCountPlayedTex", "FreeSpinCountLeftTex") are written at every spin
// and when a series starts, grows or ends. Free spins won during free spins are announced before they count
// (SpinFreeAddProcess, the win display waiting at its next tick): a "+1" mark, a copy of the scene's "SpinFreeAdd1Rect"
// named "SpinFreeAdd1Go", on each fifth-reel scatter from the top row down, AddMarkSeconds apart; AddMarksShown later
// they end one after another; then, AddCountWait later, the added-count pop-up ("SpinFreeAddCountTipRect") plays its
// three animations of the count ("animation_1" ... "animation3_3", AddCountStep each); then the spins are added and
// "SpinFreeAddEffect" goes out (reported at ShownAdded). The start pop-up of new free spins opens once a pick won with
// them is over. A win group's multiplier is the one of reel 2's wild only. A won pick starts at the win display's
// jackpot tick, PickStartScale x LineEffectDelaySet later. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "machines/kit/jackpot/JackpotPickMachine.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "platform/engine/ui/Text.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slotdef/pick/Rules_ReDedUv.h"

class SlotMachineController_ReDedUv : public JackpotPickMachine {
public:
    class OwnGrid;
    using Rules = slotdef::Rules_ReDedUv;
    static constexpr const char* ClassName = "SlotMachineController_ReDedUv";
    static constexpr const char* PickName = "TipJackpotSelect_ReDedUv";
    static constexpr const char* WonName = "TipJackpotGot_ReDedUv";
    static constexpr const char* SelectStartEvent = "ReDedUvJackpotSelectStart";
    static constexpr const char* SelectReplyEvent = "ReDedUvJackpotSelect";
    static constexpr const char* PickCommand = "zidudJackpotSelect";
    static constexpr const char* PoolsEvent = slotdef::Rules_ReDedUv::JackpotPools.Event;
    static constexpr std::int32_t PickItems = 12;
    static constexpr const char* ShownSlide = "ReDedUvSlide";
    static constexpr const char* ShownOpen = "ReDedUvOpen";
    static constexpr const char* ShownAdded = "ReDedUvFreeSpinsAdded";
    // The "+1" announcement's waits, real seconds.
    static constexpr float AddMarkSeconds = 0.3f;
    static constexpr float AddMarksShown = 0.6f;
    static constexpr float AddCountWait = 0.1f;
    static constexpr float AddCountStep = 0.5f;
    static constexpr float PickStartScale = 0.2f;
    // The slide's marks, its glide and its rest; the jackpot marks; the opening's wait, in real seconds.
    static constexpr float MarkSeconds = 1.2f;
    static constexpr float GlideSeconds = 0.6f;
    static constexpr float GlideRest = 0.8f;
    static constexpr float JackpotMarkSeconds = 1.4f;
    // The wait in place of the jackpot marks when no pick is pending.
    static constexpr float NoMarkSeconds = 0.1f;
    static constexpr float OpenSeconds = 0.7f;
    static constexpr float OpenWait = 1.0f;
    // A landed scatter's "ScaterGetPrefab", real seconds.
    static constexpr float ScatterLandSeconds = 1.0f;
    // From the jackpot award's arrival to the won pop-up.
    static constexpr float AwardSeconds = 2.5f;
    // On reel 2 outside free spins, cells stay on the reel until this many rows below it (three more rows below the
    // window than elsewhere), so that the rows a slide brings up are there.
    static constexpr float BigReelKeptRows = 5.0f;

    // The rows the big symbol of reel 2 stands out of place at the stop (Rules::ShiftFor), 0 without a slide.
    std::int32_t SpinStopReel3ShiftCount = 0;
    // This spin's slide: due (a full big symbol outside free spins whose window pattern slides), and done.
    bool IsSlideDue = false;
    bool IsSpecialMove_BeforeEnd_Complete = false;
    bool IsSpecialOpen_BeforeEnd = false;

    SlotMachineController_ReDedUv();

    static MachineRegistry::Parts RegistryParts();

    // The slide of a result: Rules::ShiftFor of the strip window when the grid's reel 2 is the full big symbol,
    // else Rules::NoShift (nothing to slide).
    static int ShiftOf(const SymbolList& grid, const SymbolList& window);

    void SlotMachineIntial() override;
    EventResult OnBet(EventArg data) override;
    void SpinStartIntial() override;
    void SpinStopUpdate() override;
    bool HoldsSpinEnd() const override;
    EventResult OnSpin(EventArg data) override;
    EventResult OnFreeSpinStart(EventArg data) override;
    EventResult OnFreeSpinStartStartTip(EventArg data) override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;
    void ResultEffectUpdate() override;
    void ResultPresentationStep() override;

    // The "+1" announcement runs; the win display waits.
    bool IsSpinFreeAddProcess = false;
    engine::Ref<engine::GameObject> FreeSpinCountTipRect, SpinFreeAdd1Rect, SpinFreeAddCountTipRect;
    engine::Ref<engine::Text> FreeSpinCountPlayedTex, FreeSpinCountLeftTex;
    engine::Ref<skeleton::SkeletonGraphic> SpinFreeAddCountTipEffect;
    // The "+1" marks placed by the running announcement, in placing order.
    std::vector<engine::Ref<engine::GameObject>> SpinFreeAddMarks;
    // The count pop-up's animations of the last announcement.
    std::vector<std::string> SpinFreeAddCountPlayed;
    // Both counters as the spin record has them ("0" and "0" outside free spins).
    void WriteCounters(bool zero = false);
    // The count pop-up's animation `stage` (1 to 3) for `added` spins.
    static std::string AddCountAnimation(int stage, std::int32_t added);

    // The cells showing the closed symbol until they open, by reel and row.
    struct ClosedCell {
        std::int32_t Reel = 0;
        std::int32_t Row = 0;
    };
    const std::vector<ClosedCell>& ClosedCells() const { return closed_; }

protected:
    bool FillsBowl(const SymbolData&) const override { return false; }

private:
    void PoolsInit();
    void DrawSpecialOnTop();
    bool BigReelKeepsRows() const;
    engine::Routine SpinEndProcess();
    engine::Routine SlideProcess();
    engine::Routine OpenProcess();
    engine::Routine SpinFreeAddProcess();
    void FreeSpinSceneInit();
    // Marks on reel 2's result rows `rows` with `effect` playing `animation`, taken away after `seconds`.
    engine::Routine MarkRows(std::string effect, std::string animation, std::vector<std::int32_t> rows,
                             float seconds);

    std::vector<ClosedCell> closed_;
    bool endStarted_ = false;
};

// The reels SlotMachineController_ReDedUv plays on, with the steps of its own.
class SlotMachineController_ReDedUv::OwnGrid : public JackpotPickMachine::OwnGrid {
public:
    using JackpotPickMachine::OwnGrid::SymbolRemove;
    explicit OwnGrid(SlotMachineController_ReDedUv& machine)
        : JackpotPickMachine::OwnGrid(machine), machine_(machine) {}

    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    void SymbolRemove(std::int32_t reelIndex) override;
    void BeforeStopResult(std::int32_t reelIndex) override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    engine::Routine SpecialGet(std::int32_t reelIndex) override;

private:
    SlotMachineController_ReDedUv& Machine() const { return machine_; }
    SlotMachineController_ReDedUv& machine_;
};
