#pragma once
// What the machine replies of the game-server client call on the open machine's screen: the free-spin tips that
// wait for the server's pick, and the evil-pick store of its machine. Only the game-server client calls it. The
// machine screen implements it and installs itself (ServiceSlot<IMachineScreen>) when it wakes and uninstalls
// itself when it is destroyed; valid while it lives. Main thread only.
//
// Without a machine screen a call does nothing.

#include <memory>

#include "protocol/ProtoMessageFwd.h"

class IMachineScreen {
public:
    virtual ~IMachineScreen() = default;

    // OnSvrPick of TipFreeSpinStartStart_Zidorizovirizavi and of TipFreeSpinStartStart_5Dedivev, while that tip
    // shows.
    virtual void Zidorizovirizavi_OnSvrPick() {}
    virtual void Dedivev5_OnSvrPick() {}
    // SlotMachineController_Vozirudove::EvilPick_Set.
    virtual void Vozirudove_EvilPick_Set(const std::shared_ptr<ProtoMessage::EvilPickResp>& /*evilPickResp*/) {}
};
