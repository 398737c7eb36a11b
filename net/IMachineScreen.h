#pragma once
// What the machine commands and replies of the game-server client read or call on the open machine's screen: the
// top bar's timed-jackpot record, the free-spin tips that wait for the server's pick, and the evil-pick store of
// its machine. Only the game-server client calls it. The machine screen implements it and installs itself
// (ServiceSlot<IMachineScreen>) when it wakes and uninstalls itself when it is destroyed; valid while it lives.
// Main thread only.
//
// Without a machine screen a call does nothing and TopBarJackpotInfo gives none.

#include <memory>

#include "protocol/ProtoMessageFwd.h"

class JackpotInfoEventData;

class IMachineScreen {
public:
    virtual ~IMachineScreen() = default;

    // TopBar::Instance's JackpotInfoEventData_N.
    virtual std::shared_ptr<JackpotInfoEventData> TopBarJackpotInfo() const { return nullptr; }
    // OnSvrPick of TipFreeSpinStartStart_Zidorizovirizavi and of TipFreeSpinStartStart_5Dedivev, while that tip
    // shows.
    virtual void Zidorizovirizavi_OnSvrPick() {}
    virtual void Dedivev5_OnSvrPick() {}
    // SlotMachineController_Vozirudove::EvilPick_Set.
    virtual void Vozirudove_EvilPick_Set(const std::shared_ptr<ProtoMessage::EvilPickResp>& /*evilPickResp*/) {}
};
