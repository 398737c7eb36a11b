#pragma once
// The bonuses' answer to the top bar's ticker slot (ITopBarTickers): the lobby bar gets the lobby ticker
// (TopBarBroadcastMessage, its own rectangle at (0, -80) under the bar), a machine bar the in-machine ticker
// (TopBarBroadcastMessage_R with its win and jackpot panels), each laid out in code with placeholder art and
// recorded on the bar. Install() puts the one shared instance in place at the program's start. Main thread only.

#include "ui/topbar/ITopBarTickers.h"

class TopBarTickers : public ITopBarTickers {
public:
    static TopBarTickers& Shared();
    static void Install();

    void AttachTicker(TopBar& bar, engine::GameObject& barRoot) override;
};
