#pragma once
// Machine 83, Vazivirodizuv: see slotdef/hold/Rules_Vazivirodizuv.h; on the client a hold-and-spin machine of the kit
// (HoldAndSpinMachine). The meters' records are those the room reply lists (JoinRoomResp.vaziviroDizuvInfoMsg, one per
// bet; a record this machine asks for and finds none of is made at count 0 and multiplier 1 and added, and a later
// duplicate of a bet wins). A spin reply's record of the spin's bet replaces the kept record's lists; its chip list
// names the value of each chip and lucky chip the reply shows (none usable: a chip drawn by weight). The meters above
// the reels ("ReSpin_Top/Meter_<reel>", each with the texts "Count" and "Multiplier") show the current bet's record; as
// each reel lands, the emblem of each lucky chip on it flies to that reel's meter (LuckyFlightSeconds after
// LuckyLeadSeconds), which then shows the record's new count and multiplier ("{0}x", at most "99x"; hidden at 1), and
// the spin ends once every flight is in. The wilds a reply lays before the stop (its sticky_list, server cells 0 to 14)
// arrive before the reels start stopping: the mask fades in over the reels, each reel in turn takes twice
// WildReelHalfSeconds and drops its wilds from above onto their cells, and the mask fades out (WildsLeadSeconds, the
// reels, WildsTailSeconds and WildsMaskOutSeconds; WildsWideScreenSeconds more on a screen wider than the reference
// layout); they stay above their cells until the next spin. A re-spin whose reply leaves more re-spins than the spin
// left (the server's "+1") shows a "+1" on a cell without a value chip as its reel lands; its emblem flies to the
// counter (PlusOneFlightSeconds after PlusOneLeadSeconds), which then pops to the raised count, and the next re-spin
// waits for both. A series opens StartDelaySeconds after its start with the start animation
// ("TipReSpinStart_Effect_Rect/TipReSpinStart_Effect", "Powerful Respin" for StartAnimationSeconds); a frame after it
// the chips are held, the mask over the reels turns black at StartMaskAlpha and the counter panel grows in (its height
// 0 to 1 in the kit's CountGrowSeconds after CountGrowDelay); a series resumed on entering skips the animation. Free
// spins won during free spins show the added pop-up first. The collection first shows which reels multiply: a reel that
// holds three value chips or more flashes and pays each chip times its multiplier (its chips' numbers turn to the
// collected values before the visits), a reel with fewer shows its meter at rest (the server's next record brings the
// reset; the client never edits a record). Everything else is the kit's. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "machines/kit/hold/HoldAndSpinMachine.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "platform/engine/time/Routine.h"
#include "slotdef/hold/Rules_Vazivirodizuv.h"

class FreeSpinLayer_Add;
namespace engine {
class Text;
}
namespace skeleton {
class SkeletonGraphic;
}

class SlotMachineController_Vazivirodizuv : public HoldAndSpinMachine {
public:
    class OwnGrid;
    using Rules = slotdef::Rules_Vazivirodizuv;
    using Record = ProtoMessage::VaziviroDizuvInfoMsg;
    using Records = std::vector<std::shared_ptr<Record>>;

