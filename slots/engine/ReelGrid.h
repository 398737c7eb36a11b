#pragma once
// A reel grid: the reels of one window with their cells, the definition they are dealt from, the reels' motion and
// landing in a spin (each frame's scrolling, each reel's stop with its result, the landing's effects, the scatter
// anticipation and the counts the cells read: ReelGridMotion.cpp), what a spin's reply decodes into for them
// (DecodeSpinReply), the cells a result shows (the result cells, their sticky copies, the gift cells, the cell a win
// lights) and the presentation of the result's wins on them (the cells a win marks and lights, the win groups' walk
// with their sounds and the line tip's group line: ReelGridPresentation.cpp). A grid is a part its owner
// (ReelGridOwner: the session, SlotMachineController, or a grid of a multi-grid host, MultiGridGrid) owns and plays:
// the grid's drive (its resets at a spin's start, its scroll, its stop sequencing with the first-stop delay, its
// landing at once, its win order and the pacing of its presentation steps) is its own, and its owner's frame steps call
// it; the grid's routines run on its owner; a machine whose reels play steps of their own has its grid class (a
// subclass of this, or of its kit base's grid) beside its session. A multi-grid host's grids play at their host's seat,
// each its own reels and its own wins; a machine that is not the player's plays at the empty seat. A grid takes nothing
// of the process but the scene's services (the bundle, the stage, the symbol sprites) and the bus its presentation
// announces a big line on: it reads what its seat hands it (Session) and the records its session hands it (the bet and
// spin records).
//
// Rows count from the bottom of a reel (row 0); every index is bounded against the definition before use. Main
// thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Routine.h"
#include "slotdef/MachineTraits.h"
#include "slots/engine/MachineSession.h"
#include "slots/engine/SpinResultDecoding.h"
#include "slots/engine/symbols/IMachineSymbolCounts.h"

class BetEventData;
class ReelData;
class ReelGrid;
class ScaterData;
class SlotData;
class SlotReelsController;
class SpinEventData;
class SymbolController;
class SymbolData;
namespace engine {
class Sprite;
}  // namespace engine

// What a grid plays on: the component its routines run on, under whose object its reels and its cells without a reel
// area are found and placed and which the log names. Told when a pass of the grid's win groups is over. The
// session (SlotMachineController) is one; a grid of a multi-grid host (MultiGridGrid) is another.
class ReelGridOwner : public engine::Component {
protected:
    friend class ReelGrid;
    // The step after a pass of the win groups (the grid's LineEffectAdvance wrapping to the first); none by default.
    virtual void OnLineGroupsCircled() {}

    // The grid a kit base or a machine plays on: the one a class on it handed in, else a grid of its own class.
    template <class OwnGrid, class Machine>
    static std::unique_ptr<ReelGrid> HandedOr(std::unique_ptr<ReelGrid> handed, Machine& machine) {
        return handed != nullptr ? std::move(handed) : std::make_unique<OwnGrid>(machine);
    }
};

class ReelGrid {
public:
    using SymbolList = SpinResultDecoding::SymbolList;
    using SymbolDic = std::map<std::int32_t, SymbolList>;
    using CellList = std::vector<engine::Ref<SymbolController>>;
    using CellDic = std::map<std::int32_t, CellList>;

    ReelGrid();
    virtual ~ReelGrid();

    // The seat the grid plays at: the empty seat until it is seated (or its controller takes a seat of its own).
    // SitAt is refused (logged) once the grid's session owns its seat.
    MachineSession& Session() const { return seat_ != nullptr ? *seat_ : MachineSession::Empty(); }
    void SitAt(MachineSession& seat);
    // The name of what the grid plays on (its owner's), as the log writes it; empty without an owner.
    const std::string& name() const;

