#pragma once
// Machine 38, Dadivaruva: see slotdef/hold/Rules_Dadivaruva.h; on the client a hold-and-spin machine of the kit
// (HoldAndSpinMachine) with linked chips (slotdef::LinkedChips).
// - The strips' generic chip 12 shows a chip drawn from the table.
// - The wild 11 stands three cells tall: on the strips three 11s in a row, fed whole and drawn as one picture on
//   their middle cell (TallWildFeed), the other two hidden. A reel that stops on it shows the column on one cell
//   (the column cell) and hides the cells under it (ColumnLanding). The server reports a column that shows in a
//   reel's window as the whole reel: when the strip stopped with the column cut by the window's edge, the column
//   lands cut over the symbols the strip shows and, once every reel has landed, slides in ColumnSlideSeconds to cover
//   its reel (one reel after the other, "EffectColumn_WildExpansion_Au" each) before the spin ends.
// - A reply that grants re-spins opens the series on the lowest row with three chips or more: only that row's
//   chips are held, each where it landed (the cells they leave show ordinary symbols again); StartHoldSeconds later
//   they slide in GatherSeconds onto neighbouring reels (GatherWaitSeconds for the slide, NoGatherWaitSeconds when none
//   slides), the frame follows, and FrameWaitSeconds later the linked jackpot chips turn their names into their
//   values; "SpinReStartEndTip" StartEndSeconds after that. A resumed series holds its chips at once, framed, and
//   ends its start FrameWaitSeconds and StartEndSeconds later. The count panel grows in CountPanelSeconds after
//   CountPanelDelay. The gathered chips form the linked group.
// - Free spins open with the machine's start pop-up (TipFreeSpinStartStart_Dadivaruva); a grant that names no
//   count gives 10. The reply lists every cell's multiplier (chip_mutiplier); a held chip with a multiplier
//   of 1 or more is linked. A frame outlines the linked group (ChipValidEffectProcess: one edge piece on every side
//   of a linked cell that borders the grid's edge or a cell outside the group), redrawn whenever it grows.
// - Every chip that lands in a re-spin is held; one that the server links joins the frame, sets the counter back
//   to 3, and every linked chip shows its value again at its multiplier (a value chip bet x (multiplier + m - 1), a
//   jackpot chip bet x m). A chip the server does not link stays held without a value and is not collected.
// - The collection visits the linked chips, rows from the top and each row from the left: each adds its value
//   (the kit's collection pacing), a jackpot chip then its pool (PoolLead and PoolGap more): the bet's whole first bet
//   steps (the room's first bet option) times the pool last received (DadivaruvaJackpotServerList), which the server
//   pays the same. The pools are received once a visit, so a pool that grew or was won since shows another amount than
//   the reply pays for the chip: the total then adds the amount paid, and the log names both.
// - The pools above the reels are those of "dadivaruvaJackpot" ("DadivaruvaGetJackpot"), asked for at the first bet;
//   the next request waits the configuration's period 100,000 times, and a broadcast asks nothing (the next reply
//   shows at once). Each reply's values are also kept as they came (DadivaruvaJackpotServerList).
// - The first spin after a series: the turning chips above the window, shown without values during the re-spins,
//   show chips drawn from the table with their values again; the held chips, their frame and the re-spin panels
//   (the count panel, the collected total) go.
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "machines/kit/hold/HoldAndSpinMachine.h"
#include "machines/kit/reels/TallWildRuns.h"
#include "slotdef/hold/Rules_Dadivaruva.h"

class SlotMachineController_Dadivaruva : public HoldAndSpinMachine {
public:
    class OwnGrid;
    using Shared = slotdef::Rules_Dadivaruva;
    static constexpr const char* ClassName = "SlotMachineController_Dadivaruva";
    // Where the linked group and its frame are reported to the screen listener.
    static constexpr const char* ShownLinked = "DadivaruvaLinked";
    // The frame's container, made under the sticky reels, and its scene templates (children of these names).
    static constexpr const char* FrameName = "ReelsStickyLineContainer";
    static constexpr const char* FrameVerticalName = "ChipValidLineEffect_Vertical";
    static constexpr const char* FrameHorizontalName = "ChipValidLineEffect_Horizontal";

