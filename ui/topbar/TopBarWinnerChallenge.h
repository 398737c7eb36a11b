#pragma once
// The top bar's two winner-challenge flags, kept beside the bar so that the events scene and the winner page
// (above it) and the bar's own winner routine (TopBar) share them: the first announcement has been seen (set by
// the events scene when the winner page opens with argument 0), and the winner page opened from the bar is up
// (set by the bar when it opens the page, cleared by the page when it is destroyed). Main thread only; a new
// process starts with both false.

class TopBarWinnerChallenge {
public:
    static inline bool WinnerChallenge_IsOpened = false;
    static inline bool WinnerChallenge_IsShow = false;
};
