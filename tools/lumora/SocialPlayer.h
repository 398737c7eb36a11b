#pragma once
// The player's side of the social network in a `lumora play` session: what the social client finds at start and
// how the player answers its login dialog, chosen with --social. With an answer chosen, the player also taps the
// social-login button of the loading screen's tip when the tip is offered. The network's answers are those of one
// demo account; its access token is made afresh for each run and never printed.

#include <memory>
#include <string>

class Transcript;
namespace social {
class AccessToken;
}

class SocialPlayer {
public:
    // The outcomes --social accepts; "none" (the default) finds no session and leaves a dialog unanswered.
    static bool IsOutcome(const std::string& outcome);
    static const std::string& Outcomes();

    SocialPlayer(std::string outcome, Transcript& transcript);
    // Sets up the social client before the app starts.
    void Begin();
    // Each frame: taps the tip's button (only while `tipMayBeTapped`: no bonus page is open over the lobby, which a
    // person answers first), answers the dialog after a moment, and writes what changed.
    void Observe(bool tipMayBeTapped = true);

    static constexpr const char* DemoUserId = "1000000000001";
    static constexpr const char* DemoName = "Lumora Player";

private:
    bool Answers() const { return outcome_ != "none"; }
    void AnswerDialog();
    // The demo account's token of this run, as the network hands it out.
    std::shared_ptr<social::AccessToken> DemoToken() const;

    std::string outcome_;
    Transcript& transcript_;
    std::string token_;
    bool tipTapped_ = false;
    bool dialogOpen_ = false;
    int dialogFrames_ = 0;
    bool loginStarted_ = false;
    bool profileComplete_ = false;
    bool failed_ = false;
};