    // ---- tuning (a machine's scene may set others)
    float ReelSymbolMaxYSet = 3200.0f;
    float ReelStopFirstDelaySet = 1.5f;
    float ReelSpeedYSet = 2300.0f;
    float ReelMoveMaxYSet = 66.0f;
    float ReelStopDownYRateSet = 30.0f;
    float ReelSpeedDownEffectYSet = 200.0f;
    float ReelSpeedBackEffectYSet = 150.0f;
    float ReelStopFastDelaySet = 2.0f;
    float ReelSpeedYFastScaleSet = 1.5f;
    float ReelSpeedDownEffectYSet_FreeSpin = 300.0f;
    float ReelSpeedBackEffectYSet_FreeSpin = 225.0f;
    float ReelStopFirstDelaySet_FreeSpin = 0.75f;
    float ReelSpeedYSet_FreeSpin = 3300.0f;
    float ReelSpeedDownEffectYSet_Turbo = 300.0f;
    float ReelSpeedBackEffectYSet_Turbo = 225.0f;
    float ReelStopFirstDelaySet_Turbo = 0.75f;
    float ReelSpeedYSet_Turbo = 3300.0f;

    // ---- the definition and its lookups
    std::shared_ptr<SlotData> CurSlotData;
    // What sets the machine of the definition (its Version) apart; every cell the machine makes reads it.
    std::shared_ptr<const slotdef::MachineTraits> Traits() const;
    std::vector<std::shared_ptr<ReelData>> CurReelDataList;
    std::int32_t CurReelDataCount = 0;
    std::shared_ptr<SymbolData> WildSymbolData, ScaterSymbolData, WildScaterSymbolData, BigEffectSymbolData;
    SymbolDic CurReelSymbolDataListDic, CurReelSymbolDataListDic_FreeSpin;
    SymbolDic CurReelSymbolResultDataListDic, CurReelSymbolResultDataExtraDic;
    SpinResultDecoding::WinList CurLineRewardDataDic;
    SpinResultDecoding::GroupKeyDic CurLineRewardGroupKeyListDic;
    std::int32_t RewardScaterDataCount = 0;
    SymbolList RewardScaterDataList;
    std::shared_ptr<ScaterData> RewardScaterData;

    // ---- reel model
    engine::Ref<SlotReelsController> CurSlotReels, CurSlotStickyReels;
    engine::Ref<engine::RectTransform> CurSlotStickyReelsContainerSet, CurSlotStickyReelsContainer;
    std::map<std::int32_t, engine::Vector2> CurSlotReelPosList;
    CellDic CurReelSymbolListDic_Free, CurReelSymbolListDic;
    CellDic CurReelSymbolResultListDic;
    // One slot per row; an empty slot holds none. The sticky and gift maps are none on machines without them.
    CellDic CurReelSymbolResultScaterListDic;
    std::optional<CellDic> CurReelSymbolResultStickyListDic, CurReelSymbolResultGiftSymbolListDic;
    std::int32_t symbolRemoveCount = 0;

    // ---- the result's presentation: the tips' end of the spin has been shown; the line tip's end is due (a result
    // without a win to show)
    bool IsTopGameOverEffect = false, IsLineGameOverEffect = false;

    // ---- bet and spin records: its owner's, handed to it with each change (read outside the grid through these)
    const std::shared_ptr<BetEventData>& BetRecord() const { return BetEventDataN; }
    const std::shared_ptr<SpinEventData>& SpinRecord() const { return SpinEventDataN; }

