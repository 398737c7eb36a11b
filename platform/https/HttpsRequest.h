#pragma once
// The platform's HTTPS client: one request on a worker thread of its own, with the server-certificate check of
// the caller attached to the platform's own.
//
//   auto request = https::HttpsRequest::Create("https://host/list.json");
//   request->ServerCertificateValidationCallback = [](const auto&, const auto*, const auto& chain, auto errors) {...};
//   request->BeginGetResponse([](const https::HttpsResponse& r) { ... });   // runs on the worker thread
//
// The platform's check verifies the chain against TrustedCaPem (PEM; empty: the system's store) and the leaf
// against the host of the address; what it finds arrives as SslPolicyErrors. Without a callback the server is
// accepted only when there is no policy error; with one, the callback decides (it receives the chain as the
// platform built it, leaf first, and runs on the worker thread). A refused server fails the request before
// anything is sent.
//
// The completion runs once, on the worker thread, whatever the outcome; IsDone() turns true after it returned,
// and Response() may then be read from any thread. Destroying the request aborts a transfer still running and
// waits for its thread.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/https/Certificate.h"
#include "platform/https/SslPolicyErrors.h"

namespace https {

class HttpsRequest;

class HttpsResponse {
public:
    // What ended a failed request.
    enum class Failure { None, Connection, Certificate, TimedOut, TooLarge, Status, Aborted };

    // The server answered with a success status (2xx).
    bool IsCompleted = false;
    Failure FailureKind = Failure::None;
    long StatusCode = 0;
    std::string Body;
    // Empty on success; else why the request failed (connection, certificate, HTTP status, abort).
    std::string Error;
};

class HttpsRequest {
public:
    using Validation = std::function<bool(const HttpsRequest& sender, const Certificate* certificate,
                                          const std::vector<Certificate>& chain, SslPolicyErrors errors)>;
    using Completion = std::function<void(const HttpsResponse& response)>;

    static std::shared_ptr<HttpsRequest> Create(std::string url);
    ~HttpsRequest();
    HttpsRequest(const HttpsRequest&) = delete;
    HttpsRequest& operator=(const HttpsRequest&) = delete;

    // Before BeginGetResponse only.
    std::string Method = "GET";
    std::string ContentType;
    // The request body, sent as it stands (a POST's form); none when empty.
    std::string Body;
    std::string TrustedCaPem;
    Validation ServerCertificateValidationCallback;
    // Limit for the whole transfer; zero means none.
    std::chrono::milliseconds Timeout{0};
    // A body longer than this ends the transfer as failed (TooLarge) as soon as it is exceeded.
    static constexpr std::size_t DefaultMaxBodyBytes = 16u * 1024u * 1024u;
    std::size_t MaxBodyBytes = DefaultMaxBodyBytes;

    const std::string& Url() const { return url_; }

    // Starts the transfer (once).
    void BeginGetResponse(Completion completion = {});
    // Ends a running transfer as failed ("aborted").
    void Abort() { abort_.store(true); }
    bool IsDone() const { return done_.load(std::memory_order_acquire); }
    // Blocks until every request started in the process is done or the timeout passes; true when none runs. For a
    // frame loop whose frames must each find every request started before them done (a test against a local
    // server), whatever the network's pace.
    static bool Settle(std::chrono::steady_clock::duration timeout);
    // The same until `giveUp`; reads no clock when none runs.
    static bool Settle(std::chrono::steady_clock::time_point giveUp);
    // After IsDone().
    const HttpsResponse& Response() const { return response_; }

private:
    explicit HttpsRequest(std::string url) : url_(std::move(url)) {}
    void Run(Completion completion);
    bool Validate(const Certificate* certificate, const std::vector<Certificate>& chain, SslPolicyErrors errors);

    friend struct TransferHooks;

    std::string url_;
    std::string host_;
    std::atomic<bool> abort_{false};
    std::atomic<bool> done_{false};
    // Set on the worker thread when the certificate check refused the server.
    bool certificateRefused_ = false;
    bool started_ = false;
    HttpsResponse response_;
    std::thread worker_;
};

}  // namespace https
