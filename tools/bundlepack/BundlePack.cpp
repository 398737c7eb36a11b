// bundlepack: packs the bundle sources that assets/Bundles.json lists into bundle files under the download layout
//   <out>/<platform>_1/<texture folder>/<bundle>            machines, tiles, tile effects, loading pictures
//   <out>/<platform>_1/<texture folder>/Promote/<bundle>    promotion art
//   <out>/<platform>_1/<texture folder>/Inbox/<bundle>      inbox art
// for both texture folders ("ASTC", "ETC2"; the placeholder art is the same in both). A bundle's file is its name
// in lower case; its assets keep their names.
//
// usage: bundlepack SOURCES.json OUT_DIR PLATFORM   (bundlepack --help lists it)
//
// SOURCES.json: { "bundles": [ { "kind": "" | "Promote" | "Inbox", "name": "SlotMachine_1",
//                                "assets": [ { "name": "...", "template": "file.json" }  (object template)
//                                            { "name": "...", "inline": "{...}" }        (object template text)
//                                            { "name": "...", "text": "file.xml" }       (text asset)
//                                            { "name": "...", "sprite": [w, h] }         (size-only sprite)
//                                            { "name": "...", "clip": [seconds, hz, channels] } ] } ] }
// Besides the bundles listed there, every machine whose folder Bundles/Machines/<code> holds a Machine.json gets
// its standard bundles made from its definition and that manifest (MachineBundles.h).
// File paths are relative to the folder of SOURCES.json and may not leave it.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/engine/bundles/BundleFormat.h"
#include "tools/bundlepack/MachineBundles.h"
#include "tools/cli/ToolCommandLine.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A source file named relative to the sources folder, refused when it climbs out of it.
fs::path SourceFile(const fs::path& root, const std::string& relative) {
    const fs::path path = fs::path(relative).lexically_normal();
    if (path.is_absolute() || path.empty() || *path.begin() == "..") {
        throw std::runtime_error("source path outside the sources folder: " + relative);
    }
    return root / path;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::vector<std::uint8_t> Pack(const nlohmann::json& bundle, const fs::path& root) {
    engine::BundleWriter writer;
    for (const auto& asset : bundle.at("assets")) {
        const std::string name = asset.at("name").get<std::string>();
        if (asset.contains("template") || asset.contains("inline")) {
            const std::string text = asset.contains("inline")
                                         ? asset["inline"].get<std::string>()
                                         : ReadFile(SourceFile(root, asset["template"].get<std::string>()));
            // A malformed template stops the build here, not on a device.
            if (!nlohmann::json::accept(text)) throw std::runtime_error("template " + name + " is not JSON");
            writer.AddTemplate(name, text);
        } else if (asset.contains("text")) {
            writer.AddText(name, ReadFile(SourceFile(root, asset["text"].get<std::string>())));
        } else if (asset.contains("sprite")) {
            writer.AddSprite(name, asset["sprite"].at(0).get<float>(), asset["sprite"].at(1).get<float>());
        } else if (asset.contains("clip")) {
            const auto& clip = asset["clip"];
            writer.AddClip(name, clip.at(0).get<float>(), clip.at(1).get<std::uint32_t>(),
                           clip.at(2).get<std::uint16_t>());
        } else {
            throw std::runtime_error("asset " + name + " names no content");
        }
    }
    return writer.Finish();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app(
        "Packs the bundles a sources file lists, and every machine's standard bundles, into bundle files "
        "under the download layout OUT_DIR/PLATFORM_1/{ASTC,ETC2}/[Promote/|Inbox/]<bundle>.",
        "bundlepack");
    toolcli::AddVersion(app);
    std::string sourcesFile;
    std::string outFolder;
    std::string platform;
    app.add_option("SOURCES.json", sourcesFile,
                   "the bundles to pack (assets/Bundles.json); the files it names lie beside it")
        ->required()
        ->type_name("");
    app.add_option("OUT_DIR", outFolder, "the folder to write the bundles under")->required()->type_name("");
    app.add_option("PLATFORM", platform, "the platform of the layout's first folder (Android)")
        ->required()
        ->type_name("");
    if (const auto exit = toolcli::Parse(app, argc, argv)) return *exit;
    // A sources file that cannot be read is a command line to correct, like a bad option.
    const fs::path sources = sourcesFile;
    std::string sourcesText;
    try {
        sourcesText = ReadFile(sources);
    } catch (const std::exception& e) {
        return toolcli::Refuse(app, e.what());
    }
    try {
        const fs::path out = outFolder;
        const auto description = nlohmann::json::parse(sourcesText);
        nlohmann::json bundles = description.at("bundles");
        for (const int code : bundlepack::GeneratedMachines(sources.parent_path())) {
            for (const auto& bundle : bundlepack::MachineBundles(sources.parent_path(), code))
                bundles.push_back(bundle);
        }
        int written = 0;
        for (const auto& bundle : bundles) {
            const std::string name = bundle.at("name").get<std::string>();
            const std::string kind = bundle.value("kind", "");
            if (!engine::BundleFormat::IsPlainName(name)) throw std::runtime_error("bundle name is not plain: " + name);
            if (!kind.empty() && kind != "Promote" && kind != "Inbox") {
                throw std::runtime_error("bundle " + name + " has an unknown kind " + kind);
            }
            const auto bytes = Pack(bundle, sources.parent_path());
            for (const char* textures : {"ASTC", "ETC2"}) {
                fs::path folder = out / (platform + "_1") / textures;
                if (!kind.empty()) folder /= kind;
                fs::create_directories(folder);
                std::ofstream file(folder / Lower(name), std::ios::binary | std::ios::trunc);
                file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
                if (!file) throw std::runtime_error("cannot write " + (folder / Lower(name)).string());
            }
            ++written;
        }
        std::cout << "bundlepack: " << written << " bundles for " << platform << "\n";
    } catch (const std::exception& e) {
        std::cerr << "bundlepack: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
