#pragma once
// Machine 64, VozudIzArivi: see slotdef/pick/Rules_VozudIzArivi.h; on the client: the rows shown as the feathers give
// them, a bowl that fills with the wilds landing on every reel but the last, the feather meter, and the jackpot pick
// game the server awards with a spin or keeps for a player who comes back (JackpotPickMachine, "phoenixJackpotSelect").
//
// Rows: the machine plays on its own copy of the definition's reel records (OwnReelRecords), whose row count is the
// rows shown, so that every base step that walks a reel's rows (the feeding, the reply's dealing and window, the stop,
// the win walk) follows it. The rows follow the feathers at the build, at the start of every free spin and at the end
// of free spins (back to 3); outside free spins a reply's feathers change nothing. The reels draw on the room's four
// strip sets (strip_info 0 the base, 1 free spins of 3 or 4 rows, 2 of 5 to 7, 3 of 8).
//
// The meter ("Feature_Container", shown in free spins): the lit slots ("Feature_Container/Rects/Rect<i>", 15) and the
// bars over the locked rows ("Feature_Container/Bars/Bar<i>", 5, bar i covering row i + 4, each with its removal
// animation "Effect"). A feather that lands flies to the next slot, which lights once it arrives; a free spin that
// starts with more rows removes the lowest bar with its animation, holds its reels BarRemoveDelay longer and moves the
// bowl up to the highest open row. A retrigger that comes with more rows shows "SpinFreeAddEffect_Rect" for
// AddTipStaySeconds (grown in and shrunk away in AddTipGrowSeconds each), and no free spin starts while it shows.
//
// The mystery symbol (14) draws, on the strips, as the theme that arrived with the previous reply
// (rudev_intrusion_result, the room's for the first spin); the result cells show what the server sent. In free spins
// the symbols 1 to 5 show their free-spin look ("<id>-2"). What the player sees of the rows and the meter is reported
// at ShownRows ("5 rows, 6 of 15 feathers"), each feather's flight at ShownFeather. Main thread only.
//
// The frame: the normal game and free spins each have their layout (FeatureUI_Refresh): the frame's pictures
// ("FrameBgSprite"/"FrameSprite", in free spins "FrameFreeBgSprite"/"FrameFreeSprite") on the scene's "BgFrame" and
// "Frame" at their own size, the reel area ("Reels") on the frame's background, the front frame at Frame_Y_Normal or
// Frame_Y_Freespin, and the reels' base at Symbol_Y_Normal or Symbol_Y_Freespin; the cells at rest are stacked again
// from the new base with the look of the series. In free spins the scatter anticipation shows the frame of the rows
// shown ("ScaterReelEffect_Freespin/Rows<n>", ShownAnticipation).
//
// The wins: each wild landing on a reel but the last flies on a curve into the bowl (ShownWildFlight); a ways win's
// text counts its ways from the cells shown (the symbol or the wild on each reel of its run), so it holds where the
// server lists fewer ways than the window pays; a landed feather keeps its landing effect while the wins cycle.

#include <cstdint>
#include <memory>
#include <vector>

#include "machines/kit/jackpot/JackpotPickMachine.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slotdef/pick/Rules_VozudIzArivi.h"

namespace ProtoMessage {
class RudevIntusionResultResp;
}

