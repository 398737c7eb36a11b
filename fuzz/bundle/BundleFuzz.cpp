// bundle_fuzz: bundle files as a download brings them. The reader must refuse anything malformed with its one
// error type; a file it accepts must load every asset it lists without reading out of bounds.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/engine/bundles/AssetBundle.h"
#include "platform/engine/bundles/BundleFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        auto file = engine::BundleFile::Read(std::span<const std::uint8_t>(data, size));
        const auto entries = file.entries();
        auto bundle = engine::AssetBundle::Create("fuzz", std::move(file));
        for (const auto& entry : entries) bundle->LoadAsset(entry.name, entry.kind);
        bundle->Unload(true);
    } catch (const engine::BundleError&) {}
    return 0;
}