    // ---- reel model
    virtual void SymbolCreate(std::int32_t reelIndex);
    SymbolController* SymbolGetFree(std::int32_t reelIndex);
    // SymbolGetFree on a reel's pool already looked up.
    SymbolController* FreeCell(std::int32_t reelIndex, CellList& pool);
    virtual void SymbolAdd();
    virtual void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial);
    virtual void SymbolRemove();
    virtual void SymbolRemove(std::int32_t reelIndex);
    // The base's recycling of a reel's cells more than `rowsBelow` symbol heights below its base (the base: 2).
    void SymbolRemoveBelow(std::int32_t reelIndex, float rowsBelow);
    // The strip position the build starts a reel from: the reel's stop the grid reopens on (ReopenStops, else the
    // player's record's last stops; one entry per reel, within a strip of `length`), else -1.
    std::int32_t LastResultPosition(std::int32_t reelIndex, std::int32_t length) const;
    // The stops the grid reopens on at its build, one per reel, where its seat's record does not hold them as they
    // are (none: the record's last stops): a host's grid its own share of the record, a machine whose record keeps
    // its stops its own way its reels'.
    std::optional<std::vector<std::int32_t>> ReopenStops;
    // The symbol a new cell of a reel shows in place of the strip symbol at its place (SymbolAdd, before
    // DrawnSymbol; the strip moves on by one cell whatever the cell shows). The base keeps the strip's; a machine
    // that pushes symbols of its own onto its spinning reels deals them here.
    virtual std::shared_ptr<SymbolData> DealtSymbol(std::int32_t reelIndex, const std::shared_ptr<SymbolData>& strip,
                                                    bool isSlotMachineIntial) {
        return strip;
    }
    // The cover arguments that new cells and result cells are bound with (SymbolController::Intial's isshowcover
    // and coverids, by the machine's cover rule): none in the base; a machine that hides symbols under covers
    // while its reels run keeps its own in CellsCover.
    struct CellCover {
        bool Shown = false;
        const std::vector<std::int32_t>* Ids = nullptr;
    };
    CellCover CellsCover;
    CellCover CoverOfCells() const { return CellsCover; }

    // The symbol a cell shows for a strip or result symbol (SymbolAdd and SpinStop; not the symbol above the
    // window). The base shows it as it is.
    virtual std::shared_ptr<SymbolData> DrawnSymbol(const std::shared_ptr<SymbolData>& symbol) const;

    // The strip in use for a reel (free-spin strips while free spins run and every reel has one), or null.
    virtual const SymbolList* StripInUse(std::int32_t reelIndex) const;
    // StripInUse of every reel, in reel order.
    std::vector<const SymbolList*> StripsInUse() const;

    // The symbols a reel's window shows at rest, bottom row first.
    SymbolList WindowSymbols(std::int32_t reelIndex) const;
    // Each reel's row count in definition order.
    std::vector<std::int32_t> RowCounts() const;
    // The reel's row count, its position and the height between its cells.
    std::int32_t RowCount(std::int32_t reelIndex) const;
    float SymbolHeight() const;
    bool IsReel(std::int32_t reelIndex) const { return reelIndex >= 0 && reelIndex < CurReelDataCount; }
    bool InFreeOrReSpin() const;
    bool IsTurbo() const;
    // The value of a setting that has a free-spin form (used in free spins and re-spins) and a turbo form.
    float Tuned(float normal, float turbo, float freeOrReSpin) const;

    // A cell from the bundle's template under `parent`, bound to the machine's traits and symbol counts; null when
    // the bundle has no cell template.
    SymbolController* InstantiateCell(engine::Transform* parent);
    float CellY(const SymbolController* cell) const;

    // ---- reel motion and landing (ReelGridMotion.cpp): one spin's scrolling, each reel's stop with its result,
    // its slow-down, bounce and landing, and the scatter anticipation between the stops, each a step of the grid's
    // drive that the session's frame steps call (SpinUpdate: Scroll; SpinStopUpdate: StopStep; the grid's resets
    // at a spin's start and at its stop's).
    // The first-stop delay: the seconds left before the first reel's stop may begin (set at the stop's reset, the
    // player's stop clears it), and whether the stop has begun.
    float ReelStopStartDelay = 0.0f;
    bool IsReelStopStart = false;
    // Before the stop has begun: counts the first-stop delay down by `dt` and, once it is used up and the result
    // is in (`resultIn`), begins the stop at the first reel (every stop index -1 but the first); true when it has
    // begun.
    bool ReelStopStarts(float dt, bool resultIn);
    // Every reel put at once where its result rests (the reels landed without their motion: a spin that ends
    // early), every stop and landing index at the last reel.
    void LandAtOnce();
    float ReelSpeedY = 0.0f;
    std::int32_t FastReelIndex = -1;
    float spinYOffset = 0.0f;
    // The player's stop (the session sets it when the player stops the reels or a spin goes unanswered), and
    // whether the spin's reel-stop sound has played.
    bool IsSpinStop = false, IsSpinStopSound = false;
    // The seconds before the next reel's stop: a reel's stop sets it (longer before an anticipated reel), the
    // session's stop step counts it down.
    float ReelStopDelay = 0.0f;
    // The reel whose stop is in progress, the last with its result placed, the last sunk to its overshoot, the
    // last landed: each -1 at a spin's start, only growing, in this order for every reel.
    std::int32_t CurReelStopIndex = -1, CurReelStopDataCompleteIndex = -1, CurReelStopCompleteIndex = -1;
    bool IsReelStopComplete = false;
    std::int32_t CurReelStopEffectCompleteIndex = -1;
    bool IsReelStopEffectComplete = false, IsScaterReel = false, IsScaterReelEffect = false,
         IsScaterReelEffectEver = false;
    engine::Ref<engine::GameObject> ScaterReelEffect;
    std::vector<engine::Ref<engine::GameObject>> ScaterReelEffectPlaceHolder;
    bool IsScaterBreak = false;
    std::int32_t ScaterBreakReelIndex = 0;
    bool IsScaterNotEnough = false;
    // The scatter chain's last reel and what has landed so far: the scatters' weight and the wilds (SymbolCounts).
    std::int32_t ScaterReelIndex = -1, ScaterCount = 0, WildCount = 0;
    // The big-effect symbols of the spin's wins, as the reply's decoding lists them.
    std::vector<std::string> bigEffectSymbolList;

    virtual void Spin(std::int32_t reelIndex);
    // One frame's offset of a reel's cells (and, on a machine whose reels run linked, of the reels that follow it).
    virtual void MoveReel(std::int32_t reelIndex, float dy);
    // The last reel that stops and lands with `reelIndex`: the stop and landing indexes move on to it (the reel
    // itself in the base; a machine whose reels run linked stops a group of reels by its lead).
    virtual std::int32_t StopGroupEnd(std::int32_t reelIndex) const { return reelIndex; }
    // A reel (the lead of its group) has landed: the base starts its landing effects (SpecialGet).
    virtual void ReelLanded(std::int32_t reelIndex);
    // The ScaterCount from which the reels after a stop run the anticipation, for `need` scatters: the need less
    // the margin set for the spin (free spins' own in free spins), or less one reel's worth while it is below 0.
    std::int32_t ScatterAnticipationFrom(std::int32_t need) const;
    std::int32_t ScatterAnticipationMarginSet = -1, ScatterAnticipationMarginSet_FreeSpin = -1;
    virtual void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha);
    // The cells a reel's stop leaves between the top of its window and its result, read before the stop adds
    // cells (the base: none), so that they pass through the window before the result lands; and what a machine
    // deals onto the reels' cells once the stop has added them, before the result is written (the base: nothing).
    virtual std::int32_t StopReserve(std::int32_t reelIndex) { return 0; }
    virtual void BeforeStopResult(std::int32_t reelIndex) {}
    virtual engine::Routine SpinFastEffect(std::int32_t reelIndex);
    // True while the scatter anticipation after `reelIndex` stopped must wait before it speeds up the next reel
    // (checked every 0.2 real seconds): never in the base; a machine whose reels wait for one another sets it.
    std::function<bool(std::int32_t reelIndex)> FastEffectWaits;
    // After a reel's result has been placed and its stop sound played: the scatter chain (when the definition counts
    // scatters from the left: `holdsScatter` continues it on the reel after the chain's last), the check whether
    // enough reels remain for a trigger, and the anticipation of the next reel, each by StopGroupEnd. A machine
    // whose anticipation follows rules of its own replaces it.
    virtual void AfterReelStop(std::int32_t reelIndex, bool holdsScatter);
    virtual engine::Routine SpecialGet(std::int32_t reelIndex);
    // The scatter landing sound: entry min(ScaterCount, list size) - 1 of the bundle's list, kept as the current one.
    void PlayScatterLandingSound();
    // The reel-stop sound of a reel's stop: once per spin after the player's stop, every reel otherwise.
    void PlayReelStopSound();

    // ---- result cells, their copies and the landing's cell effects
    // ---- cell effects the landing routine starts: the cell's SpecialGetEffectStart, StickySet, StickyEffectStart
    // and StickyReset with the arguments of the landing step; a machine with other landings overrides the first.
    virtual void CellLandingEffectStart(SymbolController& cell, const SymbolData& symbol);
    void CellStickySet(SymbolController& cell);
    void CellStickyEffectStart(SymbolController& copy, const SymbolData& landed);
    void CellStickyReset(SymbolController& cell);
    // The sticky copy over the reel's cell at `row` (a result row, 0 the bottom): the slot's copy when it holds
    // one, else a new symbol cell made at the world `position` in the sticky container (made under the sticky
    // layer on first need), bound to the wild as symbol and sticky data, marked IsSticky and kept in the slot.
    // None on a machine without sticky cells, for a row without a slot, or without the templates it needs.
    SymbolController* StickyCopyAt(std::int32_t reelIndex, std::int64_t row, const engine::Vector3& position);
    // The result cell of a reel's row, and the copy over it in the sticky layer; none outside the reel's rows.
    SymbolController* ResultCell(std::int32_t reel, std::int32_t row) const;
    // The symbol the decoded result gives a reel's row; none outside the reel's rows.
    const SymbolData* ResultSymbol(std::int32_t reel, std::int32_t row) const;
    SymbolController* HeldCopy(std::int32_t reel, std::int32_t row) const;
    // Takes the sticky copy over a reel's row away (its slot emptied) and sets the cell under it back.
    void DropHeldCopy(std::int32_t reel, std::int32_t row);
    // The cell a win lights at a reel's row: the sticky copy there on a sticky machine, else the result cell.
    virtual SymbolController* ShownCell(std::int32_t reelIndex, std::int32_t row);
    // Whether the landing step records a landed cell in the gift cell table (while the spin has a gift pay): the
    // definition has gift symbols, names the reel in NeedInReel (any reel with GiftCellsOnEveryReel) and the
    // symbol in Id (".id.").
    bool IsGiftCell(std::int32_t reelIndex, const SymbolData& symbol) const;
    bool GiftCellsOnEveryReel = false;
    std::int32_t StickyEffectPlayIndex = 0;
    float StickyEffectPlayTime = 0.0f;
    // How far above its base position a reel's first result cell comes to rest (and its bounce and slow-down limits
    // with it): LandingRows of the reel symbol heights, none for a reel it does not list (a machine whose reels may
    // stop a few rows off their place fills it).
    float LandingOffset(std::int32_t reelIndex) const;
    std::vector<std::int32_t> LandingRows;

    // ---- the decoding of a spin reply
    // The parts of the result handler a machine changes: reading the reply's symbols, scatters, strip window and
    // wins (the base: SpinResultDecoding::Decode on the strips in use), and its feature counts into the spin record
    // with the presentations they raise (the base: the gift bonus, free spins and re-spins).
    virtual void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded);
    // What a landed symbol adds to ScaterCount at the reel stop (0: not watched; the base: 1 for the scatter and
    // the wild-scatter), and the most one reel can add, by which the stop judges whether enough can still land
    // (ScaterCount + per reel x reels left below the needed count) and starts the anticipation (from the needed
    // count less one reel's worth).
    virtual std::int32_t ScatterWatchWeight(const SymbolData* landed) const;
    virtual std::int32_t ScatterWeightPerReel() const { return 1; }

    // ---- win presentation (ReelGridPresentation.cpp): the cells a spin's wins light and the win groups shown one
    // at a time, each with its sound and its line in the line tip. The session's ResultEffectUpdate calls the
    // grid's win order once the reels have landed (OrderWins) and its pacing (PresentationStepDue: one step every
    // LineEffectDelaySet real seconds), and keeps the triggers of the series and the big line that the steps lead to.
    // The wins in reply order and in the order shown (a win shown first at the front), the same for the win groups,
    // and the group the next step shows; LineEffectCircled once every group has been shown.
    std::vector<SpinResultDecoding::WinPosition> CurLineKeys;
    std::vector<SpinResultDecoding::WinPosition> CurLineKeyList;
    std::vector<std::string> CurLineGroupKeys;
    std::vector<std::string> CurLineGroupKeyList;
    std::int32_t LineEffectIndex = 0;
    bool LineEffectCircled = false;
    // The real seconds left before the next presentation step (the session sets it at each step; a machine
    // lengthens or shortens the wait for a step of its own).
    float LineEffectDelay = 0.0f;
    // The machine's own line tip; none uses the scene's shared one.
    engine::Ref<engine::GameObject> LineRewardTip_N;
    static constexpr float SymbolIconScaleSet = 0.14f;
    // Every result cell's win effects removed, and on a sticky machine its sticky copies' (IsStickyIgnore: a sticky
    // cell keeps its sticky effects; SymbolController::RewardEffectClear).
    virtual void ResultEffectClear(bool IsStickyIgnore);
    // Every result cell's win mark off, and the mark on each counted cell of every win (in the order shown).
    void ResultSymbolEffectIntial();
    void ResultSymbolEffectStart();
    // Every cell a win lights set back before a presentation step: its landing effect reset, its line effect off.
    virtual void ResultLineEffectIntial();
    // Every collected scatter cell (or its sticky copy) lit once, for the scatter pay's step; of more scatters than
    // the highest pay row counts, the ones that row pays (SlotData::ScatterCellsPaid), from the first reel on and
    // each reel's from its top row.
    void ResultLineScaterHighlight();
    virtual void ResultLineGroupEffectStart();
    // The body of the base's ResultLineGroupEffectStart once its result cells are known to be there: the group at
    // LineEffectIndex walked, lit and shown through the hooks below, then the move to the next group. For
    // machines that present a group later than the step itself.
    void PresentLineGroup();
    // Steps of a win group's presentation machines reuse: the group's sound on the first pass (the wild clip for a
    // group with a wild, else the symbol's own), and the move to the next group (wrapping to the first, which marks
    // the pass circled, with "LineEffectSymbolBig" once for a big line).
    void GroupSoundPlay(bool wildSeen, std::int32_t symbolId);
    void LineEffectAdvance();
    // The parts of the win group step a machine changes: whether a cell of a win still counts for the group's
    // symbol (the base: that symbol, a wild or a wild-scatter), the effect group a counted cell without a wild
    // multiplier plays (the base: 1; 0 for a cell that plays no win effect of its own, whether or not it takes a
    // wild multiplier), the group's text and tip (the base: WinTipText::Group on the line tip), and
    // what happens after the last group of a pass (OnLineGroupsCircled).
    virtual bool GroupCellCounts(const SymbolData* cell, std::int32_t groupSymbolId) const;
    virtual std::int32_t GroupCellEffect(const SymbolData& cell, const LineRewardData& line,
                                         std::int32_t groupSymbolId) const;
    // The win animation group a wild plays for the multiplier it carries on a win (the base: the multiplier).
    virtual std::int32_t MultiplierEffectGroup(std::int32_t multiplier) const { return multiplier; }
    // Whether a counted cell of a win takes the win's next wild multiplier: a wild or wild-scatter cell, and every
    // counted cell while EveryCellTakesMultiplier is set (a machine whose free spins multiply every cell).
    bool CellTakesMultiplier(const SymbolData& cell, const LineRewardData& line) const;
    bool EveryCellTakesMultiplier = false;
    // The one reel whose wild multiplier enters a win group's product (its cells still show theirs); -1: the first
    // multiplier of every reel does.
    std::int32_t GroupMultiplierReel = -1;
    // Whether the presentation shows a win before the others: a win of FirstShownSymbolId when a machine sets it,
    // else of the big-effect symbol.
    bool WinShownFirst(const LineRewardData& line) const;
    std::optional<std::int32_t> FirstShownSymbolId;
    virtual void ShowGroupLine(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                               const std::vector<std::int32_t>& indexes, std::int32_t symbolId, std::int64_t product);
    // The base group line with the icon a machine chose (its own picture of the group's symbol).
    void ShowGroupLineWith(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                           const std::vector<std::int32_t>& indexes, std::int64_t product,
                           const std::shared_ptr<engine::Sprite>& icon);
    // The text of a win group's tip (its first line's pay at the bet, the product, the line count and positions),
    // as the base group line writes it.
    std::string GroupLineText(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                              const std::vector<std::int32_t>& indexes, std::int64_t product) const;
    // A machine's own factor of every win group's text (WinTipText::Group's `factor`; the base: 1), such as the
    // doubling of a machine's free-spin wins.
    virtual std::int64_t GroupTextFactor() const { return 1; }

