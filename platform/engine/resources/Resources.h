#pragma once
// Built-in resources shipped in the assets folder, loaded by path without extension: "Data/ConfigSetting" finds
// assets/Data/ConfigSetting, then .xml, .json and .txt. The assets root is the source tree's assets/ folder unless
// set at start.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    static void SetAssetsRoot(std::string root);
    static const std::string& assetsRoot();

    // The file's text, or nothing when no such resource exists. Paths that are absolute or climb out of the
    // assets folder ("..") are refused (logged).
    static std::optional<std::string> LoadText(std::string_view path);
};

}  // namespace engine
