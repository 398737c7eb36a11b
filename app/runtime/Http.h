#pragma once
// Fire-and-forget HTTP transfers with a completion callback: a text or an image, optionally posting a body
// with extra headers. A scene component whose only role is to run the transfer routines; every operation is
// static. The component registers itself when its object wakes and prepares the request table when it starts;
// it must be live before a download starts (otherwise the download fails through its callback).
//
// A transfer error reaches the caller only through the callback's error argument. Each transfer is limited to
// its request's Timeout (30 s).

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/runtime/HttpRequest.h"
#include "platform/engine/objects/Component.h"

class Http : public engine::Component {
public:
    // Query pairs in the order they are written.
    using QueryParameters = std::vector<std::pair<std::string, std::string>>;
    using Headers = std::map<std::string, std::string>;

    // Once per process: creates the empty request table.
    static void Initialize();
    // True for an address that starts with "http://" or "https://", in any case.
    static bool IsAbsoluteUri(const std::optional<std::string>& url);
    // The absolute form of `url` (scheme and host lower-cased, default port dropped, "/" for an empty path,
    // characters outside URL syntax percent-encoded). When the pairs are not empty they replace the query as
    // key=value joined with "&"; keys and values are percent-encoded, so outside text cannot change the query.
    // Percent-encodes every byte but the unreserved characters (letters, digits, "-", ".", "_", "~"): a query
    // key or value, or a field of a form body.
    static std::string EscapeDataString(std::string_view text);
    static std::string CreateUrl(const std::string& url, const std::optional<QueryParameters>& queryParameters);
    static void DownloadStringAsync(const std::string& url, HttpRequest::StringCallback completed,
                                    std::optional<std::vector<std::uint8_t>> postData = std::nullopt,
                                    std::optional<Headers> header = std::nullopt);
    static void DownloadImageAsync(const std::string& url, HttpRequest::ImageCallback completed,
                                   std::optional<std::vector<std::uint8_t>> postData = std::nullopt,
                                   std::optional<Headers> header = std::nullopt);
    static void RemoveRequest(const std::string& id);

    // Transfers under way.
    static std::size_t PendingCount();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static void Download(std::shared_ptr<HttpRequest> request);
    static engine::Routine DoRequest(std::shared_ptr<HttpRequest> request);
    static void Complete(const std::shared_ptr<HttpRequest>& request);

    static inline Http* _current = nullptr;
    static inline std::unique_ptr<std::map<std::string, std::shared_ptr<HttpRequest>>> _requests;
    static inline bool isInitialize = false;
    static inline std::mutex requestsLock;
};