protected:
    // The owners that drive a grid: the session, and a grid of a multi-grid host (its own component).
    friend class SlotMachineController;
    friend class MultiGridGrid;
    // The bet and spin records (BetRecord, SpinRecord).
    std::shared_ptr<BetEventData> BetEventDataN;
    std::shared_ptr<SpinEventData> SpinEventDataN;
    // The grid's build from its definition (CurSlotData), before its cells: the reels' data, the definition's
    // lookups and strips, the decoded result and wins emptied, the reel models under the owner's object ("Reels",
    // "ReelsSticky" on a sticky machine), the reels' places, the scatter chain reset and the cell maps made anew.
    void BuildFromDefinition();
    // A spin's reply decoded (DecodeSpinReply) and taken into the grid: its result symbols, scatters and wins. What
    // it tells the grid's owner: whether the scatters trigger free spins, whether a win is a big line, and the
    // strip index the result shows at each reel's bottom row.
    struct ReplyTaken {
        bool ScatterTrigger = false;
        bool LineBig = false;
        std::vector<std::int32_t> Stops;
    };
    ReplyTaken TakeReply(const ProtoMessage::SpinResp& reply);
    // ---- the drive the session calls each spin (ReelGridMotion.cpp, ReelGridPresentation.cpp)
    // The spin starts on the reels (before the stop's reset): the scroll from the top at the speed of the spin
    // (free spins' in free spins, else turbo's or the normal one), no reel sped up.
    void SpinStarts(bool freeSpin);
    // The stop's reset: no reel stopped or landed, no scatter chain, no player's stop, the first-stop delay set.
    void StopReset();
    // The spin's result cleared from the reels once the presentation is reset: the decoded symbols, wins and
    // scatters, the result, scatter and gift cells' slots, and outside free spins the sticky copies.
    void ResultClear(bool freeSpin);
    // One frame's scroll of every reel: its motion, its cells recycled below and dealt on top.
    void Scroll();
    // One frame of the stop once the stop may run: the first-stop delay (ReelStopStarts), then each reel's stop in
    // turn after the delay its stop set (a group of linked reels by its first), the next reel once the one before
    // has landed (at once after the player's stop, unless the scatter anticipation holds it). True once the last
    // reel has landed: the spin's reels have stopped.
    bool StopStep(float dt, bool resultIn);
    // The order the wins and win groups are shown in (a win shown first at the front: WinShownFirst), and each
    // counted cell marked (ResultSymbolEffectStart); once per spin, when the reels have landed.
    void OrderWins();
    // The pacing of the presentation steps: counts LineEffectDelay down by `dt` (real seconds); once it is used up,
    // sets it to `delaySet` for the step due now and returns true.
    bool PresentationStepDue(float dt, float delaySet);
    // One frame of the result's presentation, once the reels have landed and the spin's stop has ended: the wins
    // ordered (once), then every `delaySet` real seconds a step: the top tip's end of the spin (once, on `topTip`,
    // none: the screen's), the line effects reset and the line tip's end when due. True when the owner's step of
    // the presentation is due now.
    bool PresentationFrame(float delaySet, engine::GameObject* topTip);
    // The presentation reset: no win ordered or shown, the win effects cleared (the sticky copies too), the walk of
    // the win groups back at its start.
    void PresentationReset();
    // The gift pay's presentation step on the cells: each gift cell lit, the pay (`bonus` at `bet`) in the line
    // tip with the gift's picture.
    void LightGiftPay(std::int64_t bet, std::int64_t bonus);
    // The scatter pay of the spin (at `bet`) in the line tip, when the definition pays the scatters' count.
    void ScatterPayTip(std::int64_t bet);
    // For a spin that awards free spins whose trigger has not been shown: the trigger's sound, the trigger marked
    // shown, and true (its owner hands the free spins over).
    bool FreeSpinTriggerSounded();
    // What the grid plays on (the one that owns it: ReelGridOwner). None for a grid without an owner, which starts
    // no routine (logged).
    ReelGridOwner* owner_ = nullptr;
    engine::Coroutine StartCoroutine(engine::Routine routine);
    engine::Transform* transform() const;

    // `t` under `parent` at (x, y), unscaled.
    static void Place(engine::Transform* t, engine::Transform* parent, float x, float y);

    // The seat, and whether the grid's session owns it (then it is never changed).
    MachineSession* seat_ = nullptr;
    bool ownsSeat_ = false;
    // What the cells read of the grid to order their drawing (its WildCount and ScaterCount as the landing counts
    // them): every cell the grid makes is handed it, and the player's machine installs it while it lives.
    class SymbolCounts final : public IMachineSymbolCounts {
    public:
        explicit SymbolCounts(const ReelGrid& grid) : grid_(grid) {}
        std::int32_t WildCount() const override { return grid_.WildCount; }
        std::int32_t ScaterCount() const override { return grid_.ScaterCount; }

    private:
        const ReelGrid& grid_;
    };
    const std::shared_ptr<SymbolCounts> symbolCounts_ = std::make_shared<SymbolCounts>(*this);

    // The reels' cells at the build, once the definition, the reel model's lists and the strips are in: each reel
    // (the last first) makes its spare cells (SymbolCreate) and deals its window from its strip (SymbolAdd). A grid
    // whose cells are not whole reels (one reel a cell) makes its own in its build instead, and a host of grids
    // has none to fill.
    void FillReels();
    SymbolController* NewCell(std::int32_t reelIndex);
    // SymbolAdd's and SymbolRemoveBelow's work past their every-frame checks, kept apart so that those checks stay
    // small: one group of cells dealt on top of `active`; the bottom symbolRemoveCount cells of `active` parked at
    // `x` and sent to the pool.
    [[gnu::noinline]] void DealGroup(std::int32_t reelIndex, CellList& active, float intialAlpha,
                                     bool isSlotMachineIntial);
    [[gnu::noinline]] void RetireBottom(std::int32_t reelIndex, CellList& active, float x);
    // Each reel's cells in play and spare cells (CurReelSymbolListDic, CurReelSymbolListDic_Free), found once per
    // set-up: the frame's reel steps reach them without a look-up in the maps, whose entries stay where they are
    // until the set-up clears the maps. Empty while the set-up rebuilds them and in a copy, which look in the maps.
    struct ReelCellLists {
        std::vector<std::pair<CellList*, CellList*>> lists;
        ReelCellLists() = default;
        ReelCellLists(const ReelCellLists&) {}
        ReelCellLists& operator=(const ReelCellLists&) {
            lists.clear();
            return *this;
        }
    };
    ReelCellLists reelCells_;
    CellList& ActiveCells(std::int32_t reelIndex);
    CellList& SpareCells(std::int32_t reelIndex);
    // The gift cells the landing recorded on a reel (a slot per row, while the spin has a gift pay), in row order;
    // none on a machine without gift cells.
    std::vector<engine::Ref<SymbolController>*> GiftCells(std::int32_t reelIndex);
};

