/*
 * Obtains a bundle from the cache or through the transport and opens both by the same route. A
 * cached copy is finished before LoadFromCacheOrDownload returns; otherwise the caller has to keep
 * polling isDone, because the poll that finds the transfer finished also parses, stores and
 * creates the bundle. The transport and size limit are shared by all downloads and are read when a
 * transfer starts.
 */
#include "platform/engine/bundles/CachedBundleDownload.h"

#include "platform/engine/bundles/Caching.h"
#include "platform/engine/core/Log.h"

namespace engine {

namespace {

struct State {
    std::shared_ptr<BundleTransport> transport;
    std::size_t maxBytes = BundleFormat::MaxBundleBytes;
};

State& S() {
    static State state;
    return state;
}

// The last part of the address: the bundle's name.
std::string NameOf(const std::string& url) {
    // The query is cut off first, since a slash inside it would be taken for the last separator:
    // "a/b?x=1/2" gives "b".
    const auto query = url.find('?');
    const std::string path = url.substr(0, query);
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void CachedBundleDownload::SetTransport(std::shared_ptr<BundleTransport> transport) {
    S().transport = std::move(transport);
}

BundleTransport& CachedBundleDownload::transport() {
    // Setting a null transport thus brings the default one back at the next use.
    if (!S().transport) S().transport = std::make_shared<WebBundleTransport>();
    return *S().transport;
}

void CachedBundleDownload::SetMaxBytes(std::size_t maxBytes) {
    S().maxBytes = maxBytes > 0 ? maxBytes : BundleFormat::MaxBundleBytes;
}

std::size_t CachedBundleDownload::maxBytes() { return S().maxBytes; }

std::shared_ptr<CachedBundleDownload> CachedBundleDownload::LoadFromCacheOrDownload(std::string url,
                                                                                    std::uint32_t version) {
    std::shared_ptr<CachedBundleDownload> download(new CachedBundleDownload(std::move(url), version));
    if (auto cached = Caching::Load(download->url_, version)) {
        // Must be set before Open, which uses it to choose between storing the bytes and removing
        // a bad entry.
        download->fromCache_ = true;
        download->Open(std::move(*cached));
        return download;
    }
    download->transfer_ = transport().Start(download->url_, maxBytes());
    return download;
}

void CachedBundleDownload::Open(std::vector<std::uint8_t> bytes) {
    done_ = true;
    try {
        auto file = BundleFile::Read(bytes);
        // Runs after Read, so bytes that fail the format checks are not put in the cache.
        if (!fromCache_) Caching::Store(url_, version_, bytes);
        bundle_ = AssetBundle::Create(NameOf(url_), std::move(file));
    } catch (const BundleError& e) {
        Debug::LogError(std::string(fromCache_ ? "cached " : "downloaded ") + "bundle " + url_ +
                        " refused: " + e.what());
        // Without the removal, the next load of this address and version would meet the same
        // refused copy instead of downloading. This download itself does not fall back to the
        // transport.
        if (fromCache_) Caching::Remove(url_, version_);
    }
}

bool CachedBundleDownload::isDone() {
    if (done_) return true;
    if (!transfer_ || !transfer_->isDone()) return false;
    // Moving the transfer out clears transfer_, so its result is taken once.
    const auto transfer = std::move(transfer_);
    if (auto failed = transfer->error()) {
        done_ = true;
        error_ = std::move(failed);
        return true;
    }
    Open(transfer->TakeData());
    return true;
}

// Only reports: it can reach 1 before isDone has been polled and the bundle opened.
float CachedBundleDownload::progress() const {
    if (done_) return 1.0f;
    return transfer_ ? transfer_->progress() : 0.0f;
}

// Ends an unfinished download with an error, so code polling isDone stops waiting. After
// completion it leaves the bundle and the recorded result alone.
void CachedBundleDownload::Dispose() {
    if (transfer_) transfer_->Abort();
    transfer_.reset();
    if (!done_) {
        done_ = true;
        error_ = "Request aborted";
    }
}

}  // namespace engine
