/*
 * Runs HTTP transfers on one shared libcurl multi handle, created by the first send together with
 * the frame step that calls Pump. SendWebRequest configures an easy handle and puts the request in
 * the running list; Advance drives the transfers, records results and moves finished requests out.
 * Callbacks run only from Pump, so whatever ends elsewhere (a failed start, Abort, Settle) is
 * parked in finishedEarly until then. The two lists hold the shared pointers that keep a sent
 * request alive. The code takes no locks, so all calls belong on one thread.
 */
#include "platform/engine/device/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/engine/core/KeyExchangeGroups.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/FrameServices.h"

namespace engine {

// The libcurl side of one request, owned by it from sending until completion. The easy handle must
// have left the multi handle before this is destroyed, so both Abort and Advance remove it first.
struct WebRequest::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The easy handle goes before the header list, because libcurl does not copy the list and
        // the handle points at it until cleaned up.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }

    // Keeps the status line and headers of the last response (after redirects or a 100 Continue).
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user);
};

namespace {

struct Registry {
    CURLM* multi = nullptr;
    int stepId = 0;
    // Sent and not yet completed: holds each request alive.
    std::vector<std::shared_ptr<WebRequest>> running;
    // Completed outside a pump (could not start, aborted, finished while settling): callbacks wait for the next pump.
    std::vector<std::shared_ptr<WebRequest>> finishedEarly;
};

// The registry lives until the process ends: a request kept by another static object (a bundle download left in a
// manager's table, say) is aborted when that object is destroyed at exit, which may come after this file's statics.
Registry& State() {
    static Registry& registry = *new Registry;
    return registry;
}

// Creates the multi handle and registers the frame step on first use, so a program that sends
// nothing pays for neither. SendWebRequest calls it before anything can fail, which ensures that a
// Pump will come to deliver even a failed start.
CURLM* Multi() {
    Registry& state = State();
    if (!state.multi) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        state.multi = curl_multi_init();
        state.stepId = FrameServices::Add([] { WebRequest::Pump(); });
    }
    return state.multi;
}

std::string Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return std::string(text);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// Called by libcurl for each chunk of the body. The limit is tested before appending, so body_
// never grows past maxBytes_: with a limit of 10 and 8 bytes held, a chunk of 2 is taken and a
// chunk of 3 ends the transfer.
std::size_t WebRequest::WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* request = static_cast<WebRequest*>(user);
    const std::size_t bytes = size * count;
    if (request->maxBytes_ > 0 && request->body_.size() + bytes > request->maxBytes_) {
        // libcurl reports the refusal below as a plain write error; this flag lets Advance give
        // the real reason.
        request->tooLarge_ = true;
        return CURL_WRITEFUNC_ERROR;  // ends the transfer
    }
    auto* first = reinterpret_cast<std::uint8_t*>(data);
    request->body_.insert(request->body_.end(), first, first + bytes);
    return bytes;
}

std::size_t WebRequest::Transfer::OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<WebRequest*>(user)->TakeResponseHeaderLine(std::string_view(data, size * count));
    // libcurl treats any other count than the one it passed in as a failure and would end the
    // transfer.
    return size * count;
}

void WebRequest::TakeResponseHeaderLine(std::string_view line) {
    if (line.rfind("HTTP/", 0) == 0) {
        statusLine_ = Trimmed(line);
        responseHeaders_.clear();
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        responseHeaders_.emplace_back(Trimmed(line.substr(0, colon)), Trimmed(line.substr(colon + 1)));
    }
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), "GET"));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::vector<std::uint8_t> body) {
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(url), "POST"));
    request->postBody_ = std::move(body);
    return request;
}

WebRequest::WebRequest(std::string url, std::string method) : url_(std::move(url)), method_(std::move(method)) {}

WebRequest::~WebRequest() = default;

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    if (sent_) {
        Debug::LogWarning("WebRequest: headers cannot change once the request is sent");
        return;
    }
    // A header line must stay one line.
    if (name.find_first_of("\r\n:") != std::string::npos || value.find_first_of("\r\n") != std::string::npos) {
        Debug::LogError("WebRequest: refused a header with a line break or a colon in its name: " + name);
        return;
    }
    requestHeaders_[name] = value;
}

