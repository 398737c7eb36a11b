#pragma once
// The first-spin guide inside the machine (the spin-button tips). The guide installs it
// (ServiceSlot<INewUserGuide>) when it wakes and uninstalls it when it is destroyed. Main thread only.
//
// Without a guide: nothing starts.

class INewUserGuide {
public:
    virtual ~INewUserGuide() = default;

    virtual void NewUserGuideStart() {}
};
