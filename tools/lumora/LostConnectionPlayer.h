#pragma once
// The player's answer to the lost-connection dialog in a `lumora play` session: once the dialog has shown for a
// moment, the player taps its reconnect button, which starts the login again from the configuration. While the
// server stays away that login fails too and the dialog comes back; the player taps again each time, so the
// session logs in again as soon as the server is back.

class Transcript;

class LostConnectionPlayer {
public:
    explicit LostConnectionPlayer(Transcript& transcript) : transcript_(transcript) {}
    // Each frame: counts the frames the dialog has shown and taps its button when they are enough.
    void Observe();

    // A second at 45 frames a second: the dialog's pop-up (0.45 s) is over and the transcript has written it.
    static constexpr int TapAfterFrames = 45;

private:
    Transcript& transcript_;
    int shownFrames_ = 0;
};
