#pragma once
// What the top bar asks of the lobby's bottom bar (BottomBarHome): whether it exists, whether it shows the
// favourites view (IsFavo), and leaving that view (OnFavoBtn(false)). The lobby bottom bar implements it and
// installs itself (ServiceSlot<ITopBarLobby>) when it wakes and uninstalls itself when it is destroyed; valid
// while it lives. Main thread only.
//
// Without a lobby bottom bar: none exists, the favourites view is not shown and leaving it does nothing.

class ITopBarLobby {
public:
    virtual ~ITopBarLobby() = default;

    virtual bool BottomBarHomeExists() const { return false; }
    virtual bool IsFavo() const { return false; }
    virtual void OnFavoBtn(bool /*isFavo*/) {}
};
