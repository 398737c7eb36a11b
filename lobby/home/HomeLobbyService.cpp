/*
 * Puts the lobby's answer into the ILobbyService slot and takes it out again, carrying the kept
 * values across each change.
 */
#include "lobby/home/HomeLobbyService.h"

#include "app/services/ServiceSlot.h"
#include "lobby/home/HomeControllers.h"
#include "lobby/home/HomeLoginChain.h"

bool HomeLobbyService::OnBonusFreeCoinsing() const {
    return home_.LoginChain_N != nullptr && home_.LoginChain_N->OnBonusFreeCoinsing;
}

void HomeLobbyService::Keep(ILobbyService& to, const ILobbyService& from) {
    to.SetSlotMachineDownloadServer_Play(from.SlotMachineDownloadServer_Play());
    to.SetLumoraEvent_IsShow_NewSlot(from.LumoraEvent_IsShow_NewSlot());
}

void HomeLobbyService::Install() {
    // Copied before the slot changes hands, while Get still returns the previous answer.
    Keep(*this, ServiceSlot<ILobbyService>::Get());
    ServiceSlot<ILobbyService>::Install(this);
}

void HomeLobbyService::Uninstall() {
    // A repeated call, such as the destructor's after an explicit Uninstall, must not copy old
    // values over newer ones.
    if (&ServiceSlot<ILobbyService>::Get() != this) return;
    ServiceSlot<ILobbyService>::Uninstall(this);
    Keep(ServiceSlot<ILobbyService>::Get(), *this);
}
