/*
 * Turns JSON records into clips: Load reads one record and passes its length to MakeClip, and
 * LoadAll lists a folder on disk and calls Load for each record in it. LoadAll leaves out a record
 * that gives no clip and carries on with the rest.
 */
#include "platform/audio/ClipResources.h"

#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"

namespace audio {
namespace {

std::string LastPart(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Compares whole path parts, so "a..b" passes and "a/../b" is refused. An empty folder is refused
// as well.
bool IsInsideAssets(std::string_view folder) {
    if (folder.empty() || folder.front() == '/' || folder.find('\\') != std::string_view::npos ||
        folder.find('\0') != std::string_view::npos) {
        return false;
    }
    for (const auto& part : std::filesystem::path(folder)) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<AudioClip> ClipResources::Load(std::string_view path) {
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) return nullptr;
    // The false argument turns parse exceptions off; malformed text comes back as a discarded
    // value, which the next check catches.
    const nlohmann::json record = nlohmann::json::parse(*text, nullptr, false);
    if (record.is_discarded() || !record.is_object() || !record.contains("length") || !record["length"].is_number()) {
        engine::Debug::LogError("audio: the clip resource '" + std::string(path) +
                                "' is not a record with a length in seconds");
        return nullptr;
    }
    return MakeClip(LastPart(path), record["length"].get<float>());
}

std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> ClipResources::LoadAll(std::string_view folder) {
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    if (!IsInsideAssets(folder)) {
        engine::Debug::LogError("audio: refused the clip folder '" + std::string(folder) + "'");
        return clips;
    }
    const std::filesystem::path directory = std::filesystem::path(engine::Resources::assetsRoot()) / folder;
    // With the error code, opening a missing folder gives an empty range instead of an exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        if (!entry.is_regular_file(error) || entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        // The stem is both the map key and the last part of the path, so "btn.json" gives a clip
        // named "btn" under "btn".
        if (auto clip = Load(std::string(folder) + "/" + name)) clips[name] = std::move(clip);
    }
    return clips;
}

}  // namespace audio