class SlotMachineController_VozudIzArivi : public JackpotPickMachine {
public:
    class OwnGrid;
    using Rules = slotdef::Rules_VozudIzArivi;
    static constexpr const char* ClassName = "SlotMachineController_VozudIzArivi";
    static constexpr const char* PickName = "TipJackpotSelect_VozudIzArivi";
    static constexpr const char* WonName = "TipJackpotGot_VozudIzArivi";
    static constexpr const char* SelectStartEvent = "VozudIzAriviJackpotSelectStart";
    static constexpr const char* SelectReplyEvent = "VozudIzAriviJackpotSelect";
    static constexpr const char* PickCommand = "phoenixJackpotSelect";
    static constexpr const char* PoolsEvent = slotdef::Rules_VozudIzArivi::JackpotPools.Event;
    static constexpr std::int32_t PickItems = 12;
    static constexpr const char* ShownRows = "VozudIzAriviRows";
    static constexpr const char* ShownFeather = "VozudIzAriviFeather";
    static constexpr const char* ShownAnticipation = "VozudIzAriviAnticipation";
    static constexpr const char* ShownWildFlight = "VozudIzAriviWildFlight";
    // The reels' base height and the front frame's height, outside free spins and in them; cells at rest at or
    // above the new base less RestackMargin are stacked again when the layout changes.
    static constexpr float Symbol_Y_Normal = 54.0f;
    static constexpr float Symbol_Y_Freespin = 45.0f;
    static constexpr float Frame_Y_Normal = -492.0f;
    static constexpr float Frame_Y_Freespin = -490.0f;
    static constexpr float RestackMargin = 40.0f;
    // A flight's speed in units a second along its height (the time held within FlightMinSeconds and
    // FlightMaxSeconds), the wait before its copy goes, and the wild's shrinking on the way.
    static constexpr float FeatherFlightSpeed = 300.0f;
    static constexpr float WildFlightSpeed = 342.0f;
    static constexpr float FlightMinSeconds = 0.6f;
    static constexpr float FlightMaxSeconds = 1.5f;
    static constexpr float FlightEndWait = 0.1f;
    static constexpr float WildShrinkScale = 0.2f;
    static constexpr float WildShrinkDelay = 0.2f;
    static constexpr float WildShrinkSeconds = 0.8f;
    // The bowl's height by rows - 3 in free spins, and outside them.
    static constexpr float Bow_Y_Freespin[6] = {501.0f, 593.0f, 685.0f, 777.0f, 869.0f, 869.0f};
    static constexpr float Bow_Y_Normal = 492.0f;
    // The reels' extra wait when a bar is removed, the removal animation's time, the bowl's move.
    static constexpr float BarRemoveDelay = 1.5f;
    static constexpr float BarRemoveSeconds = 1.1f;
    static constexpr float BowlMoveSeconds = 0.4f;
    // A landed feather's effect on its cell, and how long it plays.
    static constexpr const char* LandingEffect = "Effect15";
    static constexpr float LandingSeconds = 2.0f;
    // The rows-added tip: its growth, its stay and its shrinking, in real seconds.
    static constexpr float AddTipGrowSeconds = 0.4f;
    static constexpr float AddTipStaySeconds = 2.0f;

    std::shared_ptr<ProtoMessage::RudevIntusionResultResp> IntusionResultRespCurrent;
    std::shared_ptr<ProtoMessage::RudevIntusionResultResp> IntusionResultRespNext;
    SymbolDic CurReelSymbolDataListDic_FreeSpin_567, CurReelSymbolDataListDic_FreeSpin_8;
    std::int32_t Symbol_15_Count = 0;
    std::int32_t Symbol_15_Count_Pre = 0;
    std::int32_t ReelSymbolCount_Y = Rules::MinRows;
    std::int32_t ReelSymbolCount_Y_Pre = Rules::MinRows;

    engine::Ref<engine::GameObject> Feature_Container;
    std::vector<engine::Ref<engine::GameObject>> Feature_Bars;
    std::vector<engine::Ref<skeleton::SkeletonGraphic>> Feature_BarEffects;
    std::vector<engine::Ref<engine::GameObject>> Feature_Rects;
    engine::Ref<engine::GameObject> SpinFreeAddEffect_Rect;
    // The anticipation frames of free spins by rows - 3, the normal one, and the one in use.
    std::vector<engine::Ref<engine::GameObject>> ScaterReelEffect_Freespin;
    engine::Ref<engine::GameObject> ScaterReelEffect_Normal;
    engine::Ref<engine::GameObject> ScaterReelEffect_N;
    // The templates of the flights, when the scene carries them.
    engine::Ref<engine::GameObject> flyEffectGo;
    engine::Ref<engine::GameObject> Effect15_Fly;

    SlotMachineController_VozudIzArivi();

