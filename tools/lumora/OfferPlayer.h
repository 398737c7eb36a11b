#pragma once
// The player's answer to the special-offer scene in a `lumora play` session. When the bankrupt offer or the
// first-purchase offer shows a tier, or the welcome offer its pack, the player looks at it for a moment, writes
// what it offers (each package's coins and price) and declines with the page's close button, so the bankrupt offer walks its cascade
// down to the scene's close. While the scene is open the player does nothing else.

#include <string>

class Transcript;

class OfferPlayer {
public:
    explicit OfferPlayer(Transcript& transcript) : transcript_(transcript) {}
    // Each frame; true while the special-offer scene is open.
    bool Observe();

    // The look at a tier before declining it: its pop-in (0.45 s) is over.
    static constexpr int LookFrames = 45;

private:
    // What shows now ("tier 1 of the bankrupt offer" and its packages), empty when nothing does.
    std::string Showing() const;
    // Taps the close button of what shows; false when it has none.
    bool Decline();

    Transcript& transcript_;
    std::string shown_;
    int shownFrames_ = 0;
};
