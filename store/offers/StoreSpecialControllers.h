#pragma once
// The special-offer scene "StoreSpecial": the statics its openers fill before navigating to it and that outlive
// the scene. StoreSpecialType names the page ("WheelSaleOffer", "FirstOffer", "WelcomeOffer" or "BankruptOffer",
// exact and case-sensitive); each page has its offer records, the catalogue products they sell, its configuration
// entry and the player's record of its bundle version. Main thread only; a new process starts with false flags,
// empty texts and no records.
//
// The scene itself: when it is shown it puts up its dark background and the page StoreSpecialType names, built
// from the page's "Promote" bundle (the configuration entry's name in lower case, at its version) once the
// configuration from the network is in; the page shows at the first check after it is built (checks at opening,
// then every 0.2 s). A confirmed purchase ("Svr_StoreBuySucess") on a purchase page flies coins to the top bar's
// coin icon, sends the stored coin change 1.6 s later and closes the scene 1 s after that; on the wheel-sale page
// the wheel handles its purchase. Closing destroys the page, unloads its bundle, sends a coin change still held
// back (so it is sent once whichever way the scene closes), releases memory and, after the first-purchase and
// welcome offers, asks for the "close_shop" interstitial. The background tap closes like the back key once
// MaskCloseDelay has run down, never on the bankrupt offer.
//
// The first-purchase (StoreFirstOffer), welcome (StoreWelcomeOffer) and bankrupt (StoreBankruptOffer) pages are
// built; the first-purchase page's showing and closing are announced as "StoreFirstOfferOpen" and
// "StoreFirstOfferClose". The back key runs the page's own close: the bankrupt page declines the first of its
// tiers 1 to 4 that shows a two-package layout (or tier 2 or 3), and closes the scene when none does. The
// wheel-sale page is not built: the background stays and the back key closes the scene.

#include <functional>
#include <memory>
#include <string>

#include "app/bus/IEventData.h"
#include "app/configrecords/PromoteConfig.h"
#include "app/player/PromoteData.h"
#include "app/runtime/MarketProduct.h"
#include "app/services/IBundleService.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Image.h"
#include "protocol/ProtoMessageFwd.h"
#include "slots/scene/ParticlesCoinCollect.h"
#include "store/StoreSceneController.h"

class StoreBankruptOffer;
class StoreFirstOffer;
class StoreWelcomeOffer;

class StoreSpecialControllers : public StoreSceneController<StoreSpecialControllers> {
public:
    using Offer = std::shared_ptr<ProtoMessage::PromoteInfo>;
    using Product = std::shared_ptr<MarketProduct>;

    // The live scene: set when it wakes, cleared when it is destroyed.
    static inline StoreSpecialControllers* Instance = nullptr;
    // The scene is open or being opened: set by waking and by most openers before navigating; cleared by the
    // close step and on destruction. The machine's tier-1 bankrupt path opens the scene without setting it.
    static inline bool IsShow = false;
    static inline std::string StoreSpecialType;
    // The bankrupt page was opened while its art or the purchase catalogue was still coming (the machine's
    // refused spin): the background shows as the wait; once the page is built and the catalogue is in, the
    // offers are chosen from the client's lists and shown, or, with no tier to show or no page, the scene closes
    // and the coin store opens. Cleared by that choice and by the close step.
    static inline bool IsBankruptOfferPending = false;

    static inline Offer PromoteInfo_WheelSaleOffer;
    static inline Product MarketProduct_WheelSaleOffer;

    // The six first-purchase tiers.
    static inline Offer PromoteInfo_FirstOffer_0, PromoteInfo_FirstOffer_1, PromoteInfo_FirstOffer_2,
        PromoteInfo_FirstOffer_3, PromoteInfo_FirstOffer_4, PromoteInfo_FirstOffer_5;
    static inline Product MarketProduct_FirstOffer_0, MarketProduct_FirstOffer_1, MarketProduct_FirstOffer_2,
        MarketProduct_FirstOffer_3, MarketProduct_FirstOffer_4, MarketProduct_FirstOffer_5;

    static inline Offer PromoteInfo_WelcomeOffer;
    static inline Product MarketProduct_WelcomeOffer;

    // The ten bankrupt-offer slots: tier t, position n.
    static inline Offer PromoteInfo_BankruptOffer_1_1, PromoteInfo_BankruptOffer_1_2, PromoteInfo_BankruptOffer_1_3,
        PromoteInfo_BankruptOffer_2_1, PromoteInfo_BankruptOffer_2_2, PromoteInfo_BankruptOffer_2_3,
        PromoteInfo_BankruptOffer_3_1, PromoteInfo_BankruptOffer_4_1, PromoteInfo_BankruptOffer_4_2,
        PromoteInfo_BankruptOffer_4_3;
    static inline Product MarketProduct_BankruptOffer_1_1, MarketProduct_BankruptOffer_1_2,
        MarketProduct_BankruptOffer_1_3, MarketProduct_BankruptOffer_2_1, MarketProduct_BankruptOffer_2_2,
        MarketProduct_BankruptOffer_2_3, MarketProduct_BankruptOffer_3_1, MarketProduct_BankruptOffer_4_1,
        MarketProduct_BankruptOffer_4_2, MarketProduct_BankruptOffer_4_3;

