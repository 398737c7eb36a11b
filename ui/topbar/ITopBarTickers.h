#pragma once
// The broadcast tickers that ride on the top bar: the lobby's (every win broadcast) and the machine screen's (wins
// on that machine and other players' jackpots). Their owner (the bonuses) implements it and installs it
// (ServiceSlot<ITopBarTickers>) at the program's start; each bar that is being built (asleep) asks it to put its
// ticker under the bar, and the ticker wakes with the bar. The owner records on the bar the ticker it made
// (TopBar::TopBarBroadcastMessage_N in the lobby, TopBar::TopBarBroadcastMessage_R_N in machines) and, in the
// lobby, the ticker's own rectangle (TopBar::TopBarBroadcastMessageRect), which the bar moves while the lobby shows
// its favourites. Main thread only.
//
// Without an owner: no ticker, and the bar's ticker fields stay empty.

namespace engine {
class GameObject;
}
class TopBar;

class ITopBarTickers {
public:
    virtual ~ITopBarTickers() = default;

    virtual void AttachTicker(TopBar& /*bar*/, engine::GameObject& /*barRoot*/) {}
};
