#pragma once
// What the application shell reads and steers of the game-server client's shared state: the social-login flag,
// the stored zone reply (the player's zone record: the one way the shell and the transcript read it), the
// stored store and offer lists, the debug-logging flag and the configuration's "downloaded" mark.
//
// Implemented over ClientBase's class-wide state. That state outlives every client component, so it is installed
// (ServiceSlot<IClientState>) where the first client wakes (ClientBase::Awake) and stays installed for the run;
// tests clear it between cases. Main thread only.
//
// Without a game-server client:
//   IsFacebookLogin    a flag kept here
//   JoinZoneResp_N     none: the zone has not been joined (ClearJoinZoneResp_N does nothing)
//   StoreItemsResp_N, PromoteInfoResp_N: none
//   IsDebugLog         off (ClearDebugLog does nothing)
//   MarkSetFromNet     nothing

#include <memory>

#include "protocol/ProtoMessageFwd.h"

class IClientState {
public:
    virtual ~IClientState() = default;

    virtual bool IsFacebookLogin() const { return isFacebookLogin_; }
    virtual void SetIsFacebookLogin(bool value) { isFacebookLogin_ = value; }

    // The zone reply of the present login, read and dropped.
    virtual std::shared_ptr<ProtoMessage::JoinZoneResp> JoinZoneResp_N() const { return nullptr; }
    virtual void ClearJoinZoneResp_N() {}

    // The stored "items" and "promoteInfo" replies, read when the store catalogue is built.
    virtual std::shared_ptr<ProtoMessage::ItemsResp> StoreItemsResp_N() const { return nullptr; }
    virtual std::shared_ptr<ProtoMessage::PromoteInfoResp> PromoteInfoResp_N() const { return nullptr; }

    // The client's debug-logging switch, read by the logging facade and the debug displays, and cleared when a
    // downloaded configuration does not enable the user-log upload.
    virtual bool IsDebugLog() const { return false; }
    virtual void ClearDebugLog() {}

    // Marks the downloaded configuration as in (ClientBase::IsConfigSettingSetFromNet).
    virtual void MarkSetFromNet() {}

private:
    bool isFacebookLogin_ = false;
};
