#pragma once
// The logging facade's context read from the models: the user-log upload switch of the current configuration
// (off while no configuration is loaded yet, so logging never loads one), the user id of the live player record
// ("0" while there is none) and the XML text of records for WarnSerializer. The debug-logging switch and the
// local time stay the interface's own (the game-server client's flag, the system clock). The application root
// holds one and installs it (ServiceSlot<ILogContext>) when it wakes and uninstalls it when it is destroyed.
// Main thread only.

#include "app/log/ILogContext.h"

class ModelLogContext : public ILogContext {
public:
    bool IsUpload() const override;
    std::string UserId() const override;
    std::optional<std::string> Serialize(const AppUtilities::ILogObject& object) const override;
};
