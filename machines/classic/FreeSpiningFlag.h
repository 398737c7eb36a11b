#pragma once
// The free-spin flag that Raviveror and Vereza keep to choose their free-spin win texts: set once the free-spin
// start pop-up has closed, cleared at the first spin start whose record is no longer running free spins. So it
// holds through the last free spin's presentation and the end pop-up, until the first spin after the series.
// The texts of a spin's wins follow the flag as it stood when that spin started (IsShownSpinFree): the wins of the
// spin that won the series are still those of a paid spin when they go on showing after its start pop-up has
// closed (while a level-up holds the first free spin).

class SpinEventData;

class FreeSpiningFlag {
public:
    bool IsFreeSpining = false;
    // The spin whose result is on screen started inside the series.
    bool IsShownSpinFree = false;

    // After the base OnFreeSpinStartEndTip.
    void OnFreeSpinStartEndTip() { IsFreeSpining = true; }
    // After the base SpinStartIntial.
    void OnSpinStartInit(const SpinEventData& spin);
};
