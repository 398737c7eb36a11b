#pragma once
// What the three timed challenge bars of the top bar (spin-collect, lucky eggs, card challenge) share: the start
// routine, the build of the bar's page copy from the challenge's "Promote" bundle, the bet check against the
// challenge's minimum bet, the minimum-bet tip, the tap, the icon jump, the "+1" text, the reward page in the
// lobby and the opening of the challenge's page in the events scene. Each bar adds its counts, fills and art.
//
// Start (Intial): when the challenge's record or its reply is absent the request is sent once, then the routine
// looks again every 0.2 s; the configuration entry (looked up by the page type when empty) and the player record
// are taken; the build starts; the routine looks for the page every 0.4 s, refreshes the bar and starts the
// bar's follow-ups. A bar whose page never arrives (no configuration entry, a failed download, a bundle without
// the page) stays hidden and its start routine keeps waiting for as long as the top bar lives.
//
// Build: without a configuration entry nothing; it waits for the downloaded configuration, waits in 0.2 s steps
// while more than one bundle download is in flight, refuses a name that is not a plain file-like name (logged),
// loads the entry's asset from the "Promote" bundle named by its lower case at the entry's version ("Download
// {0}-{1}" logged) and, once loaded, places a copy (PlacePage) and writes the entry's version into the player
// record. A bundle without the page is logged and its copy destroyed.
//
// Offer page (lobby only, once a run per challenge: its flag is process-wide): after the lobby's after-login
// process, the purchase catalogue, the store items and the special offers, the offers named by the bar's key are
// taken into the bar's statics (TakeOffers; false ends it); 2 s later, once the lobby is free (no pop-up, no front
// panel, not the favourites, no events scene), the page opens in the offer view and the flag is set.
//
// Bet check (the "Bet" handler and the refresh in machines): only with a machine screen open, the record with
// its reply and a room bet configuration holding the step; the step's bet below the minimum is OnBetBelow,
// otherwise OnBetAtLeast. The tip shows at most once between two clearings of its flag.
//
// The routines are the top bar's (they stop with it); waits and tweens run in real time. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/bus/IEventData.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Text.h"
#include "ui/topbar/ITopBarChallengePages.h"
#include "ui/topbar/challenges/ChallengeShown.h"

class IBundleLoad;
class LumoraEventConfig;
class MarketProduct;
namespace ProtoMessage {
class PromoteInfo;
}
class TopBar;

class TimedChallengeBar {
public:
    using Result = std::shared_ptr<IEventData>;

    static constexpr float RecordRetrySeconds = 0.2f;
    static constexpr float PageRetrySeconds = 0.4f;
    static constexpr float DownloadRetrySeconds = 0.2f;
    static constexpr const char* Promote = "Promote";
    // Views of a challenge page.
    static constexpr std::int32_t ViewOffer = 1;
    static constexpr std::int32_t ViewMain = 2;
    static constexpr std::int32_t ViewCollect = 4;

    // `type` is the configuration entry's name and the page type.
    TimedChallengeBar(TopBar& owner, std::string type);
    virtual ~TimedChallengeBar();
    TimedChallengeBar(const TimedChallengeBar&) = delete;
    TimedChallengeBar& operator=(const TimedChallengeBar&) = delete;

    const std::string& Type() const { return type_; }

    // ---- widgets (scene values; all optional)
    engine::Ref<engine::RectTransform> BarRect;
    engine::Ref<engine::RectTransform> IconRect;
    engine::Ref<engine::RectTransform> AddTexRect;
    engine::Ref<engine::Text> AddTex;
    engine::Ref<engine::RectTransform> TipRect;
    engine::Ref<engine::Text> TipTex;

    // ---- per top bar
    engine::Ref<engine::Component> Page;
    std::shared_ptr<IBundleLoad> DownloadRequest;

    // Registers and removes the bar's bus handlers.
    void Listen();
    void Unlisten();

