#pragma once
// The reels a screen line names, counted from 1 (given from 0): "reel 2", "reels 1 and 3", "reels 1, 2 and 5";
// Numbered names other things so ("grid 2", "grids 2 and 3").

#include <cstdint>
#include <string>
#include <vector>

namespace ReelNames {

inline std::string Numbered(const std::string& one, const std::string& many, const std::vector<std::int32_t>& items) {
    std::string text = (items.size() == 1 ? one : many) + " ";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
        text += std::to_string(items[i] + 1);
    }
    return text;
}

inline std::string Of(const std::vector<std::int32_t>& reels) { return Numbered("reel", "reels", reels); }

}  // namespace ReelNames
