#pragma once
// The lucky-eggs bar (egg energy and hammers): the current egg's icon, its energy as a fill with a percentage,
// a "+1" for each hammer the in-machine animation brings, the "off" art below the egg's minimum bet with its tip,
// the lucky-eggs page on a tap, and the collect view as soon as the egg can be broken (energy at least the
// egg's need with 10 hammers or more): in a machine after a spin result, in the lobby at the bar's start. The
// common machinery is TimedChallengeBar's; BarRect, IconRect, AddTexRect/AddTex and TipRect/TipTex are EggBarRect,
// EggIconRect, EggAddTexRect/EggAddTex and EggBarTipRect/EggBarTipTex.
//
// Energy fill (OnEggEnergySet): to target it reaches the value at six times the gap a second; after a spin result
// it waits 1.5 s and then runs the gap in 1 s (at least 0.1 a second), restarting from 0 when the new fill is below
// the one shown (a new egg). The percent reads the fill with two decimals and never "100.00%" ("99.99%"). The egg
// index is capped at 4 for icons and minimum bet; a need of 0 keeps the previous fill end.

#include "platform/engine/resources/Sprite.h"
#include "platform/engine/ui/Image.h"
#include "ui/topbar/challenges/ChallengeFill.h"
#include "ui/topbar/challenges/TimedChallengeBar.h"

class LumoraEventData_LuckyEggsChallenge;
namespace particles {
class ParticleSystem;
}

class LuckyEggsChallengeBar : public TimedChallengeBar {
public:
    static constexpr const char* TypeName = "LumoraEventLuckyEggsChallenge";
    static constexpr std::int32_t HammersToBreak = 10;

    // ---- statics (process-wide)
    static inline bool EggBar_IsNeedShow = false;
    static inline bool IsEggBarTipShow = false;
    static inline std::shared_ptr<LumoraEventConfig> LumoraEventConfig_LuckyEggsChallenge;
    static inline std::shared_ptr<::LumoraEventData_LuckyEggsChallenge> LumoraEventData_LuckyEggsChallenge;
    static inline bool IsLuckyEggsChallengeHomeTip = false;
    // The offer of the lobby's offer page and its store product; none until that page's routine takes them.
    static inline std::shared_ptr<ProtoMessage::PromoteInfo> PromoteInfo_LuckyEggs;
    static inline std::shared_ptr<MarketProduct> MarketProduct_LuckyEggs;

    explicit LuckyEggsChallengeBar(TopBar& owner) : TimedChallengeBar(owner, TypeName) {}

    // ---- widgets and art
    engine::Ref<engine::Image> EggEnergyProcessBgIma;
    engine::Ref<engine::Image> EggEnergyProcessIma;
    engine::Ref<engine::RectTransform> EggEnergyProcessRect;
    engine::Ref<engine::Image> EggProcessFrontIma;
    engine::Ref<engine::RectTransform> EggEnergyEffectRectPlaceHolder;
    engine::Ref<particles::ParticleSystem> EggEnergyParticleSystem;
    engine::Ref<particles::ParticleSystem> EggEnergyParticleSystemHead;
    engine::Ref<engine::Text> EggEnergyTex;
    engine::Ref<engine::Image> EggIconIma;
    std::shared_ptr<engine::Sprite> EggEnergyProcessBgOnSpr, EggEnergyProcessBgOffSpr, EggEnergyProcessOnSpr,
        EggEnergyProcessOffSpr, EggIconOnSpr, EggIconOffSpr;
    std::vector<std::shared_ptr<engine::Sprite>> EggIconOnSprs, EggIconOffSprs;

    // ---- fill record (CurEggEnergy, TarEggEnergy, TotalEggEnergy, EggEnergyProcess, ...)
    ChallengeFill EggEnergy;

    void Refresh() override;
    Result LuckyEggsChallengeRefresh(const Result& data);
    Result OnSvr_LuckyEggs_EggBreakProgress(const Result& data);
    engine::Routine OnSvr_LuckyEggs_EggBreakProgressProcess();
    Result OnSvr_LuckyEggs_BetResult_EggEnergyHammer(const Result& data);
    engine::Routine LuckyEggsCollectPageProcess();
    Result OnEggEnergySet(const Result& data);
    void OnEggEnergySet(bool isToTar);
    void EggEnergyUpdate();
    void EggEnergyRefresh();
    Result OnLuckyEggsChallenge_GetEggComplete(const Result& data);

    std::optional<std::int64_t> MinBet() const override;
    bool RecordPresent() const override;
    // The egg can be broken: the record exists, its energy reaches its need and it holds 10 hammers or more.
    static bool EggBreakable();

protected:
    bool& IsNeedShow() override { return EggBar_IsNeedShow; }
    bool& IsTipShow() override { return IsEggBarTipShow; }
    std::shared_ptr<LumoraEventConfig>& ConfigStatic() override { return LumoraEventConfig_LuckyEggsChallenge; }
    void SendRequest() override;
    void TakeRecord() override;
    void WriteRecordVersion(std::int32_t version) override;
    void FillOpening(ITopBarChallengePages::Opening& opening) const override;
    void AfterStart() override;
    void OnBetBelow(std::int32_t betIndex, const std::vector<std::int32_t>& bets) override;
    void OnBetAtLeast(std::int32_t betIndex, const std::vector<std::int32_t>& bets) override;
    void SetArt(bool on) override;
    bool RewardWaits() const override { return EggBreakable(); }
    bool RewardBlocked() const override;
    bool& IsHomeTip() override { return IsLuckyEggsChallengeHomeTip; }
    const char* OfferKey() const override { return "luckyeggs"; }
    bool TakeOffers(const std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>>& offers) override {
        return TakeFirstOffer(offers, PromoteInfo_LuckyEggs, MarketProduct_LuckyEggs);
    }
    bool FrontPanelsAfterFavo() const override { return true; }
    bool RewardHold() const override;
    void ListenOwn() override;
    std::string ShownPlace() const override { return "TopBar/EggBar"; }
    void Report() override;

private:
    engine::Routine EggEnergyParticleSystemHeadHide();
    void HidePlaceHolder();
};
