#pragma once
// The free-spin flag that Raviveror and Vereza keep to choose their free-spin win texts: set once the free-spin
// start pop-up has closed, cleared at the first spin start whose record is no longer running free spins. So it
// holds through the last free spin's presentation and the end pop-up, until the first spin after the series.

class SpinEventData;

class FreeSpiningFlag {
public:
    bool IsFreeSpining = false;

    // After the base OnFreeSpinStartEndTip.
    void OnFreeSpinStartEndTip() { IsFreeSpining = true; }
    // After the base SpinStartIntial.
    void OnSpinStartIntial(const SpinEventData& spin);
};
