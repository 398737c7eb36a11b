#pragma once
// What the top bar asks of the lobby's bottom bar (BottomBarHome): whether it exists, whether it shows the
// favourites view (IsFavo), and leaving that view (OnFavoBtn(false)); and of the lobby scene (HomeControllers)
// for the challenge bars: whether it exists, whether its after-login process has completed
// (IsOnLoginEndProcessComplete) and how many front panels are open (FrontCount); and, for the jackpot event art,
// the tile jackpot bars of the lobby of one JackpotType (HomeJackpotBar). The lobby bottom bar implements it and
// installs itself (ServiceSlot<ITopBarLobby>) when it wakes and uninstalls itself when it is destroyed; valid
// while it lives. Main thread only.
//
// Without a lobby bottom bar: none exists, the favourites view is not shown and leaving it does nothing; no lobby
// scene exists, its after-login process has not completed, no front panel is open and no tile carries a bar.

#include <cstdint>
#include <vector>

namespace engine {
class Transform;
}

class ITopBarLobby {
public:
    virtual ~ITopBarLobby() = default;

    virtual bool BottomBarHomeExists() const { return false; }
    virtual bool IsFavo() const { return false; }
    virtual void OnFavoBtn(bool /*isFavo*/) {}

    virtual bool HomeExists() const { return false; }
    virtual bool IsOnLoginEndProcessComplete() const { return false; }
    virtual int FrontCount() const { return 0; }
    virtual std::vector<engine::Transform*> HomeJackpotBars(std::int32_t /*jackpotType*/) const { return {}; }
};
