#pragma once
// The card-challenge bar: a power bar that earns cards to open on the card page, with the number of cards
// waiting and the time left. It keeps the big level display and a place of its own (100 lower while machine 7
// is played; x divided by the screen ratio on screens narrower than the reference). It builds a hidden copy of
// the card page only for its art (IsHide set) and releases it at the end of its start routine. The common
// machinery is TimedChallengeBar's; BarRect is LPowerBarRect.
//
// Power fill (OnLPowerSet): the value is the charge while no card waits, else 100 (a bar with cards waiting
// shows full); to target the fill reaches it at six times the gap a second; after a power result that earns a
// card (more cards waiting than the bar has taken in) the fill runs to 1 at the gap a second, then the count is
// taken in and the fill moves on to the value. A power result that earns a card dispatches "SpinAutoStop" and,
// once the fill has settled, opens the card page in the main view after the spin, any big win, re-spins and free
// spins. A bar that starts while cards wait opens the card page by itself (at once in the lobby).
//
// Bet check: below the minimum the "off" art; at or above it the "on" art, and the bet hint's condition holds
// when the step is the lowest one that counts (step 0, or the step below bets under the minimum). The spin hint
// and the bet hint show at most once per refresh in machine screens; the bet hint needs 10 launches, waits for
// the second spin and never shows after the 99th.

#include "platform/engine/resources/Sprite.h"
#include "platform/engine/ui/Image.h"
#include "ui/topbar/challenges/ChallengeFill.h"
#include "ui/topbar/challenges/TimedChallengeBar.h"

class LumoraEventData_LumoraChallenge;

class LumoraChallengeBar : public TimedChallengeBar {
public:
    static constexpr const char* TypeName = "LumoraEventLumoraChallenge";
    static constexpr std::int32_t MachineCodeLower = 7;
    static constexpr float MachineLowerOffset = -100.0f;

    // ---- statics (process-wide)
    static inline bool LPowerBar_IsNeedShow = false;
    static inline std::shared_ptr<LumoraEventConfig> LumoraEventConfig_LumoraChallenge;
    static inline std::shared_ptr<::LumoraEventData_LumoraChallenge> LumoraEventData_LumoraChallenge;
    static inline bool IsLumoraChallengeHomeTip = false;
    // The three offers of the lobby's store page and their products (same index, a product may be none); empty
    // until that page's routine takes them.
    static inline std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>> PromoteInfos_LumoraChallenge;
    static inline std::vector<std::shared_ptr<MarketProduct>> MarketProducts_LumoraChallenge;
    static constexpr std::size_t StoreOffers = 3;

    explicit LumoraChallengeBar(TopBar& owner) : TimedChallengeBar(owner, TypeName) {}

    // ---- widgets and art
    engine::Vector2 LPowerBarRectPos{-120.0f, -110.0f};
    engine::Ref<engine::Image> LPowerProcessBgIma;
    engine::Ref<engine::Image> LPowerProcessIma;
    engine::Ref<engine::RectTransform> LPowerProcessRect;
    engine::Ref<engine::Image> LPowerFrontIma;
    engine::Ref<engine::Image> LPowerFrontLeftCountIma;
    engine::Ref<engine::Text> LPowerLeftCountTex;
    engine::Ref<engine::Text> LPowerLeftTimeTex;
    engine::Ref<engine::RectTransform> LPowerBarTipSpinRect;
    engine::Ref<engine::Image> LPowerBarTipSpinIma;
    engine::Ref<engine::RectTransform> LPowerBarTipBetRect;
    engine::Ref<engine::Image> LPowerBarTipBetIma;
    std::shared_ptr<engine::Sprite> LPowerProcessBgOnSpr, LPowerProcessBgOffSpr, LPowerProcessOnSpr,
        LPowerProcessOffSpr, LPowerFrontOnSpr, LPowerFrontOffSpr;

    // ---- state
    std::int32_t LPowerLeftCount = 0;
    ChallengeFill LPower;  // CurLPower, TarLPower, TotalLPower, LPowerProcess, ...
    bool IsLPowerBarTipSpinShow = false;
    bool IsLPowerBarTipBetNeedShow = false;
    bool IsLPowerBarTipBetShow = false;

    void Refresh() override;
    Result OnSvr_LumoraChallenge_Progress(const Result& data);
    engine::Routine OnSvr_LumoraChallenge_ProgressProcess();
    Result LumoraChallengeRefresh(const Result& data);
    void LPowerLeftTimeUpdate();
    Result OnLPowerCount(const Result& data);
    engine::Routine OnLPowerCountEffect();
    engine::Routine OnLumoraChallengeCollectProcess();
    engine::Routine OnLumoraChallengeCollectProcess_Auto();
    Result OnLPowerSet(const Result& data);
    void OnLPowerSet(bool isToTar);
    void LPowerUpdate();
    void LPowerRefresh();
    void OnLPowerBarClick(bool isForce);
    void OnBarClick() override { OnLPowerBarClick(false); }
    engine::Routine LPowerBarTipSpinProcess();
    engine::Routine LPowerBarTipBetProcess();

    std::optional<std::int64_t> MinBet() const override;
    bool RecordPresent() const override;

protected:
    bool& IsNeedShow() override { return LPowerBar_IsNeedShow; }
    bool& IsTipShow() override { return IsLPowerBarTipBetShow; }
    std::shared_ptr<LumoraEventConfig>& ConfigStatic() override { return LumoraEventConfig_LumoraChallenge; }
    void SendRequest() override;
    void TakeRecord() override;
    void WriteRecordVersion(std::int32_t version) override;
    void FillOpening(ITopBarChallengePages::Opening& opening) const override;
    void PlacePage(engine::GameObject& made, engine::Component& page) override;
    bool& IsHomeTip() override { return IsLumoraChallengeHomeTip; }
    const char* OfferKey() const override { return "lumorachallenge"; }
    bool TakeOffers(const std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>>& offers) override;
    void AfterStart() override;
    void OnBetBelow(std::int32_t betIndex, const std::vector<std::int32_t>& bets) override;
    void OnBetAtLeast(std::int32_t betIndex, const std::vector<std::int32_t>& bets) override;
    void SetArt(bool on) override;
    void ListenOwn() override;
    std::string ShownPlace() const override { return "TopBar/LPowerBar"; }
    void Report() override;

private:
    // The three waits before the card page opens in a machine: the spin's end, a big win, re-spins and free spins.
    engine::Routine WaitSpinSeries();
    engine::Routine PopHint(engine::Ref<engine::RectTransform> hint);
    std::string timeText_;
};
