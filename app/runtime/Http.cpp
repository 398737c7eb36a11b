/*
 * Builds escaped URLs and runs HTTP transfers as coroutines on the registered component. Both
 * download calls fill an HttpRequest and pass it to Download, which enters it in the shared table
 * and starts DoRequest; Complete then takes it out of the table and calls back. requestsLock
 * guards the table and is never held while a callback runs, so a callback may start another
 * download.
 */
#include "app/runtime/Http.h"

#include <cctype>
#include <string_view>

#include "app/log/Debugger.h"
#include "app/text/LowerCase.h"
#include "platform/engine/device/WebRequest.h"
#include "platform/engine/resources/Texture2D.h"

namespace {

// The parameter is unsigned because std::isalnum is undefined for negative values, which a plain
// char above 0x7F can be.
bool IsUnreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

// "%" is among the allowed characters, so text that is already escaped is not escaped twice: "%20"
// stays "%20". EscapeComponent, in contrast, turns it into "%2520".
bool IsUrlCharacter(unsigned char c, std::string_view alsoAllowed) {
    static constexpr std::string_view subDelims = "!$&'()*+,;=:@/%";
    return IsUnreserved(c) || subDelims.find(static_cast<char>(c)) != std::string_view::npos ||
           alsoAllowed.find(static_cast<char>(c)) != std::string_view::npos;
}

// Writes the high four bits, then the low four: a space, 0x20, becomes "%20". With a signed char
// the shift could give a negative index into the digits.
void AppendEscaped(std::string& out, unsigned char c) {
    static const char* hex = "0123456789ABCDEF";
    out.push_back('%');
    out.push_back(hex[c >> 4]);
    out.push_back(hex[c & 15]);
}

// Percent-encodes what URL syntax does not allow in this part.
std::string EscapePart(std::string_view part, std::string_view alsoAllowed) {
    std::string out;
    for (char ch : part) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsUrlCharacter(c, alsoAllowed)) {
            out.push_back(ch);
        } else {
            AppendEscaped(out, c);
        }
    }
    return out;
}

// Percent-encodes everything but the unreserved characters: a key or value of a query pair.
std::string EscapeComponent(std::string_view text) {
    std::string out;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out.push_back(ch);
        } else {
            AppendEscaped(out, c);
        }
    }
    return out;
}

// The result is a view into the caller's text and must not outlive it. Text of white space only
// gives an empty view.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

}  // namespace

void Http::Initialize() {
    // Both Start and Download come here, in either order. The flag is tested under the lock, so a
    // later call keeps the existing table and the requests in it.
    std::lock_guard lock(requestsLock);
    if (isInitialize) return;
    _requests = std::make_unique<std::map<std::string, std::shared_ptr<HttpRequest>>>();
    isInitialize = true;
}

std::string Http::EscapeDataString(std::string_view text) { return EscapeComponent(text); }

bool Http::IsAbsoluteUri(const std::optional<std::string>& url) {
    // A null address is not absolute. White space is not trimmed here, so an address with a
    // leading space gives false although CreateUrl would accept it.
    if (!url) return false;
    const std::string lower = LowerCase(*url);
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

std::string Http::CreateUrl(const std::string& url, const std::optional<QueryParameters>& queryParameters) {
    std::string_view rest = Trim(url);
    std::string scheme = "http";
    if (const auto mark = rest.find("://");
        mark != std::string_view::npos && rest.substr(0, mark).find_first_of("/?#") == std::string_view::npos) {
        scheme = LowerCase(rest.substr(0, mark));
        rest.remove_prefix(mark + 3);
    }
    const auto authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    rest = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);

    std::string userInfo;
    // The last "@" ends the user information, so an earlier one stays part of it.
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        userInfo = EscapePart(authority.substr(0, at), "") + "@";
        authority.remove_prefix(at + 1);
    }
    std::string host(authority);
    std::string port;
    const auto colon = host.rfind(':');
    // In a bracketed IPv6 host the last colon may lie inside the brackets. A "]" after it shows
    // that it separates no port, and the host is then left whole.
    if (colon != std::string::npos && host.find(']', colon) == std::string::npos) {
        port = host.substr(colon + 1);
        host.resize(colon);
    }
    host = LowerCase(host);
    // Scheme and port are compared as text: "http" with "80" drops the port, while "https" with
    // "80" keeps it.
    if ((scheme == "http" && port == "80") || (scheme == "https" && port == "443")) port.clear();

    const auto queryAt = rest.find('?');
    const auto fragmentAt = rest.find('#');
    // npos is the largest size value, so the minimum picks whichever mark exists, and the whole
    // rest when neither does.
    std::string_view path = rest.substr(0, std::min(queryAt, fragmentAt));
    std::string_view query;
    // A "?" after the "#" is part of the fragment: "/p#a?b" has the fragment "a?b" and no query.
    if (queryAt != std::string_view::npos && (fragmentAt == std::string_view::npos || queryAt < fragmentAt)) {
        query = rest.substr(queryAt + 1,
                            fragmentAt == std::string_view::npos ? std::string_view::npos : fragmentAt - queryAt - 1);
    }
    std::string_view fragment = fragmentAt == std::string_view::npos ? std::string_view() : rest.substr(fragmentAt + 1);

    std::string out = scheme + "://" + userInfo + host + (port.empty() ? "" : ":" + port);
    out += path.empty() ? "/" : EscapePart(path, "");
    // Pairs are written in the given order and repeated keys are kept. The pair "a b" and "c&d"
    // becomes "a%20b=c%26d", so the "&" in the value cannot start another pair. A fragment in the
    // address is still added after them.
    if (queryParameters && !queryParameters->empty()) {
        std::string joined;
        for (const auto& [key, value] : *queryParameters) {
            if (!joined.empty()) joined += "&";
            joined += EscapeComponent(key) + "=" + EscapeComponent(value);
        }
        out += "?" + joined;
    } else if (queryAt != std::string_view::npos && (fragmentAt == std::string_view::npos || queryAt < fragmentAt)) {
        // The test is on the mark, not on the text after it, so an address ending in a bare "?"
        // keeps it. The same holds for "#" below.
        out += "?" + EscapePart(query, "?");
    }
    if (fragmentAt != std::string_view::npos) out += "#" + EscapePart(fragment, "?#");
    return out;
}

