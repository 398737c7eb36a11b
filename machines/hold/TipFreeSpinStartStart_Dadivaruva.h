#pragma once
// Dadivaruva's free-spin start pop-up: the plain tip of Zoredi's pop-up (TipFreeSpinStartStart_Zoredi of Type
// "Normal"), opened for every free-spin start of the machine. It shows the free spins won in CountTex when the scene
// gives one and grows its background panel from scale 0 to 1 in the plain tip's kOpenSeconds (out-back, on real time:
// the game clock stands at 0 while it is open); its OK puts the background's growth away, clears the spin record's
// FreeSpinType, dispatches "SpinFreeStartEndTip" with the record and plays "btn". Main thread only.

#include "machines/hold/TipFreeSpinStartStart_Zoredi.h"

class TipFreeSpinStartStart_Dadivaruva : public TipFreeSpinStartStart_Zoredi {
public:
    static constexpr const char* ClassName = "TipFreeSpinStartStart_Dadivaruva";

    void ShowEnd() override;
};
