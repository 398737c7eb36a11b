#pragma once
// The card challenge page of the events scene ("LumoraEventLumoraChallenge"), opened with Intial(argument): 2 the
// main page (power bar, openings left, time left, the five step letters and the cards of the current step), 1 the
// home tip of the three paid offers (its texts from Offers). The page plays its own music while the main page shows.
//
// Cards: a tap with no opening left shows the power hint (about 3.8 s, a second tap meanwhile changes nothing);
// otherwise "lumoraChallengeResult" goes out with the card's index and the page is busy (further taps, the help
// and the main page's close are ignored) until the reveal ends. The answer is shown only when its card index lies
// within the step's list (an index out of range is logged and dropped, the page staying busy until the watchdog).
// Reveal from the answer: an empty card ends after 3.0 s; a coin card shows its coins under the card and starts
// the scene's coin burst at 2.0 s ("LumoraChallenge_CollectReward") and credits them at 4.4 s ("Svr_ChipsUpdate");
// a letter lights its title letter, counts the step reward on the collect panel, slides in the next row and asks
// for the challenge again ("lumoraChallenge"); the fifth letter then shows the final reward and the page closes the
// scene and dispatches "LumoraChallenge_TimeEnd". The page closes itself at the end of a reveal that used the last
// opening. Waits are real time, tweens unscaled. The top bar's hidden copy (IsHide) ignores every event. Main
// thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/IEventData.h"
#include "events/LumoraEventChallengePage.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

class LuChallengeCardItem;
class MarketProduct;
class NumberStep;
namespace particles {
class ParticleSystem;
}
namespace audio {
class AudioSource;
}
namespace skeleton {
class SkeletonGraphic;
}
namespace ProtoMessage {
class PromoteInfo;
}

class LumoraEventLumoraChallenge : public LumoraEventChallengePage {
public:
    static constexpr std::int32_t Steps = 5;
    static constexpr float HintSeconds = 3.0f;
    // One capital letter per step, for a layout whose list of step letters is short.
    static constexpr std::array<const char*, Steps> BuiltInLetters = {"L", "U", "M", "O", "R"};

    // The card last tapped; written by the card.
    static inline std::int32_t OpenCardIndex = 0;
    // The three paid offers the home tip shows, set by its opener.
    static inline std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>> Offers;
    static inline std::vector<std::shared_ptr<MarketProduct>> Products;

    engine::Ref<engine::RectTransform> ContainerRect, HomeTipRect, MainTipRect, HelpRect, CollectRect;
    engine::Ref<audio::AudioSource> BgAu;
    std::vector<engine::Ref<engine::Text>> HomeTipAmountTexs, HomeTipPriceTexs;
    std::vector<engine::Ref<engine::Button>> HomeTipBuyBtns;
    engine::Ref<engine::Image> MainTipLPowerProcessIma;
    engine::Ref<engine::Text> MainTipLPowerCountTex, MainTipLPowerLeftTimeTex;
    engine::Ref<engine::RectTransform> LPowerBarTipSpinRect;
    engine::Ref<engine::RectTransform> MainTipTittleContainerRect;
    std::vector<engine::Ref<engine::RectTransform>> MainTipTittleIconRects;
    engine::Ref<engine::Button> MainTiCloseBtn;
    std::vector<std::string> TipAmountStringList;
    engine::Ref<engine::Text> TipAmountTex, MainTipBottomLPowerCountTex, MainTipLeftTimeTex;
    // The parent of the five card rows; when the page wakes its children become the rows (their "Prize" child the
    // prize text) and each row's LuChallengeCardItem children the step's cards.
    engine::Ref<engine::GameObject> CardRowsRoot;
    std::vector<engine::Ref<engine::RectTransform>> MainTipCardItemContainerRects;
    std::vector<engine::Ref<engine::Text>> MainTipCardItemTopPrizeTexs;
    // The cards of each step (the layout's rows, read when the page wakes from the rows' children).
    std::array<std::vector<engine::Ref<LuChallengeCardItem>>, Steps> MainTipCardItems;
    std::shared_ptr<engine::Sprite> CardItems_Back_Spr, CardItems_Front_0_Spr, CardItems_Front_1_Spr,
        CardItems_Front_1_Coin_Spr, CardItems_Front_2_Spr;
    std::vector<std::shared_ptr<engine::Sprite>> CardItems_Front_2_Word_Sprs;
    engine::Ref<engine::RectTransform> HelpBgRect;
    std::vector<engine::Ref<engine::RectTransform>> CollectTittleIconRects;
    engine::Ref<engine::Text> CollectNumberTex;
    engine::Ref<NumberStep> CollectNumberStep;
    engine::Ref<skeleton::SkeletonGraphic> EffecOpenCardResult;
    engine::Ref<particles::ParticleSystem> BgPars1, BgPars2, LeftPars, RightPars;
    std::shared_ptr<audio::AudioClip> OpenCardClip, LetterGetClip, CollectClip;

