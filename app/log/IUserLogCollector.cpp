#include "app/log/IUserLogCollector.h"

#include "app/log/Debugger.h"

void IUserLogCollector::Upload() { AppUtilities::Debugger::Warn("UserLogUpload: no user-log collector is installed"); }
