#pragma once
// One grid of a multi-grid host: a component on the grid's own object that owns the grid's reels (a ReelGrid, or
// the machine's grid class on it) and plays them when its host calls it. It is no session: it registers nothing,
// runs nothing each frame of its own and keeps none of the spin's records; its host (MultiGridHost) builds it, hands
// it its seat, the definition, the bet and spin records and the round record below, and calls its steps: the build,
// the bet, the spin's start, each frame's scroll and stop, the stop the player asks for, its share of the reply and
// each frame of its result's presentation. Several grids live at once, each reading its traits and symbol counts
// through its own reels.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/time/Routine.h"
#include "slots/engine/ReelGrid.h"

namespace ProtoMessage {
class SpinResp;
}  // namespace ProtoMessage
namespace engine {
class GameObject;
}  // namespace engine

// How far one spin of a multi-grid host has got, shared by the host and its grids. The host sets it at every spin
// request and on the reply; the grids move the stop on as they go.
struct MultiGridRound {
    // The grids that play the spin, by grid index, in the order they stop (grid 0 alone at the build).
    std::vector<std::int32_t> Playing{0};
    // Places in Playing: the last grid whose step before the stop has ended, the last grid whose reels have all
    // stopped; -1 for none.
    std::int32_t AheadCompletePlace = -1;
    std::int32_t StopCompletePlace = -1;
    // The host's layout for the spin is in place; no grid stops a reel before.
    bool LayoutComplete = true;

    // The grid's place in Playing, or -1 when it does not play.
    std::int32_t PlaceOf(std::int32_t grid) const;
    bool Several() const { return Playing.size() > 1; }
    // The stop of the spin begins (the reply is in): nothing has stopped yet.
    void StopBegins() { AheadCompletePlace = StopCompletePlace = -1; }
};

class MultiGridGrid : public ReelGridOwner {
public:
    using SymbolList = ReelGrid::SymbolList;
    using SymbolDic = ReelGrid::SymbolDic;
    using CellList = ReelGrid::CellList;
    using CellDic = ReelGrid::CellDic;
    using CellCover = ReelGrid::CellCover;
    class OwnGrid;

    explicit MultiGridGrid(std::unique_ptr<ReelGrid> grid = nullptr);
    ~MultiGridGrid() override;

    ReelGrid& Grid() { return *grid_; }
    const ReelGrid& Grid() const { return *grid_; }
    // The seat the grid plays at: its host's (the empty seat before the host's build).
    MachineSession& Session() const { return grid_->Session(); }
    void SitAt(MachineSession& seat) { grid_->SitAt(seat); }

    // Its place in its host's list, and the host's round record; both handed over by the host at its build.
    std::int32_t GridIndex = 0;
    std::shared_ptr<MultiGridRound> Round;
    // The host's bet and spin records, handed to the grid and its reels together.
    const std::shared_ptr<BetEventData>& BetRecord() const { return BetEventDataN; }
    const std::shared_ptr<SpinEventData>& SpinRecord() const { return SpinEventDataN; }
    void SetBetRecord(std::shared_ptr<BetEventData> bet);
    void SetSpinRecord(std::shared_ptr<SpinEventData> spin);
    // The bet of the bet step the player chose (the room's bet list at its index; 0 before the first).
    std::int64_t Bet = 0;
    // The bet the grid's cells show their coins at: the bet record's, else Bet.
    std::int64_t BetShown() const;
    // The real seconds of one presentation step, as the session's.
    float LineEffectDelaySet = 2.0f;

    // Whether the grid plays the current spin. One that does not keeps what it shows and returns at once from
    // every spin, stop and presentation step.
    bool Plays() const;

    // ---- the steps its host calls
    // The build, once the host has handed over the definition, the records and the seat (whose record holds the
    // grid's own stops): the reels from the definition, then their cells.
    virtual void Build();
    // The player chose a bet step: the host's bet record and the bet it stakes.
    virtual void TakeBet(const std::shared_ptr<BetEventData>& bet, std::int64_t stake);
    // The spin starts (on a playing grid): the window shown is kept, the reels start, the result and its
    // presentation are cleared.
    virtual void SpinStarts();
    // The stop's reset, at the spin's start.
    virtual void StopReset();
    // One frame of the spin: the reels scroll.
    virtual void SpinFrame();
    // The player asked for the stop: the reels stop without the first-stop delay.
    void StopTapped();
    // One frame of the stop: when the grid's turn comes (the reply in, its first-stop delay run out, the host's
    // layout in place) it runs its step before the stop (PreStop) after the grid before it in Playing; when every
    // playing grid's step has ended, it stops its reels once the grid before it has stopped them.
    virtual void StopFrame();
    // One frame of the result's presentation, once its reels have landed: the tips' end of the spin, then a step
    // each LineEffectDelaySet real seconds (PresentationStep).
    void ResultFrame();
    // The result's presentation cleared (also on a grid parked for the spin: it keeps its window, not its wins).
    void ClearResult();
    // The result's presentation has begun on the grid (its first step is shown).
    bool Presenting() const { return Grid().IsTopGameOverEffect; }
    // The grid has shown the free-spin trigger and hands the free spins over (from the trigger until the frame after
    // HandFreeSpinsOver has sent their start).
    bool HandsFreeSpinsOver() const { return handingOver_; }

