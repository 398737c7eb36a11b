#pragma once
// The pages the lobby bottom bar opens that belong to other parts of the app: the hourly bonus wheel, the inbox,
// the broadcast list, the store and the rewarded video. Their owners implement it and install themselves
// (ServiceSlot<IBottomBarHomePages>) when they wake; without one the buttons do nothing beyond their own look.
// Main thread only.

class IBottomBarHomePages {
public:
    virtual ~IBottomBarHomePages() = default;
    // The hourly wheel of the fifth step (BonusHourlySpin::OnBonusHourlySpinStart).
    virtual void OpenHourlyWheel() {}
    virtual void OpenInbox() {}
    virtual void OpenBroadcastList() {}
    // The buy button: the coin store or the running time-limited store.
    virtual void OpenStore() {}
    virtual void PlayVideoBonus() {}
};
