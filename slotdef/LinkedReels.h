#pragma once
// Reels that run linked: a lead reel carries one column of symbols, and each reel that follows it shows the same
// column, cell for cell, moving and stopping with it. Both sides read one layout: the server draws a group's
// column once (on its source reel's strip) and copies it to every reel of the group; the client feeds, scrolls
// and stops a group by its lead. A reel alone is a group of one whose lead is itself.
//
// A layout names, per reel, the lead it follows (itself for a lead) and, per lead, the reel whose strip feeds
// the group. A group's reels are consecutive, the lead first.

#include <cstdint>
#include <utility>
#include <vector>

#include "slotdef/Window.h"

namespace slotdef {

class LinkedReels {
public:
    LinkedReels() = default;
    // `lead[r]`: the lead of reel r (r itself for a lead); `source[r]`: for a lead, the reel whose strip feeds it.
    LinkedReels(std::vector<int> lead, std::vector<int> source) : lead_(std::move(lead)), source_(std::move(source)) {}

    int Reels() const { return static_cast<int>(lead_.size()); }
    bool IsLead(int reel) const { return Has(reel) && lead_[At(reel)] == reel; }
    bool IsFollower(int reel) const { return Has(reel) && lead_[At(reel)] != reel; }
    int LeadOf(int reel) const { return Has(reel) ? lead_[At(reel)] : reel; }
    // The reel whose strip feeds reel's group.
    int SourceOf(int reel) const {
        const int lead = LeadOf(reel);
        return Has(lead) && At(lead) < source_.size() ? source_[At(lead)] : reel;
    }
    // The reels that follow `reel` (none for a follower or a reel alone), in reel order.
    std::vector<int> FollowersOf(int reel) const {
        std::vector<int> followers;
        if (!IsLead(reel)) return followers;
        for (int r = reel + 1; r < Reels() && lead_[At(r)] == reel; ++r) followers.push_back(r);
        return followers;
    }
    // The last reel of reel's group: the reel index a group's stop or landing counts up to.
    int LastOfGroup(int reel) const {
        const int lead = LeadOf(reel);
        int last = lead;
        while (last + 1 < Reels() && lead_[At(last + 1)] == lead) ++last;
        return last;
    }
    // The lead of the group after the one of `reel` (-1 after the last group); -1 gives the first lead.
    int NextLead(int reel) const {
        const int next = reel < 0 ? 0 : LastOfGroup(reel) + 1;
        return next < Reels() ? next : -1;
    }

    // The drawn window with every group showing its source reel's column (and stop) on all its reels.
    template <typename Stops>
    void Link(Window& window, Stops* stops) const {
        for (int r = 0; r < Reels() && r < window.Reels; ++r) {
            const int source = SourceOf(r);
            if (source == r || source < 0 || source >= window.Reels) continue;
            for (int row = 0; row < window.Rows; ++row) window.At(r, row) = window.At(source, row);
            if (stops != nullptr && At(r) < stops->size() && At(source) < stops->size())
                (*stops)[At(r)] = (*stops)[At(source)];
        }
    }

private:
    bool Has(int reel) const { return reel >= 0 && reel < Reels(); }
    static std::size_t At(int reel) { return static_cast<std::size_t>(reel); }

    std::vector<int> lead_;
    std::vector<int> source_;
};

}  // namespace slotdef
