#pragma once
// The player's look at the inbox in a `lumora play` session (--inbox). Once the lobby is free and the store's
// lists are known (the inbox shows its offers only then; a machine's screen asks for them), the player opens the
// inbox from the bottom bar, writes each row it shows (its kind, text and coins), collects every coin gift one
// after another (the row goes and the top bar shows the new balance), closes it, and writes the broadcast list of
// other players' wins. While it is at it, Busy holds the player's tile tap back, and so does HoldsPlayer while the
// player is in the lobby and the lists are still on their way (the lobby asks for them after login), for at most
// GiveUp, after which the player goes on without the inbox; Pending keeps the session going until it is done (a
// player taken into a machine first reads it once a script's "leave" brings them back to the lobby). Observe runs once
// a frame on the main thread, after the engine's step.

#include <chrono>
#include <string>

#include "platform/engine/core/Ref.h"

class InboxItemBe;
class Transcript;

class InboxPlayer {
public:
    static constexpr int PauseFrames = 23;
    // After a coin gift's row has gone its coins land; the player then waits for the top bar's counter to roll
    // to them (a tenth of the gap every 0.1 s: some 9 s for 25,000 coins), for at most RollFrames.
    static constexpr int LandFrames = 45 * 1;
    static constexpr int RollFrames = 45 * 15;
    // The most the player waits for the inbox to show its rows, or for a collect, in wall-clock time (the bundles
    // and the server's answers come in real time, whatever --speed makes of the frames).
    static constexpr std::chrono::seconds GiveUp{30};

    InboxPlayer(Transcript& transcript, bool enabled)
        : transcript_(transcript), step_(enabled ? Step::Waiting : Step::Done) {}

    void Observe();
    bool Busy() const { return step_ != Step::Waiting && step_ != Step::Done; }
    bool Pending() const { return step_ != Step::Done; }
    bool HoldsPlayer() const { return step_ == Step::Waiting && inLobby_; }

private:
    enum class Step { Waiting, Opening, Collecting, Closing, Broadcasts, Done };

    void Read();
    bool CollectNext();
    void Go(Step step);

    Transcript& transcript_;
    Step step_;
    int frames_ = 0;
    bool inLobby_ = false;
    std::chrono::steady_clock::time_point since_ = std::chrono::steady_clock::now();
    engine::Ref<InboxItemBe> collecting_;
};
