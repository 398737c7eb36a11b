#pragma once
// Connects the logging facade to the models it reads: the user-log upload switch of the current configuration
// (off while no configuration is loaded yet, so logging never loads one), the user id of the live player record
// ("0" while there is none) and the XML text of records for WarnSerializer. The application root installs them
// when it wakes.

class ModelLogHooks {
public:
    static void Install();
    static void Remove();
};
