#pragma once
// Machine 72, Ruzedev: see slotdef/wilds/Rules_Ruzedev.h; on the client a wild run is drawn as one picture on the run's
// middle cell ("11-<reel>") while the run's other cells hide and point at it (machines/kit TallWildRuns). The reels
// feed runs whole while they scroll and, when a reel stops, the run its window cuts is completed above or below the
// window so that the picture is whole; stray wilds around it become plain symbols. The reels stop on their strip
// symbols; the server's result symbol of each cell is its sticky data.
//
// A reel that the reply's sticky list names and that has no sticky wild yet slides, once it has landed, until the
// picture covers its five rows (up to four rows up or down, `SlideSeconds`, then twice `SlideRestSeconds` at rest), and
// a sticky wild is laid over it on the sticky layer ("ReelsSticky"), in sticky slot 1 of the reel. Outside free spins
// the sticky wild goes at the next spin start; one laid in the spin that won free spins, or during them, stays until
// the first spin after them. The room reply's sticky list lays them at once on entry. While a slide is due the player's
// stop is ignored and the spin ends `SlideEndSeconds` of real time after its last reel began to land.
//
// What the player sees of the feature is reported at ShownWilds.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "machines/kit/reels/TallWildFeed.h"
#include "machines/kit/reels/TallWildRuns.h"
#include "slotdef/wilds/Rules_Ruzedev.h"
#include "slots/engine/SlotMachineController.h"

namespace audio {
class AudioClip;
}  // namespace audio

class SlotMachineController_Ruzedev : public SlotMachineController {
public:
    class OwnGrid;
    using Rules = slotdef::Rules_Ruzedev;
    static constexpr const char* ClassName = "SlotMachineController_Ruzedev";
    static constexpr const char* ShownWilds = "RuzedevWilds";
    static constexpr std::int32_t EID = Rules::WildSymbol;
    static constexpr std::int32_t SID = Rules::ScatterSymbol;
    static constexpr std::int32_t C = Rules::RunLength;
    // The slot of a reel's sticky list that holds its sticky wild.
    static constexpr std::size_t StickySlot = 1;
    // Real seconds of a slide, of each of its two rests after it, and the spin end's wait when a slide is due.
    static constexpr float SlideSeconds = 0.45f;
    static constexpr float SlideRestSeconds = 0.47f;
    static constexpr float SlideEndSeconds = 1.0f;
    // The first win step's delay after a spin with a slide.
    static constexpr float SlideLineEffectDelay = 2.0f;
    // The hand-over to free spins waits this many LineEffectDelaySet outside free spins, FreeSpinHandOverInFree
    // within them.
    static constexpr float FreeSpinHandOver = 1.1f;
    static constexpr float FreeSpinHandOverInFree = 0.1f;
    // The game scene's middle container takes the screen's ratio up to this scale.
    static constexpr float MiddleScaleCap = 1.2f;

    // Per reel: runs are still assembled on its scrolling cells (cleared once its result is placed).
    std::vector<bool> IsRdmEID;
    std::shared_ptr<audio::AudioClip> WildExpandAu;
    bool isWildMoveData = false;
    bool IsSpinStopEnd_PreProcess = false;
    // The reels that slide in this spin, in the reply's order.
    std::vector<std::int32_t> wildMoveData;

    SlotMachineController_Ruzedev();

    const TallWildRuns& Runs() const { return runs_; }
    // The reel's sticky wild, or none.
    SymbolController* StickyWild(std::int32_t reelIndex) const;
    // The row (from the bottom) where the picture's middle cell of a landed reel stands; none without a picture.
    std::optional<std::int32_t> PictureRow(std::int32_t reelIndex) const;
    static MachineRegistry::Parts RegistryParts();
    // The still picture of a broadcast win: the common layout with the tall wilds drawn as their pictures.
    static void DrawReplay(ReplayPicture& picture);

    void SlotMachineIntial() override;
    void Self_SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial,
                        std::int32_t forceAmount);
    std::shared_ptr<SymbolData> GetRandNormalSymbol() const;
    void SpinStartIntial() override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    EventResult OnSpinStop(EventArg data) override;
    void SpinStopIntial() override;
    void SpinStopUpdate() override;
    // Outside free spins the hand-over to free spins waits 1.1 of LineEffectDelaySet.
    float FreeSpinHandOverDelay() const override;

    void SpinStopEnd();
    void SpinStopWildMove(std::int32_t reelIndex);
    void InitialSymbolSticky(std::int32_t reelIndex, float srcEndPosY);
    virtual SymbolController* InitialSymbolObject(engine::Transform* parentTransform, bool worldPositionStays);

private:
    engine::Routine SpinStopEndProcess();
    void SpinStopEndComplete();
    engine::Routine SpinStopWildMoveProcess(std::int32_t reelIndex);
    void Bind(SymbolController& cell, const std::shared_ptr<SymbolData>& symbol,
              const std::shared_ptr<SymbolData>& sticky, std::int32_t reelIndex, float alpha);
    // The reels' feed and their runs' pictures, named after the reel.
    TallWildFeed Feed();
    std::shared_ptr<SymbolData> SymbolOf(std::int32_t id) const;

    TallWildRuns runs_{Rules::WildSymbol, Rules::RunLength, Rules::TallReels()};
    // The spin may end: the end routine has waited for the slides.
    bool endReady_ = false;
};

// The reels SlotMachineController_Ruzedev plays on, with the steps of its own.
class SlotMachineController_Ruzedev::OwnGrid : public ReelGrid {
public:
    using ReelGrid::SymbolAdd;
    using ReelGrid::SymbolRemove;
    explicit OwnGrid(SlotMachineController_Ruzedev& machine) : machine_(machine) {}

    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    void SymbolRemove(std::int32_t reelIndex) override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    engine::Routine SpecialGet(std::int32_t reelIndex) override;
    void ResultEffectClear(bool IsStickyIgnore) override;
    SymbolController* ShownCell(std::int32_t reelIndex, std::int32_t row) override;

private:
    SlotMachineController_Ruzedev& Machine() const { return machine_; }
    SlotMachineController_Ruzedev& machine_;
};
