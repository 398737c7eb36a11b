/*
 * Stands in for the network and the engine's shared state, so that a bundle test decides when and
 * how each download ends. Code under test reaches FakeTransport through CachedBundleDownload, and
 * each Start leaves a running FakeTransfer in a list that the test shares. The test then sets a
 * transfer's fields itself or calls FinishAll, and steps frames so the engine can notice.
 * BundleFixture resets the engine, the cache and the system info both before and after each test,
 * because they are static and would carry over.
 */
#pragma once
// Shared pieces of the bundle tests: a transport whose transfers the test ends by hand, a clean engine with a
// cache folder of its own per test, and small bundles.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/bundles/BundleFormat.h"
#include "platform/engine/bundles/BundleTransport.h"
#include "platform/engine/bundles/CachedBundleDownload.h"
#include "platform/engine/bundles/Caching.h"
#include "platform/engine/bundles/SystemInfo.h"
#include "platform/engine/device/Application.h"

namespace bundles_test {

// 45 frames make one second, so a test turns seconds into frames by multiplying by 45.
constexpr float kFrame = 1.0f / 45.0f;

class FakeTransfer : public engine::BundleTransfer {
public:
    bool isDone() const override { return done; }
    float progress() const override { return done ? 1.0f : share; }
    std::optional<std::string> error() const override { return failure; }
    std::vector<std::uint8_t> TakeData() override { return bytes; }
    void Abort() override { aborted = true; }

    std::string url;
    bool done = false;
    float share = 0.0f;
    std::optional<std::string> failure;
    std::vector<std::uint8_t> bytes;
    bool aborted = false;
};

// Serves `files` by address; an address it does not hold fails with a 404 when ended.
class FakeTransport : public engine::BundleTransport {
public:
    // The transfer is held by both the caller and `started`, so a test can still end it or read
    // `aborted` after the caller has let go. The size limit is not applied here.
    std::shared_ptr<engine::BundleTransfer> Start(const std::string& url, std::size_t /*maxBytes*/) override {
        auto transfer = std::make_shared<FakeTransfer>();
        transfer->url = url;
        started.push_back(transfer);
        return transfer;
    }
    // Ends every running transfer with its file (or the 404).
    void FinishAll() {
        // Transfers already done are passed over, so one the test ended by hand keeps its own
        // bytes or failure.
        for (const auto& transfer : started) {
            if (transfer->done) continue;
            transfer->done = true;
            const auto file = files.find(transfer->url);
            if (file == files.end()) {
                transfer->failure = "HTTP/1.1 404 Not Found";
            } else {
                transfer->bytes = file->second;
            }
        }
    }

    std::map<std::string, std::vector<std::uint8_t>> files;
    std::vector<std::shared_ptr<FakeTransfer>> started;
};

inline std::vector<std::uint8_t> SmallBundle(const std::string& assetName) {
    return engine::BundleWriter()
        .AddTemplate(assetName, R"({"name": ")" + assetName + R"(", "children": [{"name": "Reels"}]})")
        .AddText("SlotData", "<SlotData />")
        .AddSprite("Bg", 1280, 720)
        .AddClip("BgAu", 30.0f, 44100, 2)
        .Finish();
}

class BundleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumora-bundles-XXXXXX").string();
        // mkdtemp writes the folder's real name over the six X characters in place, which is why
        // the pattern is a modifiable string and why no two tests share a folder.
        folder = ::mkdtemp(pattern.data());
        engine::Engine::Reset();
        engine::Caching::Reset();
        engine::SystemInfo::Reset();
        engine::Application::SetPersistentDataPath(folder.string());
        transport = std::make_shared<FakeTransport>();
        engine::CachedBundleDownload::SetTransport(transport);
        engine::CachedBundleDownload::SetMaxBytes(0);
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::CachedBundleDownload::SetTransport(nullptr);
        engine::CachedBundleDownload::SetMaxBytes(0);
        engine::Caching::Reset();
        engine::SystemInfo::Reset();
        // With an error code passed in, remove_all reports a failure there instead of throwing, so
        // a folder that cannot be removed does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    static void Frames(int count) { engine::Engine::StepFrames(count, kFrame); }

    std::filesystem::path folder;
    std::shared_ptr<FakeTransport> transport;
};

}  // namespace bundles_test