void Http::DownloadStringAsync(const std::string& url, HttpRequest::StringCallback completed,
                               std::optional<std::vector<std::uint8_t>> postData, std::optional<Headers> header) {
    auto request = std::make_shared<HttpRequest>();
    request->Url = url;
    request->PostData = std::move(postData);
    request->Header = std::move(header);
    // Only the text callback is set, and Complete decides by the callbacks present whether to read
    // the body as text or as an image.
    request->StringCompleted = std::move(completed);
    Download(std::move(request));
}

void Http::DownloadImageAsync(const std::string& url, HttpRequest::ImageCallback completed,
                              std::optional<std::vector<std::uint8_t>> postData, std::optional<Headers> header) {
    auto request = std::make_shared<HttpRequest>();
    request->Url = url;
    request->PostData = std::move(postData);
    request->Header = std::move(header);
    request->ImageCompleted = std::move(completed);
    Download(std::move(request));
}

// Takes the request out of the table but does not stop its transfer: DoRequest owns a reference of
// its own, and the callback still comes. An unknown id changes nothing.
void Http::RemoveRequest(const std::string& id) {
    std::lock_guard lock(requestsLock);
    if (_requests) _requests->erase(id);
}

std::size_t Http::PendingCount() {
    std::lock_guard lock(requestsLock);
    return _requests ? _requests->size() : 0;
}

// The component that woke last runs the transfers started from then on.
void Http::Awake() { _current = this; }

void Http::Start() { Initialize(); }

void Http::OnDestroy() {
    // Clears the pointer only if it is this component's own, so destroying an older one does not
    // unregister its successor.
    if (_current == this) _current = nullptr;
}

void Http::Download(std::shared_ptr<HttpRequest> request) {
    Initialize();
    {
        // The inner block releases the lock before RemoveRequest below takes it again; std::mutex
        // must not be locked twice by one thread.
        std::lock_guard lock(requestsLock);
        _requests->emplace(request->Id, request);
    }
    if (_current == nullptr || !_current->IsAlive()) {
        AppUtilities::Debugger::Error("Http: no live Http component to run the transfer of {0}", request->Url);
        RemoveRequest(request->Id);
        const HttpRequest::Error error = std::string("No live Http component to run the transfer");
        // On this path the callback runs before the download call returns, so the caller must be
        // ready for it by then.
        if (request->StringCompleted) request->StringCompleted(error, std::nullopt);
        if (request->ImageCompleted) request->ImageCompleted(error, nullptr);
        return;
    }
    _current->StartCoroutine(DoRequest(std::move(request)));
}

// The request is taken by value so that the coroutine frame owns it while suspended. A reference
// could dangle once Download has returned.
engine::Routine Http::DoRequest(std::shared_ptr<HttpRequest> request) {
    // The presence of PostData selects POST, so an empty body that is present is still posted.
    request->Www = request->PostData ? engine::WebRequest::Post(request->Url, *request->PostData)
                                     : engine::WebRequest::Get(request->Url);
    if (request->Header) {
        for (const auto& [name, value] : *request->Header) request->Www->SetRequestHeader(name, value);
    }
    request->Www->SetTimeout(std::chrono::milliseconds(request->Timeout));
    request->Www->SendWebRequest();
    // The request holds the transfer until it completes; the condition only looks at it. (A shared handle
    // captured by a temporary inside co_await is not released reliably by every compiler.)
    const engine::WebRequest* www = request->Www.get();
    co_await engine::WaitUntil([www] { return www->isDone(); });
    Complete(request);
}

void Http::Complete(const std::shared_ptr<HttpRequest>& request) {
    // Removal comes first, so PendingCount no longer includes this transfer when its callback
    // runs.
    RemoveRequest(request->Id);
    std::shared_ptr<engine::WebRequest> www = std::move(request->Www);
    HttpRequest::Error error;
    std::optional<std::string> text;
    std::shared_ptr<engine::Texture2D> texture;
    if (!www->error()) {
        if (request->StringCompleted) text = www->text();
        if (request->ImageCompleted) {
            texture = std::make_shared<engine::Texture2D>(1, 1);
            // A body that does not decode is logged but is no transfer error: the callback gets a
            // null error and the texture object created above. Only a failed transfer passes a
            // null texture.
            if (!texture->LoadImage(www->data())) {
                AppUtilities::Debugger::Error("Http: the response of {0} is not a PNG or JPEG image", request->Url);
            }
        }
    } else {
        error = *www->error();
    }
    // Text, image and error have been taken by now, so the transfer's handle can be let go before
    // the callbacks run.
    www.reset();
    if (request->StringCompleted) request->StringCompleted(error, text);
    if (request->ImageCompleted) request->ImageCompleted(error, texture);
}