// Returns the first match when a header came more than once.
std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
    for (const auto& [key, value] : responseHeaders_) {
        if (EqualsIgnoreCase(key, name)) return value;
    }
    return std::nullopt;
}

void WebRequest::SendWebRequest(Completed completed) {
    if (sent_) {
        Debug::LogWarning("WebRequest: a request is sent only once: " + url_);
        return;
    }
    // Set before anything can fail and never cleared: a request that could not start cannot be
    // sent again, a new one is needed.
    sent_ = true;
    completed_ = std::move(completed);
    CURLM* multi = Multi();
    Registry& state = State();

    auto transfer = std::make_unique<Transfer>();
    transfer->easy = curl_easy_init();
    if (!transfer->easy) {
        Finish(Result::ConnectionError, "Cannot start the transfer");
        // The caller may already have dropped its handle, so this reference keeps the request
        // alive until Pump has run the callback.
        state.finishedEarly.push_back(shared_from_this());
        return;
    }
    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
    // Lets Advance find its way from a finished easy handle back to the request.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, static_cast<void*>(this));
    // The buffer sits inside the heap-allocated Transfer, so its address stays valid when
    // ownership moves to transfer_ below.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // The key exchange offers the groups the realtime link offers, fastest first, not the system's order.
    curl_easy_setopt(easy, CURLOPT_SSL_EC_CURVES, engine::KeyExchangeGroups);
    const char* protocols = httpsOnly_ ? "https" : "http,https";
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // An eleventh redirect fails the transfer, which is reported as a ConnectionError.
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    if (!trustedCaPem_.empty()) {
        // The copy flag makes libcurl keep its own bytes, since this blob structure is gone at the
        // end of the block.
        curl_blob authority{trustedCaPem_.data(), trustedCaPem_.size(), CURL_BLOB_COPY};
        curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &authority);
    }
    if (timeout_.count() > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout_.count()));
    if (method_ == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody_.size()));
        // libcurl does not copy these bytes, so postBody_ must stay unchanged while the transfer
        // runs. An empty vector may give a null pointer, which libcurl would take as a request to
        // read the body through a callback; a non-null pointer with size 0 sends an empty body.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS,
                         postBody_.empty() ? "" : reinterpret_cast<const char*>(postBody_.data()));
    }
    for (const auto& [name, value] : requestHeaders_) {
        // "Name;" sends a header with an empty value; "Name:" would remove it.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        // The append copies the text, so the temporary line may go out of scope.
        transfer->headers = curl_slist_append(transfer->headers, line.c_str());
    }
    if (transfer->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    transfer_ = std::move(transfer);
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        transfer_.reset();
        Finish(Result::ConnectionError, "Cannot start the transfer");
        state.finishedEarly.push_back(shared_from_this());
        return;
    }
    state.running.push_back(shared_from_this());
}

// Does nothing before sending or after completion, so a finished result is never overwritten. The
// callback is not run from here but left to the next Pump, so the caller is not re-entered.
void WebRequest::Abort() {
    if (isDone() || !sent_) return;
    Registry& state = State();
    if (transfer_) {
        curl_multi_remove_handle(state.multi, transfer_->easy);
        transfer_.reset();
    }
    // Taken before the erase, which may drop the last other reference and would then destroy the
    // request in the middle of this method.
    const auto self = shared_from_this();
    std::erase(state.running, self);
    Finish(Result::ConnectionError, "Request aborted");
    state.finishedEarly.push_back(self);
}

void WebRequest::Finish(Result result, std::optional<std::string> error) {
    result_ = result;
    error_ = std::move(error);
}

bool WebRequest::WaitForTraffic(std::chrono::steady_clock::duration timeout) {
    Registry& state = State();
    if (!state.multi || state.running.empty()) return false;
    // Rounding up keeps a wait of 300 microseconds at 1 ms; cut to 0 it would return at once and
    // make the caller's loop spin. Negative timeouts become 0 below.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(timeout).count();
    int ready = 0;
    curl_multi_poll(state.multi, nullptr, 0, static_cast<int>(std::max<long long>(0, ms)), &ready);
    return ready > 0;
}