    // Each page's configuration entry (bundle name and version) and the player's record of its bundle version.
    static inline std::shared_ptr<PromoteConfig> PromoteConfig_WheelSaleOffer, PromoteConfig_FirstOffer,
        PromoteConfig_WelcomeOffer, PromoteConfig_BankruptOffer;
    static inline std::shared_ptr<PromoteData> PromoteData_WheelSaleOffer, PromoteData_FirstOffer,
        PromoteData_WelcomeOffer, PromoteData_BankruptOffer;

    // Empties the ten bankrupt slots (offers and products) and nothing else, so that the offer pages choose them
    // again from a new offer list.
    static void PromoteDateIntial();
    // Slot n (1 to 3) of bankrupt tier t (1 to 4), and first-purchase tier n (0 to 5); an empty slot for any
    // other place.
    static Offer& BankruptOfferSlot(int tier, int n);
    static Product& BankruptProductSlot(int tier, int n);
    static Offer& FirstOfferSlot(int tier);
    static Product& FirstOfferProduct(int tier);

    static constexpr const char* WheelSaleOffer = "WheelSaleOffer";
    static constexpr const char* FirstOffer = "FirstOffer";
    static constexpr const char* WelcomeOffer = "WelcomeOffer";
    static constexpr const char* BankruptOffer = "BankruptOffer";
    // Sent when the first-purchase page shows and after it is destroyed.
    static constexpr const char* StoreFirstOfferOpen = "StoreFirstOfferOpen";
    static constexpr const char* StoreFirstOfferClose = "StoreFirstOfferClose";
    static constexpr float MaskCloseDelaySet = 2.0f;
    static constexpr float WheelSaleMaskCloseDelay = 4.0f;
    static constexpr float PageCheckSeconds = 0.2f;
    static constexpr float ChipsUpdateDelay = 1.6f;
    static constexpr float CloseDelay = 1.0f;
    static constexpr float UnloadDelay = 1.0f;

    engine::Ref<engine::Image> BgMaskIma;
    engine::Ref<ParticlesCoinCollect> CoinCollectEffect_SpecialOffer;
    bool IsNeedSvr_SpecialOfferChipsUpdate = false;
    // The background tap is ignored while this is above 0.
    float MaskCloseDelay = 0.0f;
    std::shared_ptr<IBundleLoad> promote_DownloadRequest_FirstOffer, promote_DownloadRequest_WelcomeOffer,
        promote_DownloadRequest_BankruptOffer;
    engine::Ref<StoreFirstOffer> StoreFirstOffer_N;
    engine::Ref<StoreWelcomeOffer> StoreWelcomeOffer_N;
    engine::Ref<StoreBankruptOffer> StoreBankruptOffer_N;

    void Awake() override;
    void OnView() override;
    void OnBackKeyPressed() override;
    void Update() override;
    void OnDestroy() override;

    void OnFirstOfferPage(const std::shared_ptr<IEventData>& eventData);
    void OnWelcomeOfferPage(const std::shared_ptr<IEventData>& eventData);
    void OnBankruptOfferPage(const std::shared_ptr<IEventData>& eventData);
    std::shared_ptr<IEventData> OnSvr_StoreSpecialOfferSucess(const std::shared_ptr<IEventData>& eventData);
    engine::Routine OnStoreSpecialOfferSucessProcess();
    // The close step; pages call it to close the scene. Runs once per scene.
    void OnClose();
    // A tap on the background.
    void OnMaskClose();

private:
    // What a page is built from: its configuration entry, the player's record of its bundle, its bundle load.
    struct PageSource {
        std::shared_ptr<PromoteConfig>* config;
        std::shared_ptr<PromoteData>* data;
        std::shared_ptr<IBundleLoad>* request;
    };
    // Shows the background, builds the page from its bundle (`adopt` takes the page's component from the new
    // object; false when it has none) and shows it with `show` at the first check after it is built.
    void OpenPage(PageSource source, std::function<bool(engine::GameObject*)> adopt, std::function<bool()> show);
    engine::Routine BuildPage(PageSource source, std::function<bool(engine::GameObject*)> adopt);
    engine::Routine BuildPageThenMark(PageSource source, std::function<bool(engine::GameObject*)> adopt);
    // The show step of a pending bankrupt page (IsBankruptOfferPending); false while it still waits.
    bool ShowPendingBankruptOffer();
    engine::Routine ShowPage(std::function<bool()> show);
    // Destroys a page object and unloads its bundle when its configuration is set; true when there was a page.
    bool DestroyPage(engine::Component* page, const PageSource& source);
    // Sends the coin change held back during the coin flight, once.
    void SendHeldChipsUpdate();
    bool closed_ = false;
    // The page's build has ended, with or without a page.
    bool pageBuildDone_ = false;
};
