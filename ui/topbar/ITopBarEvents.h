#pragma once
// What the top bar asks of the events scene: whether it is open (LumoraEventsControllers::Instance). The events
// scene implements it and installs itself (ServiceSlot<ITopBarEvents>) when it wakes and uninstalls itself when it
// is destroyed; valid while it lives. Main thread only.
//
// Without an events scene: it is not open.

class ITopBarEvents {
public:
    virtual ~ITopBarEvents() = default;

    virtual bool IsLumoraEventsOpen() const { return false; }
};
