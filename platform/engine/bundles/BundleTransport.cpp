/*
 * Carries bundle transfers over WebRequest: Start sets up and sends a request, and the transfer it
 * returns answers progress, error and data by asking that request.
 */
#include "platform/engine/bundles/BundleTransport.h"

#include <algorithm>
#include <charconv>

#include "platform/engine/device/WebRequest.h"

namespace engine {

namespace {

class WebBundleTransfer : public BundleTransfer {
public:
    explicit WebBundleTransfer(std::shared_ptr<WebRequest> request) : request_(std::move(request)) {}
    // Dropping the last reference to a running transfer therefore also stops its request.
    ~WebBundleTransfer() override { Abort(); }

    bool isDone() const override { return request_->isDone(); }
    float progress() const override {
        if (request_->isDone()) return 1.0f;
        const auto announced = request_->GetResponseHeader("Content-Length");
        if (!announced) return 0.0f;
        unsigned long long total = 0;
        const auto [end, ec] = std::from_chars(announced->data(), announced->data() + announced->size(), total);
        // An unreadable length counts as unknown, and a zero one would divide by zero below.
        if (ec != std::errc() || total == 0) return 0.0f;
        // 250 of 1000 announced bytes give 0.25; the clamp holds the result at 1 when more arrives
        // than was announced.
        return std::clamp(static_cast<float>(static_cast<double>(request_->data().size()) / static_cast<double>(total)),
                          0.0f, 1.0f);
    }
    std::optional<std::string> error() const override { return request_->error(); }
    std::vector<std::uint8_t> TakeData() override { return request_->data(); }
    void Abort() override {
        // A finished request is left alone, so its outcome can still be read.
        if (!request_->isDone()) request_->Abort();
    }

private:
    std::shared_ptr<WebRequest> request_;
};

}  // namespace

std::shared_ptr<BundleTransfer> WebBundleTransport::Start(const std::string& url, std::size_t maxBytes) {
    auto request = WebRequest::Get(url);
    // The limits and the authorities must be set before SendWebRequest starts the transfer.
    request->SetMaxBytes(maxBytes);
    request->SetTimeout(timeout);
    if (!trustedCaPem.empty()) request->SetTrustedCaPem(trustedCaPem);
    request->SendWebRequest();
    return std::make_shared<WebBundleTransfer>(std::move(request));
}

}  // namespace engine