    static MachineRegistry::Parts RegistryParts();
    // The still picture of a broadcast win: as many rows as the message's symbols fill, the base game's pitch and
    // scale or the free spins' (with the symbols' free-spin looks and the meter's bars over the rows still locked).
    static constexpr float ReplayPitch = 115.0f, ReplayFreePitch = 92.0f;
    static constexpr float ReplayY = 54.0f, ReplayFreeY = 45.0f;
    static constexpr float ReplayScale = 1.2f, ReplayFreeScale = 0.6f;
    static void DrawReplay(ReplayPicture& picture);

    // The rows `feathers` give, and the rows taken from Symbol_15_Count.
    static std::int32_t ReelSymbolCount_Y_Get(std::int32_t feathers) { return Rules::RowsFor(feathers); }
    void ReelSymbolCount_Y_Refresh();
    // The strips in force for the rows and the series.
    const SymbolDic& CurReelSymbolDataListDic_Select() const;
    // The theme the strips' mystery symbols show; 0 for none.
    std::int32_t ThemeId() const;
    // The text of ShownRows.
    std::string RowsText() const;

    void SlotMachineIntial() override;
    EventResult OnSpin(EventArg data) override;
    void SpinStartIntial() override;
    void SpinStopIntial() override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    EventResult OnFreeSpinStart(EventArg data) override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;

    // The meter: every slot below Symbol_15_Count lit at once; the bars and the bowl laid out for the rows, the
    // lowest shown bar removed with its animation when `effect` and the rows grew.
    void FeatureUI_FeatherRefresh();
    engine::Routine FeatureUI_FeatherBarRefresh_Process(bool effect);
    // The layout of free spins or of the normal game: the frame, the reels' base, the meter shown in free spins
    // only and the bowl at its height; unless `initial`, the cells at rest stacked again from the new base.
    void FeatureUI_Refresh(bool isFreeSpin, bool initial);
    // The ways a group of `symbolId` pays on the cells shown: the product of the cells of the symbol or the wild on
    // each reel from the first until a reel without one; the reels of that run in `reels`.
    std::int64_t WaysShown(std::int32_t symbolId, std::int32_t* reels = nullptr) const;
    engine::Routine FeatherGetEffect(std::int32_t reelIndex, std::int32_t row);
    // A wild's flight from its cell into the bowl.
    engine::Routine WildGetEffect(std::int32_t reelIndex, std::int32_t row);
    engine::Routine SpinFreeAddEffect_PreProcess();

protected:
    bool FillsBowl(const SymbolData& cell) const override;

private:
    void LinkScene();
    // A copy of `flight` (a plain object without it) named `name` flies on a curve from `from` to `to` in real time
    // at `speed`, and goes FlightEndWait after it arrives.
    engine::Routine CurveFlight(const engine::GameObject* flight, std::string name, engine::Vector3 from,
                                engine::Vector3 to, float speed, bool shrinks);
    // The cells at rest on or above the reels' base less RestackMargin stacked from it, with the series' look.
    void Restack();
    // The reels' records take `rows`.
    void RowsApply(std::int32_t rows);
    // Every cell of a reel drawn with the look the series gives its symbol.
    void LooksApply(std::int32_t reelIndex);
    void BowlPlace(bool moving);
    void Report() const;
};

// The reels SlotMachineController_VozudIzArivi plays on, with the steps of its own.
class SlotMachineController_VozudIzArivi::OwnGrid : public JackpotPickMachine::OwnGrid {
public:
    using JackpotPickMachine::OwnGrid::SymbolAdd;
    explicit OwnGrid(SlotMachineController_VozudIzArivi& machine)
        : JackpotPickMachine::OwnGrid(machine), machine_(machine) {}

    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    engine::Routine SpinFastEffect(std::int32_t reelIndex) override;
    void ResultLineEffectIntial() override;
    void ShowGroupLine(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                       const std::vector<std::int32_t>& indexes, std::int32_t symbolId, std::int64_t product) override;
    const SymbolList* StripInUse(std::int32_t reelIndex) const override;
    std::shared_ptr<SymbolData> DrawnSymbol(const std::shared_ptr<SymbolData>& symbol) const override;
    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    engine::Routine SpecialGet(std::int32_t reelIndex) override;

private:
    SlotMachineController_VozudIzArivi& Machine() const { return machine_; }
    SlotMachineController_VozudIzArivi& machine_;
};
