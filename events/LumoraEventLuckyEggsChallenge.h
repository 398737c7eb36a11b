#pragma once
// The lucky-eggs challenge page of the events scene ("LumoraEventLuckyEggsChallenge"), opened with
// Intial(argument): 2 the main page (a tab per egg with its prizes, the energy bar and minimum bet, the hammers and
// their reset time, the time left, the help); 4 the collect page, where the full egg is broken; 1 the home tip of
// the paid offer given in Offer. The main and collect pages first dispatch "SpinAutoStop".
//
// Hammers: the hammer button works from HammersToBreak (10) hammers; with a full egg it moves the page to the
// collect page, otherwise it pulses the egg's status text for 2 s. The collect page opens only for a current egg
// 0 to 4 (the progress's `type` is bounded: a type past the last egg opens nothing, a tab past the configurations
// draws nothing). The five eggs drop in, each after its own delay out of 0, 0.12, 0.24, 0.36 and 0.48 s, holding
// the first frame of their kind's break animation; the first pick sends "eggBreak" once (later picks change
// nothing); once the coin update has arrived the break plays, 1 s later the hammer sound, 1 s later the rising
// coin text and "LuckyEggsChallenge_CollectReward", 1.4 s later "Svr_ChipsUpdate" (its final balance the one the
// client holds), and 1 s and a frame later the scene closes. The back key does nothing on the collect page. All
// waits are real time. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/IEventData.h"
#include "events/LumoraEventChallengePage.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Color.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

class BreathScale;
class Button_Press;
class MarketProduct;
class Button_Release;
namespace skeleton {
class SkeletonGraphic;
}
namespace ProtoMessage {
class EggConfig;
class PromoteInfo;
}  // namespace ProtoMessage

class LumoraEventLuckyEggsChallenge : public LumoraEventChallengePage {
public:
    static constexpr std::int32_t HammersToBreak = 10;
    static constexpr std::int32_t EggKinds = 5;
    static constexpr float PulseSeconds = 2.0f;

    // The paid offer the home tip shows, set by its opener.
    static inline std::shared_ptr<ProtoMessage::PromoteInfo> Offer;
    static inline std::shared_ptr<MarketProduct> Product;

    engine::Ref<engine::RectTransform> ContainerRect;
    std::int32_t Type = 0;
    engine::Ref<engine::RectTransform> GetRect;
    engine::Ref<engine::RectTransform> HomeTipRect;
    engine::Ref<engine::Text> HomeTipAmountTex, HomeTipPriceTex;
    engine::Ref<engine::Button> HomeTipBuyBtn;
    double LuckyEggs_Promotion = 0.0;

    engine::Ref<engine::RectTransform> MainTipRect;
    std::int32_t MainTipType = 0;
    std::vector<engine::Ref<engine::Canvas>> TopBtnCanvas;
    std::vector<engine::Ref<engine::Image>> TopBtns;
    std::vector<engine::Ref<engine::Text>> TopBtnTex;
    std::shared_ptr<engine::Sprite> TopBtnOffSpr, TopBtnOnSpr;
    engine::Color TopBtnOffCol, TopBtnOnCol;
    engine::Ref<engine::Text> LeftTimeTex;
    std::vector<engine::Ref<engine::RectTransform>> TypeItems;
    std::vector<engine::Ref<engine::Image>> TypeItemImas;
    std::vector<engine::Ref<engine::Text>> TypeAmountTex;
    std::vector<std::shared_ptr<engine::Sprite>> TypeItemSprsBack, TypeItemSprs;
    bool TypeItemsEffectprocessing = false;
    engine::Ref<engine::RectTransform> EggTipTexRect;
    engine::Ref<engine::Text> EggTipTex;
    engine::Ref<BreathScale> EggTipTexBreathScale;
    std::vector<std::shared_ptr<engine::Sprite>> EggSprs;
    engine::Ref<engine::Image> LeftEggIma, RightEggIma;
    engine::Ref<skeleton::SkeletonGraphic> LeftEggEffect, RightEggEffect;
    engine::Ref<engine::Image> ProcesIma;
    engine::Ref<engine::Text> ProcesTex, MinBetTex, HammerLeftTimeTex;
    engine::Ref<engine::Button> HammerBreakBtn;
    engine::Ref<Button_Press> HammerBreakPress;
    engine::Ref<Button_Release> HammerBreakRelease;
    std::string HammerCountTexString = "<color=#{1}>{0}</color> / {2}";
    engine::Ref<engine::Text> HammerCountTex;
    engine::Ref<engine::RectTransform> HelpRect;
    engine::Ref<engine::Text> MinbetTipTex;

