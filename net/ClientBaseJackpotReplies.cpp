// The machine jackpot-pool replies of the game-server client.
#include "net/ClientBase.h"

void ClientBase::OnJackpotPoolReply(const std::string& /*cmd*/, const ParamObjectPtr& /*params*/) {}