    void Intial();
    engine::Routine Process();
    engine::Routine BuildServer();
    virtual void Refresh() = 0;
    // The bet check with the bet step `betIndex`.
    void BetCheck(std::int32_t betIndex);
    Result OnBet(const Result& data);
    engine::Routine TipProcess();
    virtual void OnBarClick();
    engine::Routine BarEffect();
    engine::Routine AddTexEffect(float startY);
    engine::Routine CollectRewardProcess();
    engine::Routine OfferPageProcess();
    void OpenPage(std::int32_t args);
    // "Min Bet ${0} to \nplay the Challenge" with the minimum bet as a plain integer.
    static std::string TipText(std::int64_t minBet);

    // The challenge's minimum bet; none while the record or its reply is absent.
    virtual std::optional<std::int64_t> MinBet() const = 0;
    // The record with its reply exists.
    virtual bool RecordPresent() const = 0;

protected:
    // The bar's statics (process-wide) and the challenge's own parts.
    virtual bool& IsNeedShow() = 0;
    virtual bool& IsTipShow() = 0;
    virtual std::shared_ptr<LumoraEventConfig>& ConfigStatic() = 0;
    virtual void SendRequest() = 0;
    // Takes the player record from its getter (TakeRecord) and writes the art version into it.
    virtual void TakeRecord() = 0;
    virtual void WriteRecordVersion(std::int32_t version) = 0;
    virtual void FillOpening(ITopBarChallengePages::Opening& opening) const = 0;
    // Places the loaded copy `made` whose page is `page`.
    virtual void PlacePage(engine::GameObject& made, engine::Component& page);
    // What follows the first refresh.
    virtual void AfterStart() {}
    virtual void OnBetBelow(std::int32_t betIndex, const std::vector<std::int32_t>& bets);
    virtual void OnBetAtLeast(std::int32_t betIndex, const std::vector<std::int32_t>& bets);
    virtual void SetArt(bool on) = 0;
    // The lobby's offer page: its once-a-run flag, the key of its offers ("spin_collect"), taking the offers into
    // the bar's statics (false: no offer page), and whether the front panels are waited for after the favourites
    // rather than before.
    virtual bool& IsHomeTip() = 0;
    virtual const char* OfferKey() const = 0;
    virtual bool TakeOffers(const std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>>& offers) = 0;
    virtual bool FrontPanelsAfterFavo() const { return false; }
    // TakeOffers of a bar with one offer: the first offer and its product (the special catalogue's, else the main
    // one's); true when both exist and the offer's count is at least 1.
    static bool TakeFirstOffer(const std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>>& offers,
                               std::shared_ptr<ProtoMessage::PromoteInfo>& offer,
                               std::shared_ptr<MarketProduct>& product);
    // The lobby's reward page: its condition (checked at start and before opening), what ends it just before
    // opening, and what holds it then.
    virtual bool RewardWaits() const { return false; }
    virtual bool RewardBlocked() const { return false; }
    virtual bool RewardHold() const { return false; }
    // The tip's scale and position when it grows (none: the position is kept).
    virtual std::pair<float, std::optional<engine::Vector2>> TipPose() const { return {1.0f, std::nullopt}; }
    // Whether a tap needs the record.
    virtual bool TapNeedsRecord() const { return true; }
    // Where the bar reports what it shows ("TopBar/DiamondBar"), and the report of its settled display.
    virtual std::string ShownPlace() const = 0;
    virtual void Report() = 0;
    // Registers a handler of the bar's own.
    template <class T>
    void ListenTo(const char* eventName, Result (T::*handler)(const Result&)) {
        Dispatcher::DispatchEventHandler bound(static_cast<T*>(this), handler);
        Dispatcher::Register(eventName, bound);
        registered_.emplace_back(eventName, bound);
    }
    virtual void ListenOwn() {}
    // The show flag of the refresh: true, false when the record exists with no time left.
    bool ShowFlag(bool recordExists, bool timeLeft) const { return !recordExists || timeLeft; }
    // The bet check at a refresh: in a machine (no lobby, a bottom bar) with the bottom bar's bet step.
    void BetCheckInMachine();
    // The top bar's routines run the bar's.
    void Run(engine::Routine routine);
    bool OwnerActive() const;

    TopBar& owner_;
    ChallengeShown shown_;

private:
    std::string type_;
    std::vector<std::pair<std::string, Dispatcher::DispatchEventHandler>> registered_;
};
