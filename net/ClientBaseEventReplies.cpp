// The event and challenge replies of the game-server client.
#include "net/ClientBase.h"

void ClientBase::OnEventReply(const std::string& /*cmd*/, const ParamObjectPtr& /*params*/) {}
