/*
 * Forwards calls to the hook installed for each, so callers can report or ask without knowing
 * whether the owner has started. The hooks are class-wide and are read without a lock, and
 * assigning a hook replaces the one before it.
 */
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

void ClientServices::Track_Rewardedvideo() {
    if (Track_RewardedvideoHook) Track_RewardedvideoHook();
}

void ClientServices::Track_BankruptBonus() {
    if (Track_BankruptBonusHook) Track_BankruptBonusHook();
}

// The hook is tested first because calling an empty std::function throws; the short circuit turns
// a missing hook into false.
bool ClientServices::IsIAPIntial() { return IsIAPIntialHook && IsIAPIntialHook(); }

void ClientServices::PromoteDateIntial() {
    if (PromoteDateIntialHook) PromoteDateIntialHook();
}

void ClientServices::FestivalSet(const std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>>& offers,
                                 const std::shared_ptr<PromoteConfig>& config) {
    if (FestivalSetHook) FestivalSetHook(offers, config);
}

// Empties all nine hooks; one added to the class needs its own line here, or it survives the
// reset.
void ClientServices::ResetAll() {
    Track_RewardedvideoHook = nullptr;
    Track_BankruptBonusHook = nullptr;
    IsIAPIntialHook = nullptr;
    PromoteDateIntialHook = nullptr;
    FestivalSetHook = nullptr;
    FacebookLogOutHook = nullptr;
    Track_LoginSucessHook = nullptr;
    TrackLogin_FacebookHook = nullptr;
    Track_LevelHook = nullptr;
}
