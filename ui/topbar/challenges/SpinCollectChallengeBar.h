#pragma once
// The spin-collect bar (diamonds collected for a leader board): the player's diamond count, an icon that jumps,
// a "+1" for each diamond that the in-machine animation brings, the "off" art below the challenge's minimum bet
// with its tip, and the spin-collect page on a tap (no record needed) and, in the lobby, as the reward page while
// the zone reply holds an unclaimed reward (spin_collect_rewad at least 1). The common machinery is
// TimedChallengeBar's; the widgets BarRect, IconRect, AddTexRect/AddTex and TipRect/TipTex are DiamondBarRect,
// DiamondIconRect, DiamondAddTexRect/DiamondAddTex and DiamondBarTipRect/DiamondBarTipTex.
//
// Refresh: shown while the record's TimeLeft is above 0 or without a record; the page's present sprites replace
// the bar's, and its icon pivot the icon's; every bar is hidden first; shown, the small level display, the bar
// with its "on" art, the bet check in machines, the icon at its native size and the count; hidden, the "off"
// art. The tip is hidden and its flag cleared either way. The count follows the client's record only.

#include "platform/engine/resources/Sprite.h"
#include "platform/engine/ui/Image.h"
#include "ui/topbar/challenges/TimedChallengeBar.h"

class LumoraEventData_SpinCollectChallenge;

class SpinCollectChallengeBar : public TimedChallengeBar {
public:
    static constexpr const char* TypeName = "LumoraEventSpinCollectChallenge";

    // ---- statics (process-wide)
    static inline bool DiamondBar_IsNeedShow = false;
    static inline bool IsDiamondBarTipShow = false;
    static inline std::shared_ptr<LumoraEventConfig> LumoraEventConfig_SpinCollectChallenge;
    static inline std::shared_ptr<::LumoraEventData_SpinCollectChallenge> LumoraEventData_SpinCollectChallenge;
    static inline bool IsSpinCollectChallengeHomeTip = false;
    // The offer of the lobby's offer page and its store product; none until that page's routine takes them.
    static inline std::shared_ptr<ProtoMessage::PromoteInfo> PromoteInfo_SpinCollect;
    static inline std::shared_ptr<MarketProduct> MarketProduct_SpinCollect;

    explicit SpinCollectChallengeBar(TopBar& owner) : TimedChallengeBar(owner, TypeName) {}

    // ---- widgets and art
    engine::Ref<engine::Image> DiamondBtnIma;
    engine::Ref<engine::Image> DiamondIconIma;
    engine::Ref<engine::Text> DiamondTex;
    std::shared_ptr<engine::Sprite> DiamondBtnOnSpr, DiamondBtnOffSpr, DiamondIconOnSpr, DiamondIconOffSpr;

    void Refresh() override;
    Result SpinCollectChallengeRefresh(const Result& data);
    Result OnSpinCollectChallenge_GetDiamondComplete(const Result& data);

    std::optional<std::int64_t> MinBet() const override;
    bool RecordPresent() const override;

protected:
    bool& IsNeedShow() override { return DiamondBar_IsNeedShow; }
    bool& IsTipShow() override { return IsDiamondBarTipShow; }
    std::shared_ptr<LumoraEventConfig>& ConfigStatic() override { return LumoraEventConfig_SpinCollectChallenge; }
    void SendRequest() override;
    void TakeRecord() override;
    void WriteRecordVersion(std::int32_t version) override;
    void FillOpening(ITopBarChallengePages::Opening& opening) const override;
    void AfterStart() override;
    void SetArt(bool on) override;
    bool RewardWaits() const override;
    std::pair<float, std::optional<engine::Vector2>> TipPose() const override;
    bool TapNeedsRecord() const override { return false; }
    bool& IsHomeTip() override { return IsSpinCollectChallengeHomeTip; }
    const char* OfferKey() const override { return "spin_collect"; }
    bool TakeOffers(const std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>>& offers) override {
        return TakeFirstOffer(offers, PromoteInfo_SpinCollect, MarketProduct_SpinCollect);
    }
    void ListenOwn() override;
    std::string ShownPlace() const override { return "TopBar/DiamondBar"; }
    void Report() override;
};
