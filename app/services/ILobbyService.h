#pragma once
// What the shell and the login use of the lobby (HomeControllers and its machine tiles): whether it is there,
// the machine whose download the login starts (SlotMachineItem::SlotMachineDownloadServer_Play) and the
// new-machine notice (HomeControllers::LumoraEvent_IsShow_NewSlot). The lobby implements it and installs itself
// (ServiceSlot<ILobbyService>) when it wakes and uninstalls itself when it is destroyed; valid while it lives.
// Main thread only.
//
// Without a lobby:
//   LobbyExists        whether a scene "Home" is loaded
//   OnBonusFreeCoinsing  false
//   SlotMachineDownloadServer_Play, LumoraEvent_IsShow_NewSlot: the value is kept here, where the reads find it

#include <cstdint>

class ILobbyService {
public:
    virtual ~ILobbyService() = default;

    virtual bool LobbyExists() const;
    // The lobby is collecting a free-coins bonus (HomeControllers::OnBonusFreeCoinsing).
    virtual bool OnBonusFreeCoinsing() const { return false; }

    virtual void SetSlotMachineDownloadServer_Play(std::int32_t code) { slotMachineDownloadServer_Play_ = code; }
    virtual std::int32_t SlotMachineDownloadServer_Play() const { return slotMachineDownloadServer_Play_; }
    virtual void SetLumoraEvent_IsShow_NewSlot(bool shown) { lumoraEvent_IsShow_NewSlot_ = shown; }
    virtual bool LumoraEvent_IsShow_NewSlot() const { return lumoraEvent_IsShow_NewSlot_; }

private:
    std::int32_t slotMachineDownloadServer_Play_ = 0;
    bool lumoraEvent_IsShow_NewSlot_ = false;
};
