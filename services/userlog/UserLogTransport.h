#pragma once
// How the user log reaches its store: one form POST of a ready body to an address, with a time-out, whose
// outcome is reported once through `completed`, from any thread (the upload routine polls the flags it sets).
// The keeper is handed one (S3_UserLog_Manager::SetTransport); the default posts over HTTPS with the app's
// pinned certificate check. A transport must stay valid while the keeper lives.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class UserLogTransport {
public:
    // success: the store accepted the body; message: what to log ("Completed", or why it failed).
    using Completed = std::function<void(bool success, const std::string& message)>;

    virtual ~UserLogTransport() = default;
    virtual void Post(const std::string& url, std::string body, std::chrono::milliseconds timeout,
                      Completed completed) = 0;
    // Ends a post still running; its completion may still arrive.
    virtual void Abort() {}

    // The HTTPS transport: content type "application/x-www-form-urlencoded", the server's certificate decided
    // by CerCheck_Util::ValidCertificate against NetSettings::HttpsTrustedCaPem, the completion on the request's
    // worker thread.
    static std::shared_ptr<UserLogTransport> Https();
};