    // Where the wild column's landing and slide are reported, and the slide's sound.
    static constexpr const char* ShownColumn = "DadivaruvaColumn";
    static constexpr const char* ColumnSlideAu = "EffectColumn_WildExpansion_Au";
    // Plays as the linked jackpot chips show their values at the re-spin start.
    static constexpr const char* ChipNumberInRespinAu = "ChipNumberInRespinAu";
    // Real seconds: the column's slide; the re-spin start's hold before the row's chips slide, their slide and the
    // wait it takes (or the wait when none slides), the wait after the frame, and the start's last wait.
    static constexpr float ColumnSlideSeconds = 1.2f;
    static constexpr float StartHoldSeconds = 2.0f;
    static constexpr float GatherSeconds = 1.4f;
    static constexpr float GatherWaitSeconds = 1.6f;
    static constexpr float NoGatherWaitSeconds = 0.2f;
    static constexpr float FrameWaitSeconds = 2.0f;
    static constexpr float StartEndSeconds = 1.0f;
    // The count panel's growth at the re-spin start: its delay and length.
    static constexpr float CountPanelDelay = 0.4f;
    static constexpr float CountPanelSeconds = 0.4f;
    // A jackpot chip's pool visit of the collection: its lead and its gap.
    static constexpr double PoolLead = 0.5;
    static constexpr double PoolGap = 0.001;
    // The configuration's pool period is taken this many times.
    static constexpr std::int32_t PoolRefreshScale = 100000;
    // The strip symbols a reel's window keeps above its top row: the column's height.
    static constexpr std::int32_t WindowAbove = Shared::Rows;
    // Free spins a grant without a count gives.
    static constexpr std::int32_t DefaultFreeSpins = 10;

    // The chip band: 16-29, jackpot chips 26 to 29.
    static HoldChipTable::Layout ChipBand();

    // How a stopping reel shows the tall column: its landing lies Offset cells higher (the cells under the window
    // take the column's lower part), its picture stands at Plan (0 none; 1 one cell below row 0; 2, 3, 4 on rows 0,
    // 1, 2; 5 one cell above row 2), and it slides to cover the reel once every reel has landed.
    struct ColumnPlan {
        std::int32_t Offset = 0;
        std::int32_t Plan = 0;
        bool Slides = false;
        bool operator==(const ColumnPlan&) const = default;
    };
    // From the rows (bottom first) where the reply shows the column and those where the strip stopped with it
    // (empty when the reply gives no strip starts). During re-spins, and when the strip shows no cut column, a
    // reel the reply shows wild shows the whole column.
    static ColumnPlan ColumnLanding(const std::vector<bool>& result, const std::vector<bool>& window, bool reSpin);
    // The row (from the bottom) the picture of a plan stands on: -1 below the window, 3 above it.
    static std::int32_t ColumnRow(std::int32_t plan);

    // One edge piece of the frame: the linked cell it borders and the side.
    struct FramePiece {
        enum class Side { Left, Right, Bottom, Top };
        std::int32_t Reel = 0;
        std::int32_t Row = 0;  // counted from the bottom
        Side At = Side::Left;
        // "LineEffect_<reel>_<row>_<Left|Right|Bottom|Top>".
        std::string Name() const;
        bool operator==(const FramePiece&) const = default;
    };
    // The pieces that outline the linked cells, per cell (reels from the left, rows from the bottom) in the order
    // left, right, bottom, top.
    static std::vector<FramePiece> FramePieces(const std::function<bool(std::int32_t, std::int32_t)>& linked,
                                               std::int32_t reels, std::int32_t rows);
    // The held chips a reply's window opens a series with (element rows from the top): the chips of the lowest row
    // that shows RowChips of them, on the reels they gather onto; none without such a row.
    static std::vector<HoldCollection::Cell> TriggerChips(const std::vector<std::int32_t>& element,
                                                          const HoldChipTable& chips);

    // A linked jackpot chip's pool visit: what it adds to the collected total (the amount the reply pays for the
    // chip) and the bet's whole first steps times the pool last received (none without one for the tier or a first
    // step); they agree unless the pools moved since they were received.
    struct PoolVisit {
        std::int64_t Added = 0;
        std::optional<std::int64_t> Pool;
        bool Agrees() const { return Pool && *Pool == Added; }
    };
    // The bet's whole first steps times the tier's pool of `received` (tiers mini first); none without the tier or a
    // first step above 0.
    static std::optional<std::int64_t> PoolAtBet(const std::vector<std::int64_t>& received, int tier, std::int64_t bet,
                                                 std::int64_t firstBet);
    // The room's first bet option's bet (0 without one).
    std::int64_t FirstBetStep() const;

    // ---- fields of the machine
    // The pool values of the last "DadivaruvaGetJackpot", as they came (not scaled to the bet), mini first.
    std::vector<std::int64_t> DadivaruvaJackpotServerList;
    // Per reel, the cell multiplier of each row (row 0 the bottom); empty when the reply lists none.
    std::map<std::int32_t, std::vector<std::int32_t>> CurReelSymbolResultMutiplierDataListDic;
    // Linked chips at the last count; it lasts through a series.
    std::int32_t ChipValidCount = 0;
    engine::Ref<engine::GameObject> CurSlotStickyReelsLineContainer;
    engine::Ref<engine::GameObject> ChipValidLineEffect_Horizontal, ChipValidLineEffect_Vertical;
    float ChipValidLineEffectPos_Left = -88.0f, ChipValidLineEffectPos_Right = 88.0f,
          ChipValidLineEffectPos_Top = 75.0f, ChipValidLineEffectPos_Bottom = -75.0f;

