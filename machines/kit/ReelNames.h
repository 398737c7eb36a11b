#pragma once
// The reels a screen line names, counted from 1 (given from 0): "reel 2", "reels 1 and 3", "reels 1, 2 and 5".

#include <cstdint>
#include <string>
#include <vector>

namespace ReelNames {

inline std::string Of(const std::vector<std::int32_t>& reels) {
    std::string text = reels.size() == 1 ? "reel " : "reels ";
    for (std::size_t i = 0; i < reels.size(); ++i) {
        if (i > 0) text += i + 1 == reels.size() ? " and " : ", ";
        text += std::to_string(reels[i] + 1);
    }
    return text;
}

}  // namespace ReelNames
