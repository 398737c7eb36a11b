#pragma once
// How the engine fetches a bundle's bytes: a transport starts transfers, a transfer reports progress and ends
// with the bytes or an error. The engine's own transport is WebBundleTransport (libcurl, stepped on the main
// thread's frame loop); tests hand in a fake one (CachedBundleDownload::SetTransport). Main thread only: Start and
// every transfer member are called from the frame loop's thread, and a transfer changes only during frame steps.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class WebRequest;

class BundleTransfer {
public:
    virtual ~BundleTransfer() = default;
    virtual bool isDone() const = 0;
    // 0..1 while running (0 while the size is unknown); 1 once done.
    virtual float progress() const = 0;
    // Null on success, else what failed (the connection, the HTTP status, the size limit).
    virtual std::optional<std::string> error() const = 0;
    // The bytes of a finished transfer, once.
    virtual std::vector<std::uint8_t> TakeData() = 0;
    virtual void Abort() = 0;
};

class BundleTransport {
public:
    virtual ~BundleTransport() = default;
    // A GET of `url` that ends with an error as soon as the body passes `maxBytes`.
    virtual std::shared_ptr<BundleTransfer> Start(const std::string& url, std::size_t maxBytes) = 0;
};

// Bundles over http(s) with the engine's WebRequest; progress is the share of the announced Content-Length.
class WebBundleTransport : public BundleTransport {
public:
    // Trusted authorities for TLS peers (PEM), empty for the system's store.
    std::string trustedCaPem;
    // Limit for one transfer, connecting included.
    std::chrono::milliseconds timeout{std::chrono::minutes(10)};

    std::shared_ptr<BundleTransfer> Start(const std::string& url, std::size_t maxBytes) override;
};

}  // namespace engine
