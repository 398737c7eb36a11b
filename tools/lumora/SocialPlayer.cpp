/*
 * Plays one chosen outcome of a social login against the social client and reports its progress in
 * the transcript. Begin prepares the client's session and profile answer before the app starts;
 * Observe then runs every frame, taps the tip's button, answers the dialog and compares the login
 * flags with those of the frame before. Each report is written when a flag turns on, so a state
 * that lasts many frames gives one line. The outcome "none" still reports changes but never taps
 * or answers.
 */
#include "tools/lumora/SocialPlayer.h"

#include <array>
#include <cstdio>
#include <random>

#include "net/LoginManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/social/SocialSdk.h"
#include "tools/lumora/Transcript.h"

namespace {

// How long the player looks at the dialog before answering it (45 frames a second).
constexpr int kDialogFrames = 45;

// The order here is the order in which Outcomes lists the names to the user.
constexpr std::array<const char*, 7> kOutcomes = {"none",  "session",  "login",        "cancel",
                                                  "error", "no-token", "profile-error"};

// Appends 32 random bytes as two hex digits each, so the token is "demo-" plus 64 digits, 69
// characters in all. The mask keeps each value within two digits, which with the terminator fill
// the three-character buffer.
std::string FreshToken() {
    std::random_device device;
    std::string token = "demo-";
    for (int i = 0; i < 32; ++i) {
        char digit[3];
        std::snprintf(digit, sizeof digit, "%02x", static_cast<unsigned>(device() & 0xffu));
        token += digit;
    }
    return token;
}

}  // namespace

bool SocialPlayer::IsOutcome(const std::string& outcome) {
    for (const char* known : kOutcomes)
        if (outcome == known) return true;
    return false;
}

// The text is built on the first call and kept for the whole run, so the returned reference stays
// valid. Of the seven names, the second to sixth follow a comma and the last follows " or ".
const std::string& SocialPlayer::Outcomes() {
    static const std::string text = [] {
        std::string list;
        for (std::size_t i = 0; i < kOutcomes.size(); ++i) {
            if (i > 0) list += i + 1 == kOutcomes.size() ? " or " : ", ";
            list += kOutcomes[i];
        }
        return list;
    }();
    return text;
}

SocialPlayer::SocialPlayer(std::string outcome, Transcript& transcript)
    : outcome_(std::move(outcome)), transcript_(transcript), token_(FreshToken()) {}

// Each call makes a new object around the same token string, so a kept session and a dialog login
// in one run carry the same token.
std::shared_ptr<social::AccessToken> SocialPlayer::DemoToken() const {
    auto token = std::make_shared<social::AccessToken>();
    token->TokenString = token_;
    token->UserId = DemoUserId;
    token->Permissions = {"public_profile", "email"};
    return token;
}

void SocialPlayer::Begin() {
    using social::SocialSdk;
    // Comes before the calls that set the session and profile, so that it cannot undo them.
    SocialSdk::Reset();
    if (outcome_ == "session") {
        SocialSdk::SetSession(true, DemoToken());
    } else if (outcome_ == "no-token") {
        // Logged in but with a null token: the case where the client claims a session that has
        // nothing to hand over.
        SocialSdk::SetSession(true, nullptr);
    }
    // For "profile-error" no answer is registered for "/me"; every other outcome, "none" included,
    // gets the demo profile.
    if (outcome_ != "profile-error") {
        social::GraphResult profile;
        profile.ResultDictionary =
            std::map<std::string, std::string>{{"id", DemoUserId}, {"name", DemoName}, {"email", "player@example.com"}};
        profile.RawResult = "{}";
        SocialSdk::SetGraphResult("/me", profile);
    }
}

void SocialPlayer::AnswerDialog() {
    auto result = std::make_shared<social::LoginResult>();
    if (outcome_ == "cancel") {
        transcript_.Line("the player cancels the social-network dialog");
        result->Cancelled = true;
    } else if (outcome_ == "error") {
        transcript_.Line("the social-network dialog reports an error");
        result->Error = "the network could not be reached";
    } else {
        // Every outcome but "cancel" and "error" succeeds here, so "session", "no-token" and
        // "profile-error" also log in if a dialog opens.
        transcript_.Line("the player logs in on the social-network dialog");
        result->ResultDictionary = std::map<std::string, std::string>{{"user_id", DemoUserId}};
        result->AccessToken = DemoToken();
    }
    social::SocialSdk::CompleteLogin(result);
}

void SocialPlayer::Observe(bool tipMayBeTapped) {
    using social::SocialSdk;
    // The button is found only while the tip shows.
    if (Answers() && !tipTapped_ && tipMayBeTapped && engine::Button::Click("FacebookLoginTip/FacebookBtn")) {
        // Never cleared, so one SocialPlayer taps the button at most once, even if the tip shows
        // again.
        tipTapped_ = true;
        transcript_.Line("the player taps the social-login button");
    }

    if (LoginManager::FB_IsLoginStart && !loginStarted_) {
        transcript_.Line(SocialSdk::IsLoggedIn() ? "social login: the social client has a kept session"
                                                 : "social login started");
        // A new login may complete a profile again, and clearing this lets that completion be
        // reported.
        profileComplete_ = false;
    }
    loginStarted_ = LoginManager::FB_IsLoginStart;

    const bool open = SocialSdk::IsLoginDialogOpen();
    if (open && !dialogOpen_) {
        dialogFrames_ = 0;
        transcript_.Line(Answers()
                             ? "social-network login dialog open"
                             : "social-network login dialog open; nobody answers it (--social chooses an answer)");
    }
    dialogOpen_ = open;
    // The frame that opens the dialog already counts as 1, so the answer comes on the 45th frame
    // that sees it open.
    if (open && Answers() && ++dialogFrames_ >= kDialogFrames) AnswerDialog();

    const LoginManager* login = LoginManager::Instance.get();
    const bool complete = login != nullptr && login->FB_IsProfileComplete;
    if (complete && !profileComplete_)
        transcript_.Line(std::string("social profile: ") + DemoName + " (id " + DemoUserId + ")");
    profileComplete_ = complete;

    // A failed login or profile sends the routine on to the guest login.
    const bool failed = LoginManager::FB_IsLoginError || (login != nullptr && login->FB_IsProfileError);
    // Either a login error or a profile error sets this, and the line comes once until both have
    // cleared.
    if (failed && !failed_) transcript_.Line("social login failed; the guest login follows");
    failed_ = failed;
}
