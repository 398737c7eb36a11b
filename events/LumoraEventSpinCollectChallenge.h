#pragma once
// The spin-collect challenge page of the events scene ("LumoraEventSpinCollectChallenge"), opened with
// Intial(argument): 2 the leader board with the prize table, the time left and the help; 4 the collect view of the
// player's final rank and reward; 1 the home tip of the paid offer (its texts from the offer given in Offer;
// without one the layout's own texts stay). Views pop in (LumoraEventChallengePage).
//
// Leader board: the board is asked for ("spinCollectLeaderBoard") only when the stored record's RefreshDelay has
// run out (the client sets 10 s at each answer), so opening twice within 10 s sends one request; while the record
// waits for an answer the page tests again every 0.1 s; then both lists and the own row (its prize by self_rank
// and the prize bands) are drawn. The time digits are refilled once a second.
//
// Collect: the button, the close of the view and the back key all collect, and only the first of them sends
// "spinCollectReward" (the button switches off). The answer ("Svr_SpinCollectChallenge_CollectReward", acted on
// only while the page itself is active) dispatches "SpinCollectChallenge_Collect" (the scene's coin burst), 1.4 s
// later "Svr_ChipsUpdate" with the record's coin update (its final balance the one the client holds), then 1 s and
// a frame later closes the scene. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "app/bus/IEventData.h"
#include "events/LumoraEventChallengePage.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

class Button_Press;
class MarketProduct;
class Button_Release;
namespace Utils::Effects {
class GradientColorPro;
}
class SCChallengeLeaderBoardItemManageBe;
class SCChallengeLeaderBoardItemBe;
class SCChallengePrizeItemManageBe;
namespace ProtoMessage {
class PromoteInfo;
}

class LumoraEventSpinCollectChallenge : public LumoraEventChallengePage {
public:
    static constexpr float LeaderBoardPollSeconds = 0.1f;
    static constexpr float CollectCoinsSeconds = 1.4f;
    static constexpr float CollectCloseSeconds = 1.0f;
    static constexpr const char* PriceStringFormat = "<size=32>FOR ONLY</size> {0}";
    static constexpr const char* PlayerAmountString = "{0} PLAYERS";

    // The paid offer the home tip shows, set by its opener.
    static inline std::shared_ptr<ProtoMessage::PromoteInfo> Offer;
    static inline std::shared_ptr<MarketProduct> Product;

    engine::Ref<engine::RectTransform> ContainerRect;
    std::int32_t Type = 0;
    // Art the top bar takes from its copy of the page.
    std::shared_ptr<engine::Sprite> TopBar_Bg_Area, TopBar_Bg_Area_Off, TopBar_Ico_Diamon_Small,
        TopBar_Ico_Diamon_Small_Off;
    engine::Vector2 TopBar_Ico_Diamon_Small_Pivot;
    engine::Ref<engine::RectTransform> DiamondGetRect;

    engine::Ref<engine::RectTransform> HomeTipRect;
    engine::Ref<engine::Text> HomeTipAmountTex, HomeTipPriceTex;
    engine::Ref<engine::Button> HomeTipBuyBtn;
    double SpinCollect_Promotion = 0.0;

    engine::Ref<engine::RectTransform> LeaderBoardPrizeRect;
    std::int32_t LeaderBoardPrizeType = 1;
    engine::Ref<engine::Image> LeaderBoardBtn, PrizeBtn;
    std::shared_ptr<engine::Sprite> LeaderBoardOffSpr, LeaderBoardOnSpr, PrizeOffSpr, PrizeOnSpr;
    engine::Ref<engine::Text> LeaderBoardTex, PrizeTex;
    engine::Ref<Utils::Effects::GradientColorPro> LeaderBoardGradientColor, PrizeGradientColor;
    engine::Ref<engine::RectTransform> LeaderBoardRect, PrizeRect;
    engine::Ref<SCChallengeLeaderBoardItemManageBe> SCChallengeLeaderBoardItemManageBe_N;
    engine::Ref<SCChallengeLeaderBoardItemBe> SCChallengeLeaderBoardItemBe_Me;
    engine::Ref<SCChallengePrizeItemManageBe> SCChallengePrizeItemManageBe_N;
    engine::Ref<engine::Text> LeaderBoardPlayerAmountTex, PrizePlayerAmountTex, PrizePoolTex;
    engine::Ref<engine::Text> Day0, Day1, Hour0, Hour1, Min0, Min1, Sec0, Sec1;
    engine::Ref<engine::RectTransform> HelpRect;

    engine::Ref<engine::RectTransform> CollectRect;
    engine::Ref<engine::Text> CollectRankTex, CollectAmountTex;
    engine::Ref<engine::Button> CollectBtn;
    engine::Ref<Button_Press> CollectButton_Press;
    engine::Ref<Button_Release> CollectButton_Release;
    engine::Ref<engine::RectTransform> ShareRect;
    engine::Ref<engine::Image> ShareCheckIma;
    bool IsOnSvr_SpinCollectChallenge_CollectReward = false;

    void Awake() override;
    void OnDestroy() override;
    void Intial(std::int32_t inType) override;
    void OnPageClose() override;

    void OnHomeTipPage();
    void OnHomeTipPageBuy();
    void OnLeaderBoardPage();
    engine::Routine OnLeaderBoardPageProcess();
    void OnLeaderBoardBtn();
    void OnPrizeBtn();
    void TopBtnsRefresh();
    void TimeLeftRefresh();
    engine::Routine SCChallengeTimeLeftProcess();
    void OnHelpPage();
    void OnHelpPageClose();
    void OnCollectPage();
    void OnCollect();
    void OnCollectShareCheck();
    void OnHomeTipPageClose() { CloseScene(); }
    void OnLeaderBoardPageClose() { CloseScene(); }
    void OnCollectPageClose() { OnCollect(); }
    std::shared_ptr<IEventData> OnSvr_SpinCollectChallenge_CollectReward(const std::shared_ptr<IEventData>& eventData);
    engine::Routine OnCollectProcess();

    // The eight digits of a time left in whole seconds: days, hours, minutes, seconds, two digits each.
    static std::string TimeDigits(std::int64_t seconds);

private:
    void CollectButtonEnable(bool enabled);
    bool collectSent_ = false;
};
