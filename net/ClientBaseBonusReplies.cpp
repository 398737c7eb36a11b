// The bonus, inbox and broadcast replies of the game-server client.
#include "net/ClientBase.h"

void ClientBase::OnBonusReply(const std::string& /*cmd*/, const ParamObjectPtr& /*params*/) {}