    // Per reel, the cell that draws the column and whether it slides (cleared at each spin start); the slide has
    // started for this spin.
    std::map<std::int32_t, engine::Ref<SymbolController>> CurReelSymbolResultWildListDic;
    std::map<std::int32_t, bool> CurReelSymbolResultWildEffectListDic;
    bool IsSpecialColumn_BeforeSpinEnd = false;

    SlotMachineController_Dadivaruva();

    // The multiplier of a cell (0 when the reply lists none).
    std::int32_t CellMultiplier(std::int32_t reel, std::int32_t row) const;
    // The cell holds a copy and its multiplier is 1 or more.
    bool IsLinked(std::int32_t reel, std::int32_t row) const;
    std::int32_t LinkedCount() const;
    // Redraws the frame around the linked chips.
    void ChipValidEffectProcess();

    void SlotMachineIntial() override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    void SpinStartIntial() override;
    void SpinStopUpdate() override;
    EventResult OnFreeSpinStart(EventArg data) override;
    // Every free-spin start opens the machine's start pop-up (TipFreeSpinStartStart_Dadivaruva).
    bool ShowFreeSpinStart() override;
    // A resumed series may be laid out before the first bet: its linked chips show their values at it.
    EventResult OnBet(EventArg data) override;
    EventResult OnReSpinStartStartTip(EventArg data) override;

private:
    // The kit's steps as this machine takes them: the trigger row's chips, the linked copies' labels and effects,
    // a landing that links, the linked chips' collection, and the re-spin start's gathering.
    std::vector<HoldCollection::Cell> RowSeriesChips() const;
    void LinkedCopyLabel(SymbolController& copy, const HoldCollection::Cell& cell);
    bool LinkedLanded(const std::vector<HoldCollection::Cell>& added);
    void LinkedCopyShown(SymbolController& copy, bool landed);
    void LinkedVisited(const HoldCollection::Visit& visit);
    HoldCollection::Tally LinkedPlan(const std::vector<HoldCollection::Cell>& cells, std::int64_t bet,
                                     HoldCollection::Results& results);
    engine::Routine GatherRoutine();

    // Deals a per-cell list (rows from the top) into the per-reel multipliers.
    void DealMultipliers(const std::vector<std::int32_t>& values);
    void FrameClear();
    // A chip's effect from the bundle ("Effect12" for a value chip, "Effect13" for a jackpot chip; none for the
    // chip blank) plays `animation` once for kChipEffectSeconds, or continues into it.
    void ChipEffect(SymbolController& cell, const char* animation, bool continuing);
    // The linked copies show their values at their multipliers.
    void Recount();
    // The column's cells of a stopped reel: painted, shown and hidden by its plan.
    void ColumnLay(std::int32_t reelIndex, const ColumnPlan& plan);
    engine::Routine ColumnSlideRoutine();
    // The build's window shows a whole column on its middle cell; a cut one gives way to ordinary symbols.
    void ColumnsAtBuild();
    std::shared_ptr<SymbolData> OrdinarySymbol() const;
    void LinkedJackpotsNumbered();

    TallWildRuns runs_{Shared::Column, Shared::Rows, {0, 1, 2, 3, 4}};
    std::map<std::int32_t, ColumnPlan> plans_;
    // Per reel, the cell list index row 0 lands on.
    std::map<std::int32_t, std::int32_t> stopFirst_;
    bool columnSliding_ = false;
    // The re-spin start: a trigger's row (not a resumed series), its chips' slides (from the reel they landed on to
    // the one they gather on, with the copy's local x there), and the jackpot chips still showing their names.
    struct Gather {
        std::int32_t From = 0, To = 0, Row = 0;
        float X = 0.0f;
    };
    bool startTrigger_ = false;
    std::vector<Gather> gathers_;
    bool jackpotNamesShown_ = false;
    // The cells the running collection has visited (a jackpot chip's second visit adds its pool), and what its
    // tally's pool visits add, as the transcript tells them, by cell.
    std::set<std::pair<std::int32_t, std::int32_t>> collected_;
    std::map<std::pair<std::int32_t, std::int32_t>, std::string> poolNotes_;
    // The turning chips above the window show values again after a series.
    void ChipsAboveRelabelled();
};

// The reels SlotMachineController_Dadivaruva plays on, with the steps of its own.
class SlotMachineController_Dadivaruva::OwnGrid : public HoldAndSpinMachine::OwnGrid {
public:
    explicit OwnGrid(SlotMachineController_Dadivaruva& machine)
        : HoldAndSpinMachine::OwnGrid(machine), machine_(machine) {}

    // The strip window of a reel holds its rows and the WindowAbove symbols above them.
    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    std::int32_t StopReserve(std::int32_t reelIndex) override;
    void BeforeStopResult(std::int32_t reelIndex) override;
    // A win on a reel with a column lights its column cell.
    SymbolController* ShownCell(std::int32_t reelIndex, std::int32_t row) override;

private:
    SlotMachineController_Dadivaruva& Machine() const { return machine_; }
    SlotMachineController_Dadivaruva& machine_;
};
