#pragma once
// A machine on the reel intrusion (ReelIntrusion) over the machine base it stands on (SlotMachineController, or a
// kit base such as MultiGridGrid): it holds the intrusion record, and its grid (IntrusionGrid over the grid the base
// plays on) hands the intrusion the reel model's dealing calls, so that no machine forwards them itself. Each
// SymbolAdd call first makes its continuation draw (DrawContinuation, nothing unless the options say SpinContinues),
// a new cell takes the intrusion's DealtSymbol, and a reel's stop takes its StopReserve and BeforeStopResult. The
// machine still sets the intrusion up (Intial), starts it at spin start and takes the next record from its replies,
// as only it knows where they come from. A machine with steps of its own on its reels makes its grid an
// IntrusionGrid over the base's grid and hands it in. Main thread only.
//
//   class SlotMachineController_Name : public ReelIntrusionMachine<SlotMachineController> { ... };
//   SlotMachineController_Name::SlotMachineController_Name() : ReelIntrusionMachine(IntrusionOptions()) {}

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "machines/kit/grid/MultiGridGrid.h"
#include "machines/kit/reels/ReelIntrusion.h"
#include "slots/engine/SlotMachineController.h"

class SymbolData;

// The reels of a machine on the reel intrusion, over the grid its base plays on.
template <class BaseGrid>
class IntrusionGrid : public BaseGrid {
public:
    template <class... Args>
    explicit IntrusionGrid(ReelIntrusion& intrusion, Args&&... args)
        : BaseGrid(std::forward<Args>(args)...), intrusion_(intrusion) {}

    using BaseGrid::SymbolAdd;
    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override {
        intrusion_.DrawContinuation(reelIndex, isSlotMachineIntial);
        BaseGrid::SymbolAdd(reelIndex, force, intialAlpha, isSlotMachineIntial);
    }
    std::shared_ptr<SymbolData> DealtSymbol(std::int32_t reelIndex, const std::shared_ptr<SymbolData>& strip,
                                            bool isSlotMachineIntial) override {
        return intrusion_.DealtSymbol(reelIndex, strip, isSlotMachineIntial);
    }
    std::int32_t StopReserve(std::int32_t reelIndex) override { return intrusion_.StopReserve(reelIndex); }
    void BeforeStopResult(std::int32_t reelIndex) override { intrusion_.BeforeStopResult(reelIndex); }

private:
    ReelIntrusion& intrusion_;
};

template <class Base>
class ReelIntrusionMachine : public Base {
public:
    explicit ReelIntrusionMachine(ReelIntrusion::Options options, std::unique_ptr<ReelGrid> grid = nullptr)
        : Base(grid != nullptr ? std::move(grid) : BaseIntrusionGrid()), Intrusion(this->Grid(), std::move(options)) {}

    ReelIntrusion Intrusion;

private:
    std::unique_ptr<ReelGrid> BaseIntrusionGrid() {
        if constexpr (std::is_same_v<Base, MultiGridGrid>)
            return std::make_unique<IntrusionGrid<MultiGridGrid::OwnGrid>>(Intrusion, *this);
        else
            return std::make_unique<IntrusionGrid<ReelGrid>>(Intrusion);
    }
};
