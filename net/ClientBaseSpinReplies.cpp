// The spin and machine feature replies of the game-server client.
#include "net/ClientBase.h"

void ClientBase::OnSpinReply(const std::string& /*cmd*/, const ParamObjectPtr& /*params*/) {}
