#pragma once
// The user-log collector (S3_UserLog_Manager): the sink of the logging facade's finished lines and the upload
// that the support request starts. The collector implements it and installs itself
// (ServiceSlot<IUserLogCollector>) when it wakes and uninstalls itself when it is destroyed; valid while it
// lives. Main thread only.
//
// Without a collector:
//   Action_UserLog     drops the line
//   Upload             nothing, with a warning that no collector is there
//   Upload_IsProcess   false

#include <string>

class IUserLogCollector {
public:
    virtual ~IUserLogCollector() = default;

    // Receives every line the logging facade finishes while it is active.
    virtual void Action_UserLog(const std::string& /*line*/) {}
    virtual void Upload();
    virtual bool Upload_IsProcess() const { return false; }
};
