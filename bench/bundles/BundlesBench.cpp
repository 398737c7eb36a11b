// Cost of the bundle paths a player waits on: loading a cached machine bundle (read from the cache folder,
// checked, parsed) and instantiating its machine object, per bundle; and the cache lookup that tiles and
// promotions make before every download decision.
//
// The machine bundle here is the size of a real one: a machine object of kReels reels with kRows cells each, its
// definition text and kSprites size-only sprites and kClips clips.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/bundles/BundleAsset.h"
#include "platform/engine/bundles/BundleFormat.h"
#include "platform/engine/bundles/CachedBundleDownload.h"
#include "platform/engine/bundles/Caching.h"
#include "platform/engine/objects/GameObject.h"

namespace {

constexpr int kReels = 5;
constexpr int kRows = 4;
// Symbol icons, covers, backgrounds and frames of a machine.
constexpr int kSprites = 300;
// Music, reel, win and per-symbol sounds.
constexpr int kClips = 60;
// The definition text of a machine with its strips and pay lines.
constexpr std::size_t kDefinitionBytes = 40 * 1024;
// Cached entries besides the one looked up: about four bundles for each of eighty machines.
constexpr int kOtherEntries = 320;

const std::string kUrl = "https://store/Android_1/ASTC/slotmachine_1";

std::string MachineTemplate() {
    std::string reels;
    for (int r = 0; r < kReels; ++r) {
        std::string cells;
        for (int c = 0; c < kRows; ++c)
            cells += std::string(c ? "," : "") + R"({"name": "Cell)" + std::to_string(c) + "\"}";
        reels +=
            std::string(r ? "," : "") + R"({"name": "Reel)" + std::to_string(r) + R"(", "children": [)" + cells + "]}";
    }
    return R"({"name": "SlotMachine_1", "children": [{"name": "Bg"}, {"name": "Reels", "children": [)" + reels +
           R"(]}, {"name": "ReelsSticky"}]})";
}

std::vector<std::uint8_t> MachineBundle() {
    engine::BundleWriter writer;
    writer.AddTemplate("SlotMachine_1", MachineTemplate());
    writer.AddText("SlotData_1", std::string(kDefinitionBytes, 'x'));
    for (int i = 0; i < kSprites; ++i) writer.AddSprite("Sprite" + std::to_string(i), 256, 256);
    for (int i = 0; i < kClips; ++i) writer.AddClip("symbol" + std::to_string(i), 1.5f, 44100, 2);
    return writer.Finish();
}

struct CacheFolder {
    CacheFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumora-bundle-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
        engine::Caching::SetCacheFolder(path);
        engine::Caching::Store(kUrl, 1, MachineBundle());
        for (int i = 0; i < kOtherEntries; ++i) engine::Caching::Store(kUrl + std::to_string(i), 1, {1, 2, 3});
    }
    ~CacheFolder() {
        engine::Caching::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

void BM_LoadCachedMachineAndInstantiate(benchmark::State& state) {
    CacheFolder cache;
    for (auto _ : state) {
        auto download = engine::CachedBundleDownload::LoadFromCacheOrDownload(kUrl, 1);
        if (!download->isDone() || !download->assetBundle()) {
            state.SkipWithError("the cached machine bundle did not load");
            break;
        }
        auto machine = std::dynamic_pointer_cast<engine::TemplateAsset>(
            download->assetBundle()->LoadAsset("SlotMachine_1", engine::BundleAssetKind::Template));
        engine::GameObject* copy = machine ? machine->Instantiate() : nullptr;
        benchmark::DoNotOptimize(copy);
        download->assetBundle()->Unload(true);
        // The copy goes at the end of a frame; that frame is not part of the load.
        state.PauseTiming();
        engine::Object::Destroy(copy);
        engine::Engine::Step(1.0f / 45.0f);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoadCachedMachineAndInstantiate)->Unit(benchmark::kMillisecond);

void BM_CacheLookup(benchmark::State& state) {
    CacheFolder cache;
    for (auto _ : state) benchmark::DoNotOptimize(engine::Caching::IsVersionCached(kUrl, 1));
}
BENCHMARK(BM_CacheLookup)->Unit(benchmark::kMicrosecond);

}  // namespace
