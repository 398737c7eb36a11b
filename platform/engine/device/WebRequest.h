#pragma once
// The engine's web transfer: a GET, or a POST with a body, with extra headers, a time-out and a text or bytes
// result. Transfers run on libcurl's multi interface and make progress in a frame step on the main thread
// (FrameServices), so completion callbacks always run on the main thread during a frame; nothing blocks.
//
//   auto www = engine::WebRequest::Get("http://127.0.0.1:8080/list");
//   www->SetTimeout(std::chrono::seconds(30));
//   www->SendWebRequest([](engine::WebRequest& done) { if (!done.error()) Use(done.text()); });
//
// A sent request keeps itself alive until it completes, so the caller may drop its handle. Only http and https
// are spoken (redirects included); TLS peers are verified.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError };
    using Completed = std::function<void(WebRequest&)>;

    static std::shared_ptr<WebRequest> Get(std::string url);
    // A POST of `body` as given; without a "Content-Type" header it is sent as a form
    // ("application/x-www-form-urlencoded").
    static std::shared_ptr<WebRequest> Post(std::string url, std::vector<std::uint8_t> body);

    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

    const std::string& url() const { return url_; }
    const std::string& method() const { return method_; }

    // Before sending only.
    void SetRequestHeader(const std::string& name, const std::string& value);
    // Limit for the whole transfer, connecting included; zero or less means none. Default: none.
    void SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
    std::chrono::milliseconds timeout() const { return timeout_; }
    // Before sending only. A response body longer than this ends the transfer with a connection error as soon
    // as it is exceeded; zero means no limit (the default).
    void SetMaxBytes(std::size_t maxBytes) { maxBytes_ = maxBytes; }
    // Before sending only. Speaks https alone, for the address and every redirect (default: http and https).
    void SetHttpsOnly(bool httpsOnly) { httpsOnly_ = httpsOnly; }
    // Before sending only. Trusts only the certificates of this PEM text for TLS peers, in place of the system's
    // store (a local server's own authority); empty (the default) keeps the system's store.
    void SetTrustedCaPem(std::string pem) { trustedCaPem_ = std::move(pem); }

    // Starts the transfer (once). `completed` runs on the main thread in the frame step that ends it; a request
    // that cannot start completes in the next step with a connection error.
    void SendWebRequest(Completed completed = {});
    // Ends a running transfer with the error "Request aborted"; its callback runs in the next frame step.
    void Abort();

    bool isDone() const { return result_ != Result::InProgress; }
    Result result() const { return result_; }
    // Null on success; otherwise the transfer's error message ("HTTP/1.1 404 Not Found" for an HTTP error
    // status, the connection or time-out message else).
    const std::optional<std::string>& error() const { return error_; }
    // The HTTP status, 0 when none was received.
    long responseCode() const { return responseCode_; }
    const std::vector<std::uint8_t>& data() const { return body_; }
    std::string text() const { return std::string(body_.begin(), body_.end()); }
    // A response header by name, case-insensitively; null when absent.
    std::optional<std::string> GetResponseHeader(std::string_view name) const;
    // Takes one line of the response head as the transfer receives it (CRLF included): a status line starts the
    // headers of a new response, a "Name: value" line adds a header, anything else is ignored.
    void TakeResponseHeaderLine(std::string_view line);

    // Advances every transfer once and completes the finished ones. The frame step calls it; a caller outside
    // the frame loop (a tool) may call it too.
    static void Pump();
    // Transfers sent and not yet completed.
    static int ActiveCount();
    // Blocks until one of the running transfers' connections has something for the next Pump, or the timeout
    // passes (rounded up to whole milliseconds); false at once when none runs. For loops that would otherwise
    // pump on a fixed pace while they wait on the network.
    static bool WaitForTraffic(std::chrono::steady_clock::duration timeout);
    // Advances the running transfers outside the frame step until none runs or the timeout passes; the finished
    // ones complete (their callbacks run) in the next Pump, as if they had finished there. True when none runs.
    // For a frame loop whose frames must each find every transfer started before them finished (a seeded session
    // against a local server), whatever the network's pace.
    static bool Settle(std::chrono::steady_clock::duration timeout);
    // The same until `giveUp`; reads no clock when none runs.
    static bool Settle(std::chrono::steady_clock::time_point giveUp);

private:
    struct Transfer;
    friend struct Transfer;
    static std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user);

    WebRequest(std::string url, std::string method);
    void Finish(Result result, std::optional<std::string> error);
    // Advances the running transfers once and moves the finished ones, completed but their callbacks not yet run,
    // to `done`.
    static void Advance(std::vector<std::shared_ptr<WebRequest>>& done);

    std::string url_;
    std::string method_;
    std::vector<std::uint8_t> postBody_;
    std::map<std::string, std::string> requestHeaders_;
    std::chrono::milliseconds timeout_{0};
    std::size_t maxBytes_ = 0;
    bool httpsOnly_ = false;
    std::string trustedCaPem_;
    bool tooLarge_ = false;
    bool sent_ = false;
    Completed completed_;

    Result result_ = Result::InProgress;
    std::optional<std::string> error_;
    long responseCode_ = 0;
    std::string statusLine_;
    std::vector<std::uint8_t> body_;
    std::vector<std::pair<std::string, std::string>> responseHeaders_;

    std::unique_ptr<Transfer> transfer_;
};

}  // namespace engine
