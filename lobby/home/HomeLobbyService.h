#pragma once
// The lobby's answer to the shell and the login (ILobbyService), installed by HomeControllers from its waking to
// its destruction: OnBonusFreeCoinsing is the after-login chain's (HomeLoginChain::OnBonusFreeCoinsing), false
// without a chain. The values the login leaves for the lobby (the machine to download, the new-machine notice
// flag) are kept as the default keeps them: taken over from the slot's answer when installed and handed back to
// it when uninstalled, so that none is lost while no lobby lives. Main thread only.

#include "app/services/ILobbyService.h"

class HomeControllers;

class HomeLobbyService : public ILobbyService {
public:
    explicit HomeLobbyService(const HomeControllers& home) : home_(home) {}
    ~HomeLobbyService() override { Uninstall(); }
    HomeLobbyService(const HomeLobbyService&) = delete;
    HomeLobbyService& operator=(const HomeLobbyService&) = delete;

    bool OnBonusFreeCoinsing() const override;

    void Install();
    void Uninstall();

private:
    // Copies the kept values from one answer to another.
    static void Keep(ILobbyService& to, const ILobbyService& from);

    const HomeControllers& home_;
};
