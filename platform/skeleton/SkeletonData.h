#pragma once
// What a skeleton can play: its animations by name, each with its length. Headless there are no bones or
// images; the names and lengths are all that playing needs. A description lists them as "name:seconds" entries
// separated by commas, as templates and bundles give them:
//
//   "win:1.5, idle:0.8, animation2:2"
//
// Names hold no ':' or ','; lengths are finite and not negative. A bad entry is logged and left out; the others
// stay usable.

#include <map>
#include <string>
#include <string_view>

namespace skeleton {

class SkeletonData {
public:
    // `source` names the description in log lines.
    static SkeletonData Parse(std::string_view description, std::string_view source = "skeleton");

    void Add(std::string name, float seconds);
    // The animation's length, or a negative value when the skeleton has no animation of that name.
    float Duration(std::string_view name) const;
    bool Has(std::string_view name) const { return Duration(name) >= 0.0f; }
    int animationCount() const { return static_cast<int>(animations_.size()); }

private:
    std::map<std::string, float, std::less<>> animations_;
};

}  // namespace skeleton
