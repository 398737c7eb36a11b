// The store, offer and order replies of the game-server client.
#include "net/ClientBase.h"

void ClientBase::OnStoreReply(const std::string& /*cmd*/, const ParamObjectPtr& /*params*/) {}
