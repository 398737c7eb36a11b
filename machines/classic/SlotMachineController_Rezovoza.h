#pragma once
// Machine 8, Rezovoza: five reels of four rows with two scatters, ids 11 and 12. When free spins start, every
// scatter 12 that took part in the trigger becomes a sticky wild (its own "_s" sprite, sticky animation
// "animation2", a front effect) until the free spins end, and the first free spin waits 1 s longer; a player who
// re-enters during free spins finds them restored from the room reply's sticky list. Wilds that land do not
// stick. Reels pause 0.1 s between stops (0.001 s once no trigger is possible), and the anticipation stops for a
// free-spin series that has won 80 coins or more. Everything else is the base controller's, on the classic frame.

#include <memory>

#include "machines/kit/StickyWilds.h"
#include "platform/audio/AudioClip.h"
#include "slots/engine/SlotMachineController.h"

class SlotMachineController_Rezovoza : public SlotMachineController {
public:
    static constexpr const char* ClassName = "SlotMachineController_Rezovoza";
    static constexpr std::int32_t ScatterId = 11;
    static constexpr std::int32_t StickyScatterId = 12;
    // The sticky list numbers cells of this grid.
    static constexpr std::int32_t GridReels = 5;
    static constexpr std::int32_t GridRows = 4;
    static constexpr float StopPause = 0.1f;
    static constexpr float NoChancePause = 0.001f;
    // A free-spin series that has won this many coins gets no more anticipation.
    static constexpr std::int64_t NoAnticipationWin = 80;
    static constexpr float StickyStartDelay = 1.0f;

    std::shared_ptr<SymbolData> ScaterSymbolData_1, ScaterSymbolData_2;
    std::shared_ptr<audio::AudioClip> ScaterAu_1, ScaterAu_2, ScaterAu_3, ScaterAu_Special;
    bool ScaterAu_SpecialNeed = false;
    engine::Ref<engine::GameObject> EffectScater_StickyGo;

    SlotMachineController_Rezovoza();

    void SlotMachineIntial() override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    engine::Routine SpecialGet(std::int32_t reelIndex) override;
    void ResultLineFreeSpinEffect() override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;

    // How a sticky scatter wild looks.
    StickyWilds::Look StickyLook() const;

private:
    bool IsScatter(const SymbolData* symbol) const;
};
