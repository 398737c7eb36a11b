// The causes of the coin update "updatechips": each files the change with the record of its feature.
#include "net/ClientBase.h"

void ClientBase::OnChipsUpdateCause(const std::shared_ptr<ProtoMessage::UpdateChipsResp>& /*update*/) {}
