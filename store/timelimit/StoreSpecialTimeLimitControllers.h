#pragma once
// The time-limited store scene "StoreSpecialTimeLimit": one page of the running festival, feature or wheel store,
// and the statics its openers and the game-server client fill and that outlive the scene. Openers set IsShow and
// StoreSpecialTimeLimitType, then navigate here. Main thread only; a new process starts with false flags, empty
// texts and no records.
//
// Viewing starts the page of the type (an unknown type starts nothing): the kind's configuration entry is looked
// up (none: the scene closes), its "Promote" bundle (the entry's name in lower case, at its version) is loaded
// once the configuration from the network is in, and the page is made from the bundle's holder at the first check
// after it exists (checks every 0.2 s of real time, with no limit: a bundle that never comes leaves the mask,
// which the back key or a tap after 2 s closes). An intro page's main button hides it and opens the kind's store
// page from the same holder. The wheel store's page comes with the hidden multiplier wheel page.
//
// A confirmed purchase ("Svr_StoreBuySucess") of the item bought here with a spin shows the wheel page instead of
// the store page; any other confirmation starts the success process: the coin burst from SourceRectTransform to
// the top bar's coin icon, the stored coin change 1.6 s later, the close 1 s after that.
//
// Closing, once: outside the lobby every page made here is destroyed, the bundle of every kind whose entry is
// known is unloaded and the top bar is asked for the "close_shop" interstitial; a coin change still held back is
// sent; the scene closes; a store refresh the client put off (Store_NeedRefresh) is sent now; the welcome offer is
// checked when a page asked for it; memory is released a second later.
//
// The back key: the festival store page and the two promotion pages close through their page (or close the
// scene); the festival intro page and the feature and wheel store pages close through their page, which asks for
// the welcome-offer check (without a page: the check is asked for and the scene closes); the wheel page spins;
// any other type closes.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/IEventData.h"
#include "app/configrecords/PromoteConfig.h"
#include "app/player/PromoteData.h"
#include "app/runtime/MarketProduct.h"
#include "app/services/IBundleService.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Image.h"
#include "protocol/ProtoMessageFwd.h"
#include "slots/scene/ParticlesCoinCollect.h"
#include "store/StoreSceneController.h"

class StoreSpecialTimeLimitHolder;
class StoreSpecialTimeLimitPage;
class StoreSpecialTimeLimit_Wheel_Store_Wheel;

class StoreSpecialTimeLimitControllers : public StoreSceneController<StoreSpecialTimeLimitControllers> {
public:
    using Offer = std::shared_ptr<ProtoMessage::PromoteInfo>;
    using Product = std::shared_ptr<MarketProduct>;

    // The live scene: set on waking, cleared when destroyed.
    static inline StoreSpecialTimeLimitControllers* Instance = nullptr;
    // The scene is open or being opened: openers set it before navigating, waking sets it, closing and
    // destruction clear it.
    static inline bool IsShow = false;
    // The page kind; changed to "StoreSpecialTimeLimit_Wheel_Store_Wheel" when the wheel page shows.
    static inline std::string StoreSpecialTimeLimitType;
    // The last purchase made here bought a spin; cleared on every view and on destruction.
    static inline bool IsSpinPromotion = false;
    // The catalogue item of that purchase: only its confirmation shows the wheel.
    static inline int SpinPromotionItemId = 0;
    // The final success animation after a wheel spin runs (the buy buttons are blocked); cleared on every view.
    static inline bool IsStoreSpecialTimeLimitOfferSucess = false;
    // Where the coin burst starts: the row, offer or text bought or collected last.
    static inline engine::Ref<engine::RectTransform> SourceRectTransform;

    static inline Offer PromoteInfo_Festival_1, PromoteInfo_Festival_2, PromoteInfo_Festival_3;
    static inline Product MarketProduct_Festival_1, MarketProduct_Festival_2, MarketProduct_Festival_3;
    static inline std::shared_ptr<PromoteConfig> PromoteConfig_Festival;
    static inline std::shared_ptr<PromoteData> PromoteData_Festival;
    // Ask for the welcome-offer check at the next close.
    static inline bool WelcomeOfferNeed = false;

    static constexpr float MaskCloseDelaySet = 2.0f;
    static constexpr float PageCheckSeconds = 0.2f;
    static constexpr float ChipsUpdateDelay = 1.6f;
    static constexpr float CloseDelay = 1.0f;
    static constexpr float UnloadDelay = 1.0f;

    // The three kinds, in the order of their configuration entries' names.
    enum Kind { Festival = 0, Feature = 1, Wheel = 2 };
    static constexpr std::array<const char*, 3> PromoteNames = {
        "StoreSpecialTimeLimit_Festival", "StoreSpecialTimeLimit_Feature", "StoreSpecialTimeLimit_Wheel"};

    // The festival's three offers in list order, each with its catalogue product (the app root's product for the
    // offer item's id, else its special product), and its configuration entry. A list of another length changes
    // nothing.
    static void FestivalSet(const std::vector<Offer>& offers, const std::shared_ptr<PromoteConfig>& config);

    engine::Ref<engine::Image> BgMaskIma;
    engine::Ref<ParticlesCoinCollect> CoinCollectEffect_SpecialTimeLimitOffer;
    bool IsNeedSvr_SpecialTimeLimitOfferChipsUpdate = false;
    // The background tap is ignored while this is above 0.
    float MaskCloseDelay = 0.0f;
    std::shared_ptr<PromoteConfig> PromoteConfig_Feature, PromoteConfig_Wheel;
    std::shared_ptr<PromoteData> PromoteData_Feature, PromoteData_Wheel;
    // Per kind: the bundle request, the holder made from the bundle, the intro page and the store page.
    std::array<std::shared_ptr<IBundleLoad>, 3> promote_DownloadRequest;
    std::array<engine::Ref<StoreSpecialTimeLimitHolder>, 3> StoreSpecialTimeLimit_N;
    std::array<engine::Ref<StoreSpecialTimeLimitPage>, 3> IntroPage_N, StorePage_N;
    engine::Ref<StoreSpecialTimeLimit_Wheel_Store_Wheel> StoreSpecialTimeLimit_Wheel_Store_Wheel_N;

    void Awake() override;
    void OnView() override;
    void OnBackKeyPressed() override;
    void Update() override;
    void OnDestroy() override;

    // A tap on the background mask.
    void OnMaskClose();
    // The close step; pages call it to close the scene. Runs once per scene.
    void OnClose();
    // An intro page's main button: hide it and open its kind's store page without loading again.
    void OnIntroPageClick(StoreSpecialTimeLimitPage& page);
    std::shared_ptr<IEventData> OnSvr_StoreSpecialTimeLimitOfferSucess(const std::shared_ptr<IEventData>& eventData);
    // The wheel page's collect animation ended: the success process.
    void OnOnSvr_StoreSpecialTimeLimitOfferSucess();

    // The kind's configuration entry as this scene knows it (the festival's is the static one).
    std::shared_ptr<PromoteConfig> KindConfig(Kind kind) const;

private:
    engine::Routine OpenPage(Kind kind, bool intro, bool IsNoNeedDownload);
    engine::Routine ABPromote_Download(Kind kind);
    engine::Routine OnStoreSpecialTimeLimitOfferSucessProcess();
    void SetKindConfig(Kind kind, const std::shared_ptr<PromoteConfig>& config);
    void ShowWheel();
    void SendHeldChipsUpdate();
    void DestroyPages();
    bool closed_ = false;
};
