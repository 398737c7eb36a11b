/*
 * Sends a form body through an https::HttpsRequest and keeps that request in request_, so that
 * Abort and the destructor can still reach it after Post has returned. Post sets the request up,
 * stores it under mutex_ and then starts it; the outcome comes back later through the callback as
 * a flag and a message.
 */
#include "services/userlog/UserLogTransport.h"

#include <mutex>
#include <utility>

#include "net/CerCheck_Util.h"
#include "net/NetSettings.h"
#include "platform/https/HttpsRequest.h"

namespace {

class HttpsTransport : public UserLogTransport {
public:
    ~HttpsTransport() override {
        std::shared_ptr<https::HttpsRequest> request;
        {
            std::lock_guard lock(mutex_);
            // Moved out under the lock but aborted after it is released, so the destructor does
            // not hold mutex_ during the abort.
            request = std::move(request_);
        }
        if (request) request->Abort();
    }

    void Post(const std::string& url, std::string body, std::chrono::milliseconds timeout,
              Completed completed) override {
        auto request = https::HttpsRequest::Create(url);
        request->Method = "POST";
        request->ContentType = "application/x-www-form-urlencoded";
        request->Body = std::move(body);
        request->Timeout = timeout;
        request->TrustedCaPem = NetSettings::HttpsTrustedCaPem;
        request->ServerCertificateValidationCallback = &CerCheck_Util::ValidCertificate;
        {
            // Stored before the request is started, so an Abort from another thread finds it as
            // soon as it runs.
            std::lock_guard lock(mutex_);
            // The previous request, if any, finished before a new post starts; dropping it joins its thread.
            request_ = request;
        }
        request->BeginGetResponse([completed = std::move(completed)](const https::HttpsResponse& response) {
            if (response.IsCompleted)
                completed(true, "Completed");
            else
                completed(false, response.Error);
        });
    }

    void Abort() override {
        std::lock_guard lock(mutex_);
        if (request_) request_->Abort();
    }

private:
    std::mutex mutex_;
    std::shared_ptr<https::HttpsRequest> request_;
};

}  // namespace

std::shared_ptr<UserLogTransport> UserLogTransport::Https() { return std::make_shared<HttpsTransport>(); }
