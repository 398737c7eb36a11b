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
#include "tools/cli/ToolFiles.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) { return toolcli::ReadFile(path); }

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

// Where byte `at` of `text` lies, as "line L, column C" (both from 1).
std::string Place(const std::string& text, std::size_t at) {
    at = std::min(at, text.size());
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + at, '\n'));
    const std::size_t lineStart = text.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t column = lineStart == std::string::npos || at == 0 ? at : at - lineStart - 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(std::max<std::size_t>(column, 1));
}

// What in a description is not of the shape the packer reads: the JSON library's words without their
// "[json.exception...]" tag ("key 'assets' not found", "type must be string, but is number").
std::string Shape(const nlohmann::json::exception& e) {
    std::string words = e.what();
    const std::size_t tagEnd = words.find("] ");
    if (words.rfind("[json.exception.", 0) == 0 && tagEnd != std::string::npos) words.erase(0, tagEnd + 2);
    return words;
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
    nlohmann::json description;
    try {
        description = nlohmann::json::parse(sourcesText);
    } catch (const nlohmann::json::parse_error& e) {
        std::cerr << "bundlepack: " << sourcesFile << " is not JSON (" << Place(sourcesText, e.byte) << ")\n";
        return 1;
    }
    if (!description.is_object() || !description.contains("bundles") || !description["bundles"].is_array()) {
        std::cerr << "bundlepack: " << sourcesFile << " has no \"bundles\" list\n";
        return 1;
    }
    std::string reading = sourcesFile;
    try {
        const fs::path out = outFolder;
        nlohmann::json bundles = description["bundles"];
        for (const int code : bundlepack::GeneratedMachines(sources.parent_path())) {
            reading = "machine " + std::to_string(code) + "'s bundles";
            for (const auto& bundle : bundlepack::MachineBundles(sources.parent_path(), code))
                bundles.push_back(bundle);
        }
        int written = 0;
        for (const auto& bundle : bundles) {
            reading = sourcesFile + ", bundle " + std::to_string(written + 1);
            const std::string name = bundle.at("name").get<std::string>();
            reading = sourcesFile + ", bundle " + name;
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
    } catch (const nlohmann::json::exception& e) {
        std::cerr << "bundlepack: " << reading << " is not as a bundle is described: " << Shape(e) << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "bundlepack: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