    static constexpr const char* ClassName = "SlotMachineController_Vazivirodizuv";
    // Where the meters and the collection's multiplied reels are reported to the screen listener.
    static constexpr const char* ShownMeters = "VazivirodizuvMeters";
    static constexpr const char* ShownLucky = "VazivirodizuvLucky";
    static constexpr const char* ShownMultiplied = "VazivirodizuvMultiplied";
    // The meter bar and a reel's meter under it.
    static constexpr const char* MeterBarName = "ReSpin_Top";
    // The hold of the lucky flights that end a spin.
    static constexpr const char* LuckyHold = "VazivirodizuvLucky";
    // The lucky flight: its wait before the emblem flies, and its flight.
    static constexpr float LuckyLeadSeconds = 0.5f;
    static constexpr float LuckyFlightSeconds = 0.34f;
    // A meter's look ("Effect": its figure's animations by lucky step 0 to 3, the arrival, the step change and the
    // rest; "Particles": a stage per step, "Step_<step>", of which only the current one shows; "Flash": the flash
    // of a reel that multiplies at the collection), and the beats of a lucky arrival: the arrival, then the step
    // change with the multiplier's pop when the meter came round.
    static constexpr std::array<const char*, 4> MeterGetAnimations{"get_0", "get_1", "get_2", "get_3"};
    static constexpr std::array<const char*, 4> MeterChangeAnimations{"change_0", "change_1", "change_2", "change_3"};
    static constexpr std::array<const char*, 4> MeterIdleAnimations{"idle_0", "idle_1", "idle_2", "idle_3"};
    static constexpr const char* FlashAnimation = "REEL";
    static constexpr float MeterArriveSeconds = 0.3f;
    static constexpr float MeterChangeSeconds = 0.6f;
    static constexpr float MultiplierPopSeconds = 0.2f;
    // The collection's opening: the flashes show for FlashSeconds, then the multiplied chips' numbers shrink away
    // and the collected values grow in their place, and the chips are visited FlashSeconds later; a meter at rest
    // shrinks its multiplier away.
    static constexpr const char* FlashHold = "VazivirodizuvFlash";
    static constexpr float FlashSeconds = 1.0f;
    static constexpr float NumberShrinkSeconds = 0.24f;
    static constexpr float NumberGrowSeconds = 0.34f;
    static constexpr float RestShrinkSeconds = 0.4f;
    // The tip that tells of the reel multipliers once per entry into the normal game ("MultiplierTip" with its
    // "Content"): it grows in over TipGrowSeconds, stays TipShownSeconds and shrinks away over TipGrowSeconds.
    static constexpr const char* MultiplierTipName = "MultiplierTip";
    static constexpr const char* ShownMultiplierTip = "VazivirodizuvMultiplierTip";
    static constexpr float TipGrowSeconds = 0.45f;
    static constexpr float TipShownSeconds = 1.9f;
    // The tip's button: a tap closes it early.
    static constexpr const char* MultiplierTipButton = "Content";
    // The wilds laid before the stop: where they are reported, the mask's fades, the wait before the first reel,
    // each reel's share (half before its wilds drop, half after), the wait after the last reel and the extra wait
    // on a screen wider than the reference layout.
    // The bundle's sounds: the wilds' arrival and each reel's wilds, a lucky flight, a multiplier's pop, the
    // collection's multiplied reels.
    static constexpr const char* WildsArriveAu = "SpinStop_Ahead_WildMore_Au";
    static constexpr const char* WildDropAu = "SpinStop_Ahead_WildOne_Au";
    static constexpr const char* LuckyFlightAu = "ReSpin_Top_FlyTrail_Au";
    static constexpr const char* MultiplierPopAu = "ReSpin_Top_Multiplier_Au";
    static constexpr const char* ReelsMultipliedAu = "ChipMultiplierAu";
    static constexpr const char* ShownWilds = "VazivirodizuvWilds";
    // The figure over the reels while the wilds arrive, and its animation.
    static constexpr const char* WildsEffectName = "SpinStop_Ahead_Effect";
    static constexpr const char* WildsEffectAnimation = "she";
    // The symbol effect a wild plays once as it appears, and for how long.
    static constexpr const char* WildGenerateEffect = "SpinStop_Ahead_WildGenerate";
    static constexpr float WildGenerateSeconds = 2.0f;
    static constexpr float WildsMaskAlpha = 0.8f;
    static constexpr float WildsMaskInSeconds = 0.6f;
    static constexpr float WildsMaskOutSeconds = 0.5f;
    static constexpr float WildsLeadSeconds = 0.5f;
    static constexpr float WildReelHalfSeconds = 0.5f;
    static constexpr float WildDropSeconds = 0.2f;
    static constexpr float WildsTailSeconds = 1.1f;
    static constexpr float WildsWideScreenSeconds = 0.9f;
    // Where a wild starts above the reels, in the reels' frame.
    static constexpr float WildStartHeight = 720.0f;
    // The "+1": where it is reported, the hold of the next re-spin while it flies, its wait, its flight and the
    // counter's pop.
    static constexpr const char* ShownPlusOne = "VazivirodizuvPlusOne";
    static constexpr const char* PlusOneHold = "VazivirodizuvPlusOne";
    static constexpr float PlusOneLeadSeconds = 0.5f;
    static constexpr float PlusOneFlightSeconds = 0.5f;
    static constexpr float CounterPopSeconds = 0.34f;
    // The held chips' idle glow: the bundle's symbol effect each held chip plays on and on over its transparent
    // icon, all of them as the run lays them, a chip a re-spin lands IdleGlowLandedSeconds after it landed. Where
    // it is reported; the collection waits for a glow still to start and clears the glows before its visits.
    static constexpr const char* IdleGlowEffect = "Effect_Chip_Idle";
    static constexpr float IdleGlowSeconds = 2.0f;
    static constexpr float IdleGlowLandedSeconds = 1.1f;
    static constexpr const char* ShownIdleGlow = "VazivirodizuvIdleGlow";