    // Its share of the spin reply: with several grids playing, the reply's result at its grid index; with one,
    // the reply's own window and wins. A grid that plays and finds no share logs the fault and stops on the window
    // it showed before the spin, without a win.
    void TakeShare(const ProtoMessage::SpinResp& reply);
    // The spin ended without a reply the grid could read: it stops at once on the window it showed before.
    void TakeNoShare();
    bool HasShare() const { return hasShare_; }
    // The strip index the grid's last decoded result shows at each reel's bottom row.
    const std::vector<std::int32_t>& DecodedStops() const { return decodedStops_; }
    // The cells above the window and the one over it scroll in first: they are dealt the strips in use from a
    // random place (after the strips changed at the spin start).
    void RedealAbove();

    // What the grid presents of the reply's features, handed over by its host when the grid plays alone: the
    // scatter pay and free-spin trigger, the re-spin trigger (each "Need" raised again after a pass of the wins).
    bool IsLineEffectFreeSpinNeed = false, IsLineEffectFreeSpin = false;
    bool IsLineEffectReSpinNeed = false, IsLineEffectReSpin = false;

protected:
    void OnLineGroupsCircled() override;
    // The reels from the definition, before their cells (a grid whose cells are its own builds them after).
    void BuildReels() { grid_->BuildFromDefinition(); }
    // The host's records, as BetRecord and SpinRecord read them (set through SetBetRecord and SetSpinRecord).
    std::shared_ptr<BetEventData> BetEventDataN;
    std::shared_ptr<SpinEventData> SpinEventDataN;

    // The grid's own step before its reels stop (a feature shown on the spinning reels); the base has none.
    virtual engine::Routine PreStop();
    // One step of the result's presentation: the gift pay, the re-spin trigger, the scatter pay and free-spin
    // trigger, then the win groups in turn.
    virtual void PresentationStep();
    // The re-spin trigger: the re-spins start ("SpinReStart") ReSpinLead real seconds later.
    virtual void PresentReSpinTrigger();
    // The scatters lit, their pay in the line tip (ScatterPayTip) and the free-spin trigger (FreeSpinTrigger).
    virtual void PresentFreeSpinTrigger();
    // The scatter pay of the spin in the line tip, when the definition pays the scatters' count.
    void ScatterPayTip();
    // For a spin that awards free spins whose trigger has not been shown: the trigger sound and HandFreeSpinsOver.
    void FreeSpinTrigger();
    // The free spins start ("SpinFreeStart") after the hand-over delay (a tenth of LineEffectDelaySet in free
    // spins, else nine tenths), once no jackpot pop-up is pending and no re-spins run (looked at every HandOverPoll).
    virtual engine::Routine HandFreeSpinsOver();
    static constexpr float ReSpinLead = 0.4f;
    // The gift step's length, as the session's (its flight of copies aside: a grid has no layer of effects).
    static constexpr float GiftStepSeconds = 0.16f;
    static constexpr float HandOverPoll = 0.2f;

private:
    bool MayStop(std::int32_t place);
    engine::Routine RunPreStop(std::int32_t place);
    void PresentGift();
    engine::Routine GiftPaid();
    engine::Routine HandOver();
    engine::Routine ReSpinsStart();
    std::unique_ptr<ReelGrid> grid_;
    // The window the grid showed when the spin started, reel by reel (bottom row first).
    std::map<std::int32_t, SymbolList> shownBefore_;
    std::vector<std::int32_t> decodedStops_;
    bool hasShare_ = false;
    bool aheadStarted_ = false, aheadDone_ = false;
    bool handingOver_ = false;
};

// The reels MultiGridGrid plays on, with the steps of its own.
class MultiGridGrid::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(MultiGridGrid& machine) : machine_(machine) {}

    void ResultLineGroupEffectStart() override;

private:
    MultiGridGrid& Machine() const { return machine_; }
    MultiGridGrid& machine_;
};