    engine::Ref<engine::RectTransform> CollectRect;
    engine::Ref<skeleton::SkeletonGraphic> CollectBgEffect;
    engine::Ref<engine::RectTransform> CollectTipTexRect;
    engine::Ref<engine::Text> CollectTipTex;
    std::int32_t CollectEggType = 0;
    std::shared_ptr<ProtoMessage::EggConfig> CollectEggConfig;
    std::int32_t CollectEggSelect = -1;
    // The parent of the five eggs to pick; its children fill the three lists below when the page wakes (each
    // child's rectangle, its button, and the skeleton on it or on its first child that has one).
    engine::Ref<engine::GameObject> CollectEggsRoot;
    std::vector<engine::Ref<engine::RectTransform>> CollectEggBtnRects;
    std::vector<engine::Ref<engine::Button>> CollectEggBtns;
    std::vector<engine::Ref<skeleton::SkeletonGraphic>> CollectEggEffects;
    std::vector<float> CollectEggBtnRectDelays;
    std::string CollectLuckyEggAnimationName;
    engine::Ref<engine::RectTransform> CollectAmountTexRect;
    engine::Ref<engine::Text> CollectAmountTex;
    engine::Ref<engine::RectTransform> ShareRect;
    engine::Ref<engine::Image> ShareCheckIma;
    bool IsSvr_LuckyEggsChallenge_CollectReward = false;
    bool IsOnSvr_LuckyEggsChallenge_CollectReward = false;
    std::shared_ptr<audio::AudioClip> HammerAu;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Intial(std::int32_t inType) override;
    void OnPageClose() override;

    void OnHomeTipPage();
    void OnHomeTipPageBuy();
    void OnMainTipPage();
    void TopBtnsRefresh(bool effect);
    void OnMainTipBtn(std::int32_t index);
    void TypeAmountRefresh(bool effect);
    void TypeEggRefresh(bool effect);
    void TypeHammerRefresh();
    engine::Routine TypeItemsEffectprocess();
    void OnHammerBtn();
    engine::Routine EggTipPulse();
    void OnCollectPage();
    engine::Routine CollectLuckyEggprocess();
    void OnCollectEggBtn(std::int32_t index);
    engine::Routine OnCollectProcess();
    engine::Routine CollectAmountAddTexEffect();
    void OnHelpBtn();
    void OnHelpPageClose();
    void OnHomeTipPageClose() { CloseScene(); }
    void OnMainTipPageClose() { CloseScene(); }
    void OnCollectPageClose() {}
    void OnCollectShareCheck();
    void TimeTextsRefresh();

    std::shared_ptr<IEventData> OnLuckyEggsChallenge_TimeEnd(const std::shared_ptr<IEventData>&) { return nullptr; }
    std::shared_ptr<IEventData> OnLuckyEggsChallenge_HammerTimeEnd(const std::shared_ptr<IEventData>& eventData);
    std::shared_ptr<IEventData> OnSvr_LuckyEggsChallenge_CollectReward(const std::shared_ptr<IEventData>& eventData);

    // The break animation of an egg kind: "animation" for kind 0, "animation{2k+1}" for kinds 1 to 4.
    static std::string BreakAnimation(std::int32_t kind);
    // "Ends in: " with the days (when at least one), then hours, minutes and seconds of two digits each.
    static std::string LeftTimeText(std::int64_t seconds);
    static std::string HammerTimeText(std::int64_t seconds);

private:
    void CollectEggs();
    void HammerBreakBtnEnable(bool enabled);
    // The configuration of an egg kind, or none (a short or missing list).
    const ProtoMessage::EggConfig* EggConfigOf(std::int32_t kind) const;
};