    // The kept record of `bet` among `kept`: the last entry of that bet (compared as 64-bit), made at count 0 and
    // multiplier 1 and appended when there is none; missing lists are filled (a multiplier 1 and a count 0 per
    // reel, a chip 0 per cell).
    static Record& RecordOf(Records& kept, std::int64_t bet);
    // The reply's first record of `bet` taken into the kept one (each list the reply gives replaces the kept
    // list); the reply's record, or null when it lists none of that bet.
    static std::shared_ptr<Record> TakeReplyRecord(Records& kept, const Records& reply, std::int64_t bet);
    // The value chip a reply's cell shows: the record's chip there when it is a value chip, else `drawn`.
    static std::int32_t ValueAt(const Record* record, std::size_t cell, std::int32_t drawn);
    // A meter's multiplier text ("3x"; at most "99x"); empty where it shows none (1 or less).
    static std::string MultiplierText(std::int32_t multiplier);
    // The meter a record shows on a reel (clamped as shown; none: count 0, multiplier 1).
    static Rules::Meter MeterShown(const Record* record, int reel);
    // The collection's tally with the reels' multipliers: each value chip on a reel whose multiplier applies
    // (Rules::ReelMultiplies, by the reel's value chips among `cells`) adds its collected coins at that multiplier.
    static HoldCollection::Tally MultipliedPlan(HoldCollection::Tally plain, const std::vector<HoldCollection::Cell>& cells,
                                                const HoldChipTable& chips, const Record* record, std::int64_t bet);
    // The cells of a re-spin's reply that may show its "+1": those without a value chip, within the window.
    static std::vector<int> PlusOneCells(const std::vector<std::int32_t>& element);
    // The cells of a reply's wilds laid before the stop: its sticky_list's entries within the window's cells, in
    // their order, each once.
    static std::vector<int> LaidWildCells(const std::vector<std::int32_t>& listed);
    // The chip band: the value chips 15 to 25, whose multipliers may have fractions.
    static HoldChipTable::Layout ChipBand();
    static MachineRegistry::Parts RegistryParts();
    // The still picture of a broadcast win: each value chip with its value, times its reel multiplier of 2 or more
    // (the message's chip_multiplier by cell), the plain chip with a value drawn for its look, the lucky chip's
    // letter; an id of 0 or less a plain symbol up to ReplayLastPlain.
    static constexpr std::int32_t ReplayLastPlain = 9;
    static void DrawReplay(ReplayPicture& picture);

    SlotMachineController_Vazivirodizuv();

    void SlotMachineIntial() override;
    void OnDestroy() override;
    void SpinStartIntial() override;
    EventResult OnBet(EventArg data) override;
    // Free spins won during free spins are added and shown in the added pop-up (FreeSpinsAddedTip) before the
    // bottom bar counts them.
    EventResult OnFreeSpinStart(EventArg data) override;
    EventResult OnSpinFreeAddStartTip(EventArg data);
    // The series' start animation plays before the kit lays its chips (none for a resumed series).
    EventResult OnReSpinStartStartTip(EventArg data) override;
    static constexpr const char* StartEffectRectName = "TipReSpinStart_Effect_Rect";
    static constexpr const char* StartEffectName = "TipReSpinStart_Effect";
    static constexpr const char* StartAnimation = "Powerful Respin";
    static constexpr float StartDelaySeconds = 0.8f, StartAnimationSeconds = 2.0f, StartMaskAlpha = 0.8f;
    // The start animation is playing or about to.
    bool ReSpinStartPlaying() const { return startPlaying_; }

    engine::Ref<FreeSpinLayer_Add> FreeSpinLayer_Add_N;
    EventResult OnSvr_SpinResult(EventArg data) override;

