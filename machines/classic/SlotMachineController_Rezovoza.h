#pragma once
// Machine 8, Rezovoza: see slotdef/classic/Rules_Rezovoza.h; on the client a held scatter 12 shows as a sticky wild
// (its own "_s" sprite, sticky animation "animation2", a front effect) until the free spins end, and the first free
// spin waits `StickyStartDelay` longer; a player who re-enters during free spins finds them restored from the room
// reply's sticky list. Reels pause `StopPause` between stops (`NoChancePause` once no trigger is possible), and the
// anticipation stops (`NoAnticipationPause`) for a free-spin series that has won `NoAnticipationWin` coins or more.
// Everything else is the base controller's, on the classic frame.

#include <memory>

#include "machines/kit/reels/StickyWilds.h"
#include "platform/audio/AudioClip.h"
#include "slotdef/classic/Rules_Rezovoza.h"
#include "slots/engine/SlotMachineController.h"

class SlotMachineController_Rezovoza : public SlotMachineController {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_Rezovoza";
    static constexpr std::int32_t ScatterId = slotdef::Rules_Rezovoza::Scatter;
    static constexpr std::int32_t StickyScatterId = slotdef::Rules_Rezovoza::StickyScatter;
    // The sticky list numbers cells of this grid.
    static constexpr std::int32_t GridReels = slotdef::Rules_Rezovoza::Reels;
    static constexpr std::int32_t GridRows = slotdef::Rules_Rezovoza::Rows;
    static constexpr float StopPause = 0.1f;
    static constexpr float NoChancePause = 0.001f;
    // The pause before the next reel once a free-spin series has won NoAnticipationWin.
    static constexpr float NoAnticipationPause = 0.0f;
    // A free-spin series that has won this many coins gets no more anticipation.
    static constexpr std::int64_t NoAnticipationWin = 80;
    static constexpr float StickyStartDelay = 1.0f;

    std::shared_ptr<SymbolData> ScaterSymbolData_1, ScaterSymbolData_2;
    std::shared_ptr<audio::AudioClip> ScaterAu_1, ScaterAu_2, ScaterAu_3, ScaterAu_Special;
    bool ScaterAu_SpecialNeed = false;
    engine::Ref<engine::GameObject> EffectScater_StickyGo;

    SlotMachineController_Rezovoza();

    void SlotMachineIntial() override;
    void ResultLineFreeSpinEffect() override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;

    // How a sticky scatter wild looks.
    StickyWilds::Look StickyLook() const;

private:
    bool IsScatter(const SymbolData* symbol) const;
};

// The reels SlotMachineController_Rezovoza plays on, with the steps of its own.
class SlotMachineController_Rezovoza::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_Rezovoza& machine) : machine_(machine) {}

    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    engine::Routine SpecialGet(std::int32_t reelIndex) override;

private:
    SlotMachineController_Rezovoza& Machine() const { return machine_; }
    SlotMachineController_Rezovoza& machine_;
};