void WebRequest::Advance(std::vector<std::shared_ptr<WebRequest>>& done) {
    Registry& state = State();
    if (!state.multi || state.running.empty()) return;
    int stillRunning = 0;
    // Does what can be done without blocking; finished transfers are then collected from the
    // message queue.
    curl_multi_perform(state.multi, &stillRunning);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(state.multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        char* privateData = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &privateData);
        const auto* raw = reinterpret_cast<const WebRequest*>(privateData);
        const auto found = std::find_if(state.running.begin(), state.running.end(),
                                        [raw](const std::shared_ptr<WebRequest>& r) { return r.get() == raw; });
        if (found == state.running.end()) continue;
        // Copied before the erase, as the running list may hold the only reference.
        std::shared_ptr<WebRequest> request = *found;
        state.running.erase(found);

        // The message is valid only until its handle leaves the multi handle, so result and status
        // are read before the removal below.
        const CURLcode code = message->data.result;
        long status = 0;
        curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
        request->responseCode_ = status;
        // Tested first because exceeding the limit also sets a failing code, whose text would hide
        // the cause. The partial body is dropped.
        if (request->tooLarge_) {
            request->body_.clear();
            request->Finish(Result::ConnectionError,
                            "Response larger than " + std::to_string(request->maxBytes_) + " bytes");
        } else if (code != CURLE_OK) {
            const std::string detail =
                request->transfer_->errorText[0] ? request->transfer_->errorText : curl_easy_strerror(code);
            request->Finish(Result::ConnectionError, detail);
        } else if (status >= 400) {
            request->Finish(Result::ProtocolError,
                            request->statusLine_.empty() ? "HTTP " + std::to_string(status) : request->statusLine_);
        } else {
            request->Finish(Result::Success, std::nullopt);
        }
        curl_multi_remove_handle(state.multi, message->easy_handle);
        request->transfer_.reset();
        done.push_back(std::move(request));
    }
}

bool WebRequest::Settle(std::chrono::steady_clock::duration timeout) {
    return Settle(std::chrono::steady_clock::now() + timeout);
}

// Alternates Advance with short waits until the running list is empty. Advance comes before the
// deadline check, so even a deadline already past gives each transfer one step.
bool WebRequest::Settle(std::chrono::steady_clock::time_point giveUp) {
    Registry& state = State();
    // Nothing running (the common case, asked before every frame): no clock read.
    if (state.running.empty()) return true;
    while (!state.running.empty()) {
        Advance(state.finishedEarly);
        if (state.running.empty()) break;
        // Compared before it is subtracted: a first look's deadline is the clock's earliest point, which the
        // difference would overflow.
        const auto now = std::chrono::steady_clock::now();
        if (giveUp <= now) return false;
        // Waits at most 1 ms at a time, and less when traffic arrives, so the deadline is checked
        // often.
        WaitForTraffic(std::min<std::chrono::steady_clock::duration>(giveUp - now, std::chrono::milliseconds(1)));
    }
    return true;
}

void WebRequest::Pump() {
    Registry& state = State();
    // No transfer running and none waiting to complete (most frames): nothing to advance.
    if (!state.multi || (state.running.empty() && state.finishedEarly.empty())) return;

    std::vector<std::shared_ptr<WebRequest>> done;
    // Early finishers go first, ahead of those Advance adds. Swapping into a local list also lets
    // callbacks send or abort requests: anything they add to finishedEarly waits for the next Pump
    // and does not disturb this loop.
    done.swap(state.finishedEarly);
    Advance(done);

    for (const auto& request : done) {
        // Moved out so that it runs once and its captures are released afterwards; a callback that
        // captured its own request's shared pointer would otherwise keep it alive forever.
        Completed completed = std::move(request->completed_);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly.
        request->completed_ = nullptr;
        if (!completed) continue;
        try {
            completed(*request);
        } catch (const std::exception& error) {
            Debug::LogError(std::string("WebRequest: a completion callback failed: ") + error.what());
        }
    }
}

// Counts early finishers too, until Pump takes them over; inside a callback the requests of that
// Pump are no longer counted.
int WebRequest::ActiveCount() { return static_cast<int>(State().running.size() + State().finishedEarly.size()); }

}  // namespace engine
