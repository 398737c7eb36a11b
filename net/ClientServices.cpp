#include "net/ClientServices.h"

void ClientServices::FacebookLogOut() {
    if (FacebookLogOutHook) FacebookLogOutHook();
}

void ClientServices::Track_LoginSucess() {
    if (Track_LoginSucessHook) Track_LoginSucessHook();
}

void ClientServices::TrackLogin_Facebook(const std::string& userId, const std::string& userName,
                                         const std::string& FBID, const std::string& FBEmail) {
    if (TrackLogin_FacebookHook) TrackLogin_FacebookHook(userId, userName, FBID, FBEmail);
}

void ClientServices::Track_Level(std::int32_t level) {
    if (Track_LevelHook) Track_LevelHook(level);
}

void ClientServices::ResetAll() {
    FacebookLogOutHook = nullptr;
    Track_LoginSucessHook = nullptr;
    TrackLogin_FacebookHook = nullptr;
    Track_LevelHook = nullptr;
}
