#pragma once
// The configuration's list of install media sources whose players may see interstitials
// (InterstitialsConfig.AF_Source): names separated by "|" or ",", blanks around a name ignored. A source is
// listed only when it equals one whole name of the list: "Facebook" is not listed by "Facebook Ads", nor "Ads".
// An empty source is never listed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MediaSourceList {
public:
    static bool Contains(const std::optional<std::string>& list, std::string_view source);

    // The same answers for a caller that asks often: the names are split once and kept with the text they came
    // from. Each call compares the list passed in with that text and splits again only when it differs (a new or
    // edited configuration), so an answer never comes from an old list. Not shared between threads.
    class Kept {
    public:
        bool Contains(const std::optional<std::string>& list, std::string_view source);

    private:
        std::string text_;
        std::vector<std::string> names_;  // trimmed, the empty ones left out
        // The last source asked about, as given, with its answer for the kept names.
        std::optional<std::string> lastSource_;
        bool lastAnswer_ = false;
    };
};
