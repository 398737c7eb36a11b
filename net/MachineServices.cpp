#include "net/MachineServices.h"

#include "app/payloads/JackpotInfoEventData.h"

void MachineServices::Track_ClickSpin() {
    if (Track_ClickSpinHook) Track_ClickSpinHook();
}

void MachineServices::Track_FirstSpinSuccess() {
    if (Track_FirstSpinSuccessHook) Track_FirstSpinSuccessHook();
}

std::shared_ptr<JackpotInfoEventData> MachineServices::TopBarJackpotInfo() {
    return TopBarJackpotInfoSource ? TopBarJackpotInfoSource() : nullptr;
}

std::int32_t MachineServices::GameRommId() { return GameRommIdSource ? GameRommIdSource() : 0; }

void MachineServices::Zidorizovirizavi_OnSvrPick() {
    if (Zidorizovirizavi_OnSvrPickHook) Zidorizovirizavi_OnSvrPickHook();
}

void MachineServices::Dedivev5_OnSvrPick() {
    if (Dedivev5_OnSvrPickHook) Dedivev5_OnSvrPickHook();
}

void MachineServices::Vozirudove_EvilPick_Set(const std::shared_ptr<ProtoMessage::EvilPickResp>& evilPickResp) {
    if (Vozirudove_EvilPick_SetHook) Vozirudove_EvilPick_SetHook(evilPickResp);
}

void MachineServices::ResetAll() {
    SpinTestData = false;
    Track_ClickSpinHook = nullptr;
    Track_FirstSpinSuccessHook = nullptr;
    TopBarJackpotInfoSource = nullptr;
    GameRommIdSource = nullptr;
    Zidorizovirizavi_OnSvrPickHook = nullptr;
    Dedivev5_OnSvrPickHook = nullptr;
    Vozirudove_EvilPick_SetHook = nullptr;
}
