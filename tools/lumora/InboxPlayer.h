#pragma once
// The player's look at the inbox in a `lumora play` session (--inbox). Once the lobby is free and the store's
// lists are known (the inbox shows its offers only then; a machine's screen asks for them), the player opens the
// inbox from the bottom bar, writes each row it shows (its kind, text and coins), collects every coin gift one
// after another (the row goes and the top bar shows the new balance), closes it, and writes the broadcast list of
// other players' wins. While it is at it, Busy holds the player's tile tap back; Pending keeps the session going
// until it is done (a script that ends with "leave" comes back to the lobby for it). Observe runs once a frame on
// the main thread, after the engine's step.

#include <chrono>
#include <string>

#include "platform/engine/core/Ref.h"

class InboxItemBe;
class Transcript;

class InboxPlayer {
public:
    static constexpr int PauseFrames = 23;
    // After a coin gift's row has gone: its coins land and the top bar's counter rolls to them.
    static constexpr int LandFrames = 45 * 3;
    // The most the player waits for the inbox to show its rows, or for a collect, in wall-clock time (the bundles
    // and the server's answers come in real time, whatever --speed makes of the frames).
    static constexpr std::chrono::seconds GiveUp{30};

    InboxPlayer(Transcript& transcript, bool enabled)
        : transcript_(transcript), step_(enabled ? Step::Waiting : Step::Done) {}

    void Observe();
    bool Busy() const { return step_ != Step::Waiting && step_ != Step::Done; }
    bool Pending() const { return step_ != Step::Done; }

private:
    enum class Step { Waiting, Opening, Collecting, Closing, Broadcasts, Done };

    void Read();
    bool CollectNext();
    void Go(Step step);

    Transcript& transcript_;
    Step step_;
    int frames_ = 0;
    std::chrono::steady_clock::time_point since_ = std::chrono::steady_clock::now();
    engine::Ref<InboxItemBe> collecting_;
};
