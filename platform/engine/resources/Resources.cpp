/*
 * Turns a resource path into a file under one process-wide root folder and reads it whole.
 * LoadText checks the path first, then tries the extensions in turn and returns the first regular
 * file's contents.
 */
#include "platform/engine/resources/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/engine/core/Log.h"

namespace engine {
namespace {

// The build names the source tree's assets folder.
std::string DefaultRoot() { return LUMORA_ASSETS_ROOT; }

std::string& Root() {
    static std::string root = DefaultRoot();
    return root;
}

bool IsSafe(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    const std::filesystem::path p(path);
    for (const auto& part : p) {
        // Compares whole path parts, so "a..b" passes while "a/../b" is refused.
        if (part == "..") return false;
    }
    return path.find('\\') == std::string_view::npos && path.find('\0') == std::string_view::npos;
}

}  // namespace

void Resources::SetAssetsRoot(std::string root) { Root() = std::move(root); }

const std::string& Resources::assetsRoot() { return Root(); }

std::optional<std::string> Resources::LoadText(std::string_view path) {
    if (!IsSafe(path)) {
        Debug::LogError("Resources: refused the path '" + std::string(path) + "'");
        return std::nullopt;
    }
    const std::filesystem::path base = std::filesystem::path(Root()) / std::string(path);
    for (const char* extension : {"", ".xml", ".json", ".txt"}) {
        std::filesystem::path candidate = base;
        // Appends without replacing: "Data/v1.2" becomes "Data/v1.2.xml".
        candidate += extension;
        std::error_code ec;
        // With an error code the test does not throw; a lookup error counts as no file.
        if (!std::filesystem::is_regular_file(candidate, ec)) continue;
        std::ifstream in(candidate, std::ios::binary);
        if (!in) {
            Debug::LogError("Resources: cannot read " + candidate.string());
            // A file that exists but does not open ends the search, and later extensions are not
            // tried.
            return std::nullopt;
        }
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    return std::nullopt;
}

}  // namespace engine
