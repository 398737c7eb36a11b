#pragma once
// Loads that the download-manager stand-ins of the tests hand out: one that is over at once, and one that is over
// after a number of polls, as a download that takes frames.

#include <memory>
#include <utility>

#include "app/services/IBundleService.h"

namespace bundles_test {

// A finished load of one asset, or of nothing.
class DoneLoad : public IBundleLoad {
public:
    explicit DoneLoad(std::shared_ptr<engine::BundleAsset> asset) : asset_(std::move(asset)) {}
    bool IsDone() override { return true; }
    float Progress() override { return 1.0f; }
    std::shared_ptr<engine::BundleAsset> Asset() override { return asset_; }

private:
    std::shared_ptr<engine::BundleAsset> asset_;
};

// A load that is done when asked `frames` times after the first (at the first ask for 0); its asset, or nothing,
// only once it is done.
class PolledLoad : public IBundleLoad {
public:
    PolledLoad(int frames, std::shared_ptr<engine::BundleAsset> asset) : frames_(frames), asset_(std::move(asset)) {}
    bool IsDone() override { return frames_-- <= 0; }
    float Progress() override { return frames_ <= 0 ? 1.0f : 0.0f; }
    std::shared_ptr<engine::BundleAsset> Asset() override { return frames_ < 0 ? asset_ : nullptr; }

private:
    int frames_;
    std::shared_ptr<engine::BundleAsset> asset_;
};

}  // namespace bundles_test
