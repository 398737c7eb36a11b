/*
 * Passes the login's values to the screens above it. Each call goes to its hook when one is
 * installed and otherwise keeps the value in static fields. A hooked call leaves the kept value
 * untouched, and nothing here replays a kept value to a hook installed later.
 */
#include "net/LoginServices.h"

void LoginServices::SetGameStart(const GameStartState& state) {
    if (GameStartHook) {
        GameStartHook(state);
        return;
    }
    GameStart = state;
}

void LoginServices::SetSlotMachineDownloadServer_Play(std::int32_t code) {
    if (SlotMachineDownloadServer_PlayHook) {
        SlotMachineDownloadServer_PlayHook(code);
        return;
    }
    SlotMachineDownloadServer_Play = code;
}

void LoginServices::SetLumoraEvent_IsShow_NewSlot(bool shown) {
    if (LumoraEvent_IsShow_NewSlotHook) {
        LumoraEvent_IsShow_NewSlotHook(shown);
        return;
    }
    LumoraEvent_IsShow_NewSlot = shown;
}

void LoginServices::ShowGuide(const std::string& guideType, const std::string& guideParams) {
    if (ShowGuideHook) {
        ShowGuideHook(guideType, guideParams);
        return;
    }
    GuideIsGuideShow = true;
    GuideType = guideType;
    GuideParams = guideParams;
}

// Hooks go as well, so later calls keep their values here again.
void LoginServices::ResetAll() {
    GameStartHook = nullptr;
    SlotMachineDownloadServer_PlayHook = nullptr;
    LumoraEvent_IsShow_NewSlotHook = nullptr;
    ShowGuideHook = nullptr;
    GameStart.reset();
    SlotMachineDownloadServer_Play = 0;
    LumoraEvent_IsShow_NewSlot = false;
    GuideIsGuideShow = false;
    GuideType.clear();
    GuideParams.clear();
}
