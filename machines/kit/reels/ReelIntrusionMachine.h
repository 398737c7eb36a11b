#pragma once
// A machine on the reel intrusion (ReelIntrusion) over the machine base it stands on (SlotMachineController, or a
// kit base such as MultiGridGrid): it holds the intrusion record and hands it the reel model's dealing calls, so
// that no machine forwards them itself. Each SymbolAdd call first makes its continuation draw (DrawContinuation,
// nothing unless the options say SpinContinues), a new cell takes the intrusion's DealtSymbol, and a reel's stop
// takes its StopReserve and BeforeStopResult. The machine still sets the intrusion up (Intial), starts it at spin
// start and takes the next record from its replies, as only it knows where they come from. Main thread only.
//
//   class SlotMachineController_Name : public ReelIntrusionMachine<SlotMachineController> { ... };
//   SlotMachineController_Name::SlotMachineController_Name() : ReelIntrusionMachine(IntrusionOptions()) {}

#include <cstdint>
#include <memory>
#include <utility>

#include "machines/kit/reels/ReelIntrusion.h"

class SymbolData;

template <class Base>
class ReelIntrusionMachine : public Base {
public:
    explicit ReelIntrusionMachine(ReelIntrusion::Options options) : Intrusion(*this, std::move(options)) {}

    ReelIntrusion Intrusion;

    using Base::SymbolAdd;
    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override {
        Intrusion.DrawContinuation(reelIndex, isSlotMachineIntial);
        Base::SymbolAdd(reelIndex, force, intialAlpha, isSlotMachineIntial);
    }
    std::shared_ptr<SymbolData> DealtSymbol(std::int32_t reelIndex, const std::shared_ptr<SymbolData>& strip,
                                            bool isSlotMachineIntial) override {
        return Intrusion.DealtSymbol(reelIndex, strip, isSlotMachineIntial);
    }
    std::int32_t StopReserve(std::int32_t reelIndex) override { return Intrusion.StopReserve(reelIndex); }
    void BeforeStopResult(std::int32_t reelIndex) override { Intrusion.BeforeStopResult(reelIndex); }
};
