#pragma once
// Where the player record lives: the application root's preferences store (MainController::Storage). The
// application root installs itself (ServiceSlot<IPlayerStorage>) when it wakes and uninstalls itself when it is
// destroyed; the store it gives is valid while it lives. Main thread only.
//
// Without an application root there is no store (null): the record is neither read nor saved.

class Storage;

class IPlayerStorage {
public:
    virtual ~IPlayerStorage() = default;

    virtual Storage* PlayerStorage() const { return nullptr; }
};
