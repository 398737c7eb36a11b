#pragma once
// The player's answers to the lobby's pop-up chain after login in a `lumora play` session: the social-login bonus
// and gift-code panels (collected, or the error acknowledged), the wheel-sale offer, the time-limited store's
// pop-up, the event notices, the top bar's challenge pages but the card challenge's, and the guide's bankrupt bonus
// and purchasing notice (each looked at, then closed with the back key, but for the lucky-eggs collect view, where
// the player breaks an egg; the notice's purchasing-problems page is waited for while the guide builds it, up to
// HoldSeconds on the network clock), and, without a social-network answer, the loading screen's social-login tip
// ("Later"). A gift code given on the command line arrives as an attributed link
// once the lobby shows. While the chain may still bring a pop-up (until the lobby has been free for HoldSeconds on
// the frame clock, counted from the arrival of the art on its way, which is waited for up to HoldSeconds on the
// network clock) or one is open, Busy holds the player's tile tap back. Observe
// runs once a frame on the main thread, after the engine's step.

#include <functional>
#include <string>

class StoreSpecialTimeLimit_Festival_Store;
class Transcript;

class ChainPlayer {
public:
    // The chain's notices come 2 to 5 s after the lobby is free, their art first; a person looks at it that long.
    static constexpr float HoldSeconds = 8.0f;
    static constexpr int LookFrames = 45;
    // The guide's purchasing notice once it shows the purchasing-problems page.
    static constexpr const char* PurchasingPage = "the purchasing-problems page";

    // `openLink` opens the app through an attributed link with the given data (the attribution network's).
    // `answersTip`: no social-network answer was chosen, so the player taps "Later" on the loading screen's
    // social-login tip (which holds the loading screen, and the chain behind it, until answered).
    // `clockHeld`: whether the game clock stands while art comes down (a seeded session's ClockHold); then the
    // frame clock alone runs the hold. Null: it does not.
    ChainPlayer(Transcript& transcript, std::string giftCode, std::function<void(const std::string&)> openLink,
                bool answersTip, std::function<bool()> clockHeld = nullptr);
    void Observe();
    bool Busy() const { return busy_; }

private:
    // The lobby panel that shows, with what the player does and the press; false when none does.
    bool Panels();
    // Taps "Later" on the social-login tip after a look; true while it shows.
    bool Tip();
    // The chain's pop-up scene that is current; empty when none is.
    std::string PopupScene() const;
    // Writes the festival store's step and its three offers as the page shows them, before the player closes it.
    void WriteFestival(const StoreSpecialTimeLimit_Festival_Store& page);
    // The guide's purchasing notice is building its purchasing-problems page: its plain notice does not show.
    static bool PurchasingPageComing();
    // Writes the spin-collect challenge's reward while its page shows the collect view.
    void WriteSpinCollectReward();
    // The lucky-eggs page's collect view, which takes no back key: after a look the player breaks the first egg
    // that takes a tap and writes its prize as it rises; the page closes by itself. False when it does not show.
    bool BreakLuckyEgg();

    Transcript& transcript_;
    std::string giftCode_;
    std::function<void(const std::string&)> openLink_;
    bool giftSent_ = false;
    bool answersTip_ = false;
    std::function<bool()> clockHeld_;
    int tipFrames_ = 0;
    bool tipAnswered_ = false;
    bool busy_ = false;
    float heldSince_ = -1.0f;
    double networkHeldSince_ = 0.0;
    // When the pop-up looked at now first showed, on the network clock.
    double pageSince_ = 0.0;
    int frames_ = 0;
    std::string looking_;
    bool eggPrizeWritten_ = false;
};
