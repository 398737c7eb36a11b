#pragma once
// The configuration's list of install media sources whose players may see interstitials
// (InterstitialsConfig.AF_Source): names separated by "|" or ",", blanks around a name ignored. A source is
// listed only when it equals one whole name of the list: "Facebook" is not listed by "Facebook Ads", nor "Ads".
// An empty source is never listed.

#include <optional>
#include <string>
#include <string_view>

class MediaSourceList {
public:
    static bool Contains(const std::optional<std::string>& list, std::string_view source);
};