    std::int32_t Type = 0;
    std::vector<engine::Ref<LuChallengeCardItem>> MainTipCardItems_Select;
    std::int64_t MainTipCurLPower = 0, MainTipTarLPower = 0, MainTipTotalLPower = 0;
    float MainTipLPowerProcess = 0.0f, MainTipLPowerProcessEnd = 0.0f;
    bool IsOpenCardStart = false;
    bool IsOnCollectPageClose = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Intial(std::int32_t inType) override;
    void OnPageClose() override;

    void OnHomeStoreTipPage();
    // Offer 0 to 2; the tapped button stays off until "PurchasingEnd".
    void OnHomeStoreTipPageBuy(std::int32_t index);
    void OnMainTipPage();
    void OnMainTipLPowerSet(bool isToTar);
    void OnLPowerCount();
    void MainTipBottomLPowerLeftCountSet();
    void MainTipBottomStepAmountSet();
    void MainTipTittleIntial();
    void MainTip_CenterIntial();
    engine::Routine CardTipProcess();
    engine::Routine LPowerBarTipSpinProcess();
    engine::Routine OnSvr_LumoraChallenge_OpenCardResult_Process();
    engine::Routine CollectPanel(std::int64_t coins);
    engine::Routine OnCollectParsProcess();
    void OnMainTipHelpBtn();
    void OnHelpPageClose();
    void OnHomeStoreTipPageClose() { CloseScene(); }
    void OnMainTipPageClose();
    void OnCollectPageClose();

    std::shared_ptr<IEventData> OnChangeMusic(const std::shared_ptr<IEventData>& eventData);
    std::shared_ptr<IEventData> OnHomeStoreTipPurchaseEnd(const std::shared_ptr<IEventData>& eventData);
    std::shared_ptr<IEventData> OnLumoraChallenge_TimeEnd(const std::shared_ptr<IEventData>&) { return nullptr; }
    std::shared_ptr<IEventData> OnLumoraChallenge_LeftCountRefresh(const std::shared_ptr<IEventData>& eventData);
    std::shared_ptr<IEventData> OnSvr_LumoraChallenge_OpenCardStart(const std::shared_ptr<IEventData>& eventData);
    std::shared_ptr<IEventData> OnSvr_LumoraChallenge_OpenCardResult(const std::shared_ptr<IEventData>& eventData);

    // The letter of a step (1 to 5) from the layout's list, or the built-in one.
    std::string StepLetter(std::int32_t step) const;
    // "{hours}:{mm}:{ss}" of a time left in seconds, the hours in total.
    static std::string TimeText(std::int64_t seconds);

private:
    void CollectCards();
    void Register(bool on);
    void MusicBack();
    void TitleLetters(std::int32_t shownBelow, const std::vector<engine::Ref<engine::RectTransform>>& letters);
    // The card face of a result: the background and the icon.
    std::pair<std::shared_ptr<engine::Sprite>, std::shared_ptr<engine::Sprite>> FaceOf(std::int32_t result,
                                                                                       std::int32_t step) const;
    bool closed_ = false;
    bool hintShown_ = false;
};
