/*
 * Adapts ClientBase's static fields to the IClientState interface. The object keeps no copy, so a
 * read shows the field as it is at that moment, and a write is seen at once by code that uses
 * ClientBase directly.
 */
#include "net/ClientSharedState.h"

#include "net/ClientBase.h"

ClientSharedState& ClientSharedState::Shared() {
    static ClientSharedState shared;
    return shared;
}

bool ClientSharedState::IsFacebookLogin() const { return ClientBase::IsFacebookLogin; }

void ClientSharedState::SetIsFacebookLogin(bool value) { ClientBase::IsFacebookLogin = value; }

std::shared_ptr<ProtoMessage::JoinZoneResp> ClientSharedState::JoinZoneResp_N() const {
    return ClientBase::JoinZoneResp_N;
}

// Drops only ClientBase's own reference; a caller that fetched the reply earlier keeps it alive.
void ClientSharedState::ClearJoinZoneResp_N() { ClientBase::JoinZoneResp_N.reset(); }

std::shared_ptr<ProtoMessage::ItemsResp> ClientSharedState::StoreItemsResp_N() const {
    return ClientBase::StoreItemsResp_N;
}

std::shared_ptr<ProtoMessage::PromoteInfoResp> ClientSharedState::PromoteInfoResp_N() const {
    return ClientBase::PromoteInfoResp_N;
}

bool ClientSharedState::IsDebugLog() const { return ClientBase::IsDebugLog; }

void ClientSharedState::ClearDebugLog() { ClientBase::IsDebugLog = false; }

void ClientSharedState::MarkSetFromNet() { ClientBase::IsConfigSettingSetFromNet = true; }
