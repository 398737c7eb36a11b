#pragma once
// The engine's cached bundle download: a bundle by address and version, served from the versioned cache
// (Caching) when it holds that address at that version, else fetched through the transport, checked, stored
// in the cache and loaded.
//
//   auto www = engine::CachedBundleDownload::LoadFromCacheOrDownload(url, 3);
//   ... each frame: if (www->isDone()) { if (www->error()) ...; else if (auto b = www->assetBundle()) ...; }
//
// A fetched file that is not a valid bundle (wrong magic, a size or checksum that does not match its table of
// contents, anything out of bounds) is refused: the download ends without error text and without a bundle, the
// reason is logged, and nothing is cached. A cached file that no longer reads is dropped from the cache the same
// way, so the next request fetches it again. A body larger than maxBytes() is cut off as an error. Main thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/bundles/AssetBundle.h"
#include "platform/engine/bundles/BundleTransport.h"

namespace engine {

class CachedBundleDownload {
public:
    static std::shared_ptr<CachedBundleDownload> LoadFromCacheOrDownload(std::string url, std::uint32_t version);

    // The transport of later downloads; null restores the engine's web transport.
    static void SetTransport(std::shared_ptr<BundleTransport> transport);
    static BundleTransport& transport();
    // The size limit of later downloads (BundleFormat::MaxBundleBytes unless set; 0 or less restores it).
    static void SetMaxBytes(std::size_t maxBytes);
    static std::size_t maxBytes();

    const std::string& url() const { return url_; }
    std::uint32_t version() const { return version_; }
    bool fromCache() const { return fromCache_; }

    // Looks at the transfer; once it has ended, checks and caches its bytes (once). True from then on.
    bool isDone();
    float progress() const;
    // The transfer's error text; null on success and for a refused file.
    const std::optional<std::string>& error() const { return error_; }
    // The loaded bundle once done; null for an error or a refused file.
    const std::shared_ptr<AssetBundle>& assetBundle() const { return bundle_; }
    // Ends a running transfer; the download is finished from then on.
    void Dispose();

private:
    CachedBundleDownload(std::string url, std::uint32_t version) : url_(std::move(url)), version_(version) {}
    void Open(std::vector<std::uint8_t> bytes);

    std::string url_;
    std::uint32_t version_;
    bool fromCache_ = false;
    bool done_ = false;
    std::optional<std::string> error_;
    std::shared_ptr<BundleTransfer> transfer_;
    std::shared_ptr<AssetBundle> bundle_;
};

}  // namespace engine