    // The meters as shown now, by reel.
    const std::vector<Rules::Meter>& MetersShown() const { return shown_; }
    // The current bet's kept record (null before the room reply).
    const Record* CurrentRecord() const;
    bool LuckyFlying() const { return luckyFlights_ > 0; }
    // The wilds laid before this spin's stop are arriving; the "+1" flies.
    bool WildsArriving() const { return ahead_ == Ahead::Arriving; }
    bool PlusOneFlying() const { return plusOneFlying_; }
    // Idle glows still to start.
    bool IdleGlowsDue() const { return idleGlows_ > 0; }
    // The wilds in place above their cells, by server cell.
    const std::vector<int>& WildsShown() const { return wildCells_; }
    // Closes the reel-multiplier tip at once (its button's tap): it shrinks away; nothing when it is not shown.
    void MultiplierTipClose();
    // The cells (the reply's index) where the reply just decoded named a lucky chip.
    const std::vector<int>& LuckyCells() const { return lucky_; }

private:
    struct MeterWidgets {
        engine::Transform* Root = nullptr;
        engine::Text* Count = nullptr;
        engine::Text* Multiplier = nullptr;
        skeleton::SkeletonGraphic* Effect = nullptr;
        engine::Transform* Particles = nullptr;
        skeleton::SkeletonGraphic* Flash = nullptr;
    };
    void MetersShow(const Record* record);
    void MeterShow(int reel, Rules::Meter meter);
    void ReportMeters();
    // The meter's figure plays `animation` (looping or once), and its particle stage shows `step`'s alone.
    void MeterAnimate(int reel, const char* animation, bool loop);
    void MeterParticles(int reel, int step);
    engine::Routine CollectionOpening(std::vector<HoldCollection::Cell> multiplied);
    enum class Ahead { NotStarted, Arriving, Done };
    bool LuckyWaits();
    engine::Routine LuckyFlight(int index);
    bool WildsWait();
    engine::Routine WildsArrive(std::vector<int> cells);
    void WildsClear();
    // The world position of a cell of the window (rows from the bottom), in the reels' frame at `height` above it.
    engine::Vector3 CellPosition(int reel, int row, float height = 0.0f) const;
    // The "+1" on the reply's cell `index`, whose flight pops the counter to `raised`.
    void PlusOneStart(int index, std::int32_t raised);
    engine::Routine PlusOneFlight(engine::GameObject* emblem, std::int32_t raised);
    engine::Routine ReSpinStartPlay(EventArg data);
    // The held copy starts its idle glow: `landed` ones after IdleGlowLandedSeconds, the run's opening ones together
    // on the next frame.
    void IdleGlowDue(SymbolController& copy, bool landed);
    engine::Routine IdleGlow(std::vector<engine::Ref<SymbolController>> chips, float delay);
    // A held copy's cell as the transcript names it.
    std::string HeldName(const SymbolController* copy) const;
    // Every held copy's glow stops, its icon shown whole.
    void IdleGlowsClear();
    engine::Routine MultiplierTipShow();
    engine::Routine MultiplierTipShrink();
    void CollectionShown(const std::vector<HoldCollection::Cell>& cells);

    std::vector<MeterWidgets> widgets_;
    std::vector<Rules::Meter> shown_;
    // The lucky cells of the reply just decoded, flown once its reels have landed.
    std::vector<int> lucky_;
    bool luckyDue_ = false;
    int luckyFlights_ = 0;
    Ahead ahead_ = Ahead::Done;
    std::vector<int> wildCells_;
    engine::GameObject* wildLayer_ = nullptr;
    bool plusOneFlying_ = false;
    bool startPlaying_ = false;
    // The "+1" of the reply just decoded: its cell (-1: none free) and the count it raises the counter to.
    struct PlusOne {
        int Cell = -1;
        std::int32_t Raised = 0;
    };
    std::optional<PlusOne> plusOne_;
    int idleGlows_ = 0;
    // The opening copies whose glow starts on the next frame (none: no opening glow due).
    std::vector<engine::Ref<SymbolController>> openingGlows_;
    bool collectionOpening_ = false;
    engine::Coroutine tipRoutine_;
    bool tipShown_ = false;
    bool metersSet_ = false;
};

// The reels SlotMachineController_Vazivirodizuv plays on, with the steps of its own.
class SlotMachineController_Vazivirodizuv::OwnGrid : public HoldAndSpinMachine::OwnGrid {
public:
    explicit OwnGrid(SlotMachineController_Vazivirodizuv& machine)
        : HoldAndSpinMachine::OwnGrid(machine), machine_(machine) {}

    // Each lucky chip on a landed reel starts its flight as the reel lands.
    engine::Routine SpecialGet(std::int32_t reelIndex) override;

private:
    SlotMachineController_Vazivirodizuv& Machine() const { return machine_; }
    SlotMachineController_Vazivirodizuv& machine_;
};
