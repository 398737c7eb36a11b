#pragma once
// Machine 68, Riduviza: see slotdef/hold/Rules_Riduviza.h; on the client a hold-and-spin machine of the kit
// (HoldAndSpinMachine) with its differences.
// - The strips' gift chip 10 is shown as a chip drawn from the table, worth the product rounded as the server pays it;
//   its label shows the short text ("12", "6K", "12.35K": from 1,000 on at most two decimals of K, M, ..., so the label
//   of a value of 1,000 or more may round where the win counter, adding the whole value, does not).
// - The random symbol 13 on the strips shows the ordinary symbol Rand_EndId: the room's rand_element at entry, then at
//   every spin start the last reply's (an empty list keeps it). The server sends every window with the random cells
//   already shown as the symbol it drew for them.
// - Levels of a series: the collection of a full grid counts every chip at the level's multiplier
//   (RespinMultiplerTipBig_CountSet); after it, a level the reply named (feature_mode, kept as ReSpinType) other than
//   the one played opens the series again at that level, with LevelReSpins re-spins and no chip held; any other end
//   closes the feature.
// - Free spins open with its own start and end pop-ups (TipFreeSpinStartStart_Riduviza, TipFreeSpinEndStart_Riduviza);
//   no box pick. The free spins start once the re-spins won with them are over.
// - A series' start grows its counter and multiplier displays in and, SeriesStartSeconds later, shows the big banner of
//   its level (not for a series resumed from the room) before its first re-spin.
// - Pre-spin effects: a re-spin that held a new chip, and the start of a new level, ask for the counter's reset effect
//   before the next re-spin; a new level first shows the big multiplier banner ("<size=54>3</size>X": it grows in
//   BannerScaleSeconds, stays BannerSeconds, shrinks in BannerScaleSeconds, real time) and then the multiplier
//   display's effect. The counter and multiplier displays each shrink (LabelTurnSeconds), take their new number and
//   grow back (LabelTurnSeconds) while their effect plays its skeleton's "chongzhi"; the spin goes out PreSpinSeconds
//   (game time) after the effects start. Without a reset due the spin goes out at once. Displays missing from the scene
//   are made under the machine at the build.
// - A full grid's multiplier flight before its collection: the level's multiplier image grows on the multiplier display
//   (0.18 to 0.252 in FlightGrowSeconds), flies to the reel frame growing to 1.2 (FlightSeconds) with its particles,
//   and vanishes; every held chip's label shrinks (LabelTurnSeconds), shows its value at the multiplier and grows back;
//   the collection's first chip waits FlightEndSeconds more. All on real time.
// Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "machines/kit/hold/HoldAndSpinMachine.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "slotdef/hold/Rules_Riduviza.h"

class ReplayPicture;
class SlotMachineController_Riduviza : public HoldAndSpinMachine {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_Riduviza";
    static constexpr std::int32_t GiftChip = slotdef::Rules_Riduviza::GiftChip;
    static constexpr std::int32_t Rand_Id = slotdef::Rules_Riduviza::RandomSymbol;
    // Where the random symbol's face is reported to the screen listener when it changes.
    static constexpr const char* ShownRandom = "RiduvizaRandom";
    // The re-spins a new level opens with.
    static constexpr std::int32_t LevelReSpins = 3;
    // Where a level's start and a full grid's multiplier are reported to the screen listener.
    static constexpr const char* ShownLevel = "RiduvizaLevel";

    // The chip band: 15-27, no jackpot chip.
    static HoldChipTable::Layout ChipBand();
    // The still picture of a broadcast win: each chip with its short value, a full board's at its level's multiplier.
    static void DrawReplay(ReplayPicture& picture);

