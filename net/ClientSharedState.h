#pragma once
// The game-server client's shared server state as the shell reads and steers it (IClientState): every member
// reads or writes ClientBase's class-wide fields. One object for the process; ClientBase installs it when a
// client wakes and it stays installed, as the state it reads outlives every client component. Main thread only.

#include "app/services/IClientState.h"

class ClientSharedState : public IClientState {
public:
    static ClientSharedState& Shared();

    bool IsFacebookLogin() const override;
    void SetIsFacebookLogin(bool value) override;
    std::shared_ptr<ProtoMessage::JoinZoneResp> JoinZoneResp_N() const override;
    void ClearJoinZoneResp_N() override;
    std::shared_ptr<ProtoMessage::ItemsResp> StoreItemsResp_N() const override;
    std::shared_ptr<ProtoMessage::PromoteInfoResp> PromoteInfoResp_N() const override;
    bool IsDebugLog() const override;
    void ClearDebugLog() override;
    void MarkSetFromNet() override;
};
