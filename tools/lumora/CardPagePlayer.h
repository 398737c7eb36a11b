#pragma once
// The player's answer to the card challenge page ("LumoraEventLumoraChallenge", the top bar's card challenge),
// wherever it opens (the lobby at login, the machine screen after an earned card). On the lobby's store view the
// player looks at its three offers, writes them and closes the page. On the main view, after a look the player
// opens the first face-down card and watches its reveal, one card after another; when a tap opens nothing (no opening
// left) or no card is left face down, the player closes the page. Busy while the page is open, so that the
// player's other taps wait. Observe runs once a frame on the main thread, after the engine's step.

class Transcript;

class CardPagePlayer {
public:
    static constexpr int LookFrames = 45;

    explicit CardPagePlayer(Transcript& transcript) : transcript_(transcript) {}
    void Observe();
    bool Busy() const { return busy_; }

private:
    Transcript& transcript_;
    bool busy_ = false;
    int frames_ = 0;
    // The last tap has not started a reveal (yet).
    bool tapUnanswered_ = false;
};