    // ---- fields of the machine
    // The symbol the random symbol shows.
    std::int32_t Rand_EndId = 1;
    // The multiplier of each level, 0 to 2.
    static constexpr std::array<std::int64_t, 3> RespinMultiplerTipBig_CountSet{2, 3, 5};
    // The multiplier upgrade due after the collection: the held chips go and the series plays on at the new level.
    bool IsRespinMultiplerAddNeed = false;
    // The held chips are dropped at the next spin start.
    bool IsRespinClearNeed = false;
    // The counter's reset effect is due before the next re-spin; the pre-spin step runs; the big banner shows.
    bool IsRespinCountAddNeed = false;
    bool IsOnSpin_PreProcess = false;
    bool OnReSpinAddMutiplierBigTip_IsProcess = false;
    // The banner's text format ({0}: the level's multiplier).
    std::string RespinMultiplerTipBig_CountTexSet = "<size=54>{0}</size>X";
    // The big multiplier banner and its background, the counter and multiplier displays with their numbers, and
    // the effects over them (children "RespinMultiplerTipBig", "RespinMultiplerTipBig/Bg",
    // "RespinMultiplerTipBig/Bg/Count", "RespinCount", "RespinCount/Text", "RespinMultipler",
    // "RespinMultipler/Text", "RespinCountAddEffect", "RespinMultiplierAddEffect").
    engine::Ref<engine::RectTransform> RespinMultiplerTipBig_Rect, RespinMultiplerTipBig_BgRect, RespinCountRect,
        RespinMultiplerRect, RespinMultiplierAddEffectRect;
    engine::Ref<engine::Text> RespinMultiplerTipBig_CountTex, RespinCountNumTex, RespinMultiplerTex;
    // The multiplier flight: its object, image and target, and its effect with five particle systems (children
    // "RespinMultipler_Fly", "RespinMultipler_Fly/Ima", "RespinMultipler_FlyPlaceHolder",
    // "TipReSpinMutiplier_Effect" and its "Par_0" to "Par_4").
    engine::Ref<engine::RectTransform> RespinMultipler_FlyRect, RespinMultipler_FlyImaRect,
        RespinMultipler_FlyPlaceHolderRect, TipReSpinMutiplier_Effect_Rect;
    std::vector<engine::Ref<engine::GameObject>> TipReSpinMutiplier_Effect_Pars;
    // The flight runs: the collection waits.
    bool IsRespinMultiplierFlying = false;
    // The pre-spin step's waits: the spin goes out this long (game time) after the effects start.
    static constexpr float PreSpinSeconds = 2.0f;
    // Real seconds: a series' start grows its displays in DisplayGrowSeconds after as long and shows the level's
    // big banner SeriesStartSeconds after it began; the banner scales in and out in BannerScaleSeconds and stays
    // BannerSeconds between. A display's reset starts DisplayResetLeadSeconds after its effect, turns its number in
    // LabelTurnSeconds each way and rests DisplayResetRestSeconds. A full grid's multiplier flight grows its image in
    // FlightGrowSeconds, flies in FlightSeconds and rests as long before the labels turn (LabelTurnSeconds each way),
    // then FlightEndSeconds before the collection's first chip.
    static constexpr float DisplayGrowSeconds = 0.4f, SeriesStartSeconds = 1.0f, BannerScaleSeconds = 0.4f,
                           BannerSeconds = 2.0f, DisplayResetLeadSeconds = 0.1f, LabelTurnSeconds = 0.2f,
                           DisplayResetRestSeconds = 1.3f, FlightGrowSeconds = 0.4f, FlightSeconds = 0.8f,
                           FlightEndSeconds = 2.0f;
    // Where the pre-spin effects are reported to the screen listener.
    static constexpr const char* ShownPreSpin = "RiduvizaPreSpin";
    // Where the labels of the chips a collection counts are reported as it starts.
    static constexpr const char* ShownLabels = "RiduvizaLabels";

    SlotMachineController_Riduviza();

    // The multiplier of a level (1 outside 0 to 2).
    std::int64_t LevelMultiplier(std::int32_t level) const;
    // The grid is full of chips.
    bool FullGrid() const { return ChipDataCount >= Reels * Rows; }

    // The room's series: base-game re-spins with free spins pending play the re-spins first, the free spins
    // once they are over; anything else as the base controller resumes it.
    static ResumePlan Resume(const ProtoMessage::JoinRoomResp& room);

    void SlotMachineIntial() override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    EventResult OnReSpinEndEndTip(EventArg data) override;
    void SpinStartIntial() override;
    EventResult OnSpin(EventArg data) override;
    EventResult OnReSpinStartStartTip(EventArg data) override;
    // The symbol the random symbol shows now (null before the definition is read).
    std::shared_ptr<SymbolData> GetRandomSymbol() const;
    EventResult OnReSpinStart(EventArg data) override;
    EventResult OnFreeSpinStart(EventArg data) override;

private:
    // The pre-spin step, the big multiplier banner, and the reset effect of a display (the counter or the
    // multiplier): its effect's skeleton plays, the display shrinks, shows `number` and grows back.
    engine::Routine PreSpinRoutine(EventArg data);
    engine::Routine BigBannerRoutine();
    // A series' start: its displays grow in; after SeriesStartSeconds the banner of its level (not for a resumed
    // series), then "SpinReStartEndTip".
    engine::Routine SeriesStartRoutine();
    // The counter shows the re-spins left (0 to 3; a count beyond keeps what it shows).
    void CounterShown();
    engine::Routine MultiplierFlightRoutine(std::vector<HoldCollection::Cell> cells, std::int64_t multiplier);
    engine::Routine DisplayResetRoutine(engine::RectTransform* display, engine::Text* text, std::string number,
                                        engine::RectTransform* effect, bool setupPose);
    // Links the displays of the scene and makes those it lacks.
    void DisplaysLink();
    // Takes the first id of a rand_element list as the random symbol's face (an empty list keeps it).
    void RandomFaceSet(const std::vector<std::int32_t>& ids);
    // The collection's bet: a full grid counts its chips at the level's multiplier.
    std::int64_t LevelBet(const SpinEventData& spin) const;
    // A full grid's held chips show their values at the level's multiplier before they are collected.
    void FullGridShown(const std::vector<HoldCollection::Cell>& cells);
    // After the collection: a level the reply named other than the one played opens the series again.
    void LevelUp(SpinEventData& spin);

    // The series starting was resumed from the room.
    bool seriesResumed_ = false;
};

// The reels SlotMachineController_Riduviza plays on, with the steps of its own.
class SlotMachineController_Riduviza::OwnGrid : public HoldAndSpinMachine::OwnGrid {
public:
    explicit OwnGrid(SlotMachineController_Riduviza& machine)
        : HoldAndSpinMachine::OwnGrid(machine), machine_(machine) {}

    std::shared_ptr<SymbolData> DrawnSymbol(const std::shared_ptr<SymbolData>& symbol) const override;

private:
    SlotMachineController_Riduviza& Machine() const { return machine_; }
    SlotMachineController_Riduviza& machine_;
};
