#pragma once
// What a spin request reads of the machine screen's top bar: its timed-jackpot record, whose time left tells the
// server whether the spin may win the timed jackpot. The machine screen's top bar implements it and installs
// itself (ServiceSlot<ITopBarJackpot>) when it wakes and uninstalls itself when it is destroyed; valid while it
// lives. Without one the record is none. Main thread only.

#include <memory>

class JackpotInfoEventData;

class ITopBarJackpot {
public:
    virtual ~ITopBarJackpot() = default;
    // TopBar::Instance's JackpotInfoEventData_N.
    virtual std::shared_ptr<JackpotInfoEventData> TopBarJackpotInfo() const { return nullptr; }
};
