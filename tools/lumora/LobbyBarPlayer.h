#pragma once
// The player's look at the lobby bottom bar's buttons in a `lumora play` session (--lobby-bar). Once the lobby is
// free and the purchase catalogue is ready, the player taps Buy, looks at the store it opens (the coin store, or
// the running time-limited store) and closes it with the back key; then, when the bar offers the video bonus
// within GiveUp, taps it and waits for the video's reward (whose coins line the transcript writes); last, taps the social-login
// button (or the social page button of a linked player), which restarts the login with the social account. While
// it is at it, Busy holds the player's tile tap back, and so does HoldsPlayer while it is still to be done and the
// player is in the lobby (a player taken into a machine first does it once back in the lobby). Observe runs once
// a frame on the main thread, after the engine's step.

#include <chrono>
#include <cstdint>
#include <string>

class Transcript;

class LobbyBarPlayer {
public:
    static constexpr int PauseFrames = 23;
    static constexpr int LookFrames = 68;
    // The most the player waits for a store to open, the video button to show or the video's reward to land, in
    // wall-clock time (the server's answers come in real time, whatever --speed makes of the frames).
    static constexpr std::chrono::seconds GiveUp{30};

    LobbyBarPlayer(Transcript& transcript, bool enabled)
        : transcript_(transcript), step_(enabled ? Step::Waiting : Step::Done) {}

    void Observe();
    bool Busy() const { return step_ != Step::Waiting && step_ != Step::Done; }
    bool HoldsPlayer() const { return step_ != Step::Done && inLobby_; }

private:
    enum class Step { Waiting, Buying, Looking, Closing, Video, Rewarding, Social, Done };

    void Go(Step step);
    bool TimedOut() const { return std::chrono::steady_clock::now() - since_ > GiveUp; }
    void Social();

    Transcript& transcript_;
    Step step_;
    int frames_ = 0;
    bool inLobby_ = false;
    std::int64_t coinsBefore_ = 0;
    std::chrono::steady_clock::time_point since_ = std::chrono::steady_clock::now();
};
