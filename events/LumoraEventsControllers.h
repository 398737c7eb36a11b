#pragma once
// The events scene "LumoraEvents": the one pop-up that hosts every timed-event page, one page per opening. It
// holds no event logic of its own.
//
// Opening. An opener (the lobby, the top bar) does nothing while IsShow is set; otherwise it writes the page's
// configuration and record statics below, LumoraEventType (one of the seven type names, exact) and LumoraEventArgs,
// and navigates to "LumoraEvents". Waking sets Instance and IsShow, MaskCloseDelay to MaskCloseDelaySet and
// registers the five bus handlers; OnView opens the page of LumoraEventType (any other value opens nothing, not
// even the mask): it shows the mask, starts the page routine and, for the winner page, dispatches "SpinAutoStop".
//
// Page routine: the builder, then a poll at the page's interval (real time: 0.1 s for the card challenge, 0.2 s
// for the others) until the page is present, then its opening call. The builder takes the page's configuration
// (the three challenges look theirs up by type name when it is empty; without one, no page), waits once a frame
// for ClientBase::IsConfigSettingSetFromNet, refuses a name that is not a plain file-like name (logged; no
// request, record untouched), loads the asset named like the entry from the "Promote" bundle named by its lower
// case at the page's version (logging "Download {0}-{1}"), and after a load without error instantiates the page
// inactive as the scene root's last child at scale 1 (the card page named "LumoraEventLumoraChallenge"). A loaded
// object without the page's component is destroyed (logged). Every builder but the new-app one then writes the
// configuration's version into the player's record of the page, page object or not.
//
// Coin bursts. "WinnerChallengeCollectCoin", "SpinCollectChallenge_Collect", "LuckyEggsChallenge_CollectReward"
// and "LumoraChallenge_CollectReward" each act only while LumoraEventType names their page: the burst's end point
// goes onto the top bar's coin icon, the burst becomes its parent's last child and starts. The three challenge
// handlers log a failure as a warning and go on.
//
// Purchases. A page that sells something calls OnPagePurchaseStart with the catalogue product's id before it asks
// the store. Only the confirmation of that purchase ("Svr_StoreBuySucess", not a restore, its order naming that
// item) runs the purchase routine: one frame later the burst starts toward the coin icon, 1.6 s later the coin
// update that came with that confirmation is dispatched as "Svr_ChipsUpdate", 1 s later the scene closes. Any
// other confirmation while the scene is shown (a restored purchase, a purchase started elsewhere) is logged and
// left to its own flow; a failed purchase ("PurchasingEnd" false) forgets the page's purchase. Closing during the
// burst still sends that coin update, once.
//
// Back key: the page's back-key call when LumoraEventType names a present page, otherwise OnClose. Mask tap: the
// same, but only once MaskCloseDelay (counted down by real frame time after the base step) has run out.
//
// OnClose: destroys each present page (new app, new machine, video bonus, winner, spin-collect, lucky eggs, card),
// clearing its request and releasing its bundle ("UnloadAssetBundle {0}") when its configuration is set; sends a
// pending purchase coin update; stops the scene's routines; closes through the base (unloaded, focus below);
// resets LumoraEventType, LumoraEventArgs and IsShow; dispatches "UnloadAndGC" (Delay 1). Destroying the scene
// removes its handlers and resets Instance, and the opening statics too when the scene did not close itself (an
// opener may write the next opening while a closed scene is still being unloaded); configuration, record and page
// statics keep their values.
//
// It answers the top bar's question whether the events scene is open (ITopBarEvents) while it lives. All waits
// count real time. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/bus/IEventData.h"
#include "app/configrecords/LumoraEventConfig.h"
#include "app/configrecords/VideoBonusConfig.h"
#include "app/configrecords/WinnerChallengeConfig.h"
#include "app/player/LumoraEventData_LuckyEggsChallenge.h"
#include "app/player/LumoraEventData_LumoraChallenge.h"
#include "app/player/LumoraEventData_NewSlot.h"
#include "app/player/LumoraEventData_SpinCollectChallenge.h"
#include "app/player/VideoBonusData.h"
#include "app/player/WinnerChallengeData_NewEvent.h"
#include "app/scenes/BaseSceneController.h"
#include "lobby/bundles/AssetBundleLoadOperation.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Image.h"
#include "ui/topbar/ITopBarEvents.h"

class LumoraEventNewApp;
class LumoraEventNewSlot;
class LumoraEventVideoBonusPage;
class WinnerChallengeNewEvent;
class LumoraEventSpinCollectChallenge;
class LumoraEventLuckyEggsChallenge;
class LumoraEventLumoraChallenge;
class ParticlesCoinCollect;
class Svr_ChipsUpdateEventData;

class LumoraEventsControllers : public BaseSceneController, public ITopBarEvents {
public:
    using Result = std::shared_ptr<IEventData>;
    using Request = std::shared_ptr<AssetBundles::AssetBundleLoadAssetOperation>;

    // The seven pages, in the order the close destroys them.
    enum class Page { NewApp, NewSlot, VideoBonus, Winner, SpinCollect, LuckyEggs, Lumora };
    static constexpr std::size_t PageCount = 7;

    static constexpr float MaskCloseDelaySet = 2.0f;
    static constexpr const char* Promote = "Promote";
    static constexpr const char* TypeNewApp = "LumoraEventNewApp";
    static constexpr const char* TypeNewSlot = "LumoraEventNewSlot";
    static constexpr const char* TypeVideoBonus = "LumoraEventVideoBonus";
    static constexpr const char* TypeWinner = "WinnerChallengeNewEvent";
    static constexpr const char* TypeSpinCollect = "LumoraEventSpinCollectChallenge";
    static constexpr const char* TypeLuckyEggs = "LumoraEventLuckyEggsChallenge";
    static constexpr const char* TypeLumora = "LumoraEventLumoraChallenge";

    // ---- statics: one set for the process, written by the openers
    static inline LumoraEventsControllers* Instance = nullptr;
    static inline bool IsShow = false;
    static inline std::string LumoraEventType;
    static inline std::int32_t LumoraEventArgs = 0;
    static inline std::shared_ptr<LumoraEventConfig> LumoraEventConfig_NewApp;
    static inline std::shared_ptr<LumoraEventConfig> LumoraEventConfig_NewSlot;
    static inline std::int32_t LumoraEventData_Version_NewSlot = 0;
    static inline std::shared_ptr<::LumoraEventData_NewSlot> LumoraEventData_NewSlot;
    static inline std::shared_ptr<VideoBonusConfig> VideoBonusConfig_N;
    static inline std::shared_ptr<VideoBonusData> VideoBonusData_N;
    static inline std::shared_ptr<WinnerChallengeConfig> WinnerChallengeConfig_NewEvent;
    static inline std::shared_ptr<::WinnerChallengeData_NewEvent> WinnerChallengeData_NewEvent;
    static inline std::shared_ptr<LumoraEventConfig> LumoraEventConfig_SpinCollectChallenge;
    static inline std::shared_ptr<::LumoraEventData_SpinCollectChallenge> LumoraEventData_SpinCollectChallenge;
    static inline engine::Ref<LumoraEventSpinCollectChallenge> LumoraEventSpinCollectChallenge_N;
    static inline std::shared_ptr<LumoraEventConfig> LumoraEventConfig_LuckyEggsChallenge;
    static inline std::shared_ptr<::LumoraEventData_LuckyEggsChallenge> LumoraEventData_LuckyEggsChallenge;
    static inline engine::Ref<LumoraEventLuckyEggsChallenge> LumoraEventLuckyEggsChallenge_N;
    static inline std::shared_ptr<LumoraEventConfig> LumoraEventConfig_LumoraChallenge;
    static inline std::shared_ptr<::LumoraEventData_LumoraChallenge> LumoraEventData_LumoraChallenge;
    static inline engine::Ref<LumoraEventLumoraChallenge> LumoraEventLumoraChallenge_N;

    // ---- scene values (set by the scene's builder)
    engine::Ref<engine::Image> BgMaskIma;
    engine::Ref<ParticlesCoinCollect> CoinCollectEffect;

    // ---- state
    bool IsNeedSvr_ChipsUpdate = false;
    // Set once OnClose has run: the opening was given up then.
    bool closed_ = false;
    float MaskCloseDelay = 0.0f;
    Request promote_DownloadRequest_LumoraEventNewApp;
    Request promote_DownloadRequest_LumoraEventNewSlot;
    Request promote_DownloadRequest_VideoBonus;
    Request promote_DownloadRequest_WinnerChallengeNewEvent;
    Request promote_DownloadRequest_SpinCollectChallenge;
    Request promote_DownloadRequest_LuckyEggsChallenge;
    Request promote_DownloadRequest_LumoraChallenge;
    engine::Ref<LumoraEventNewApp> LumoraEventNewApp_N;
    engine::Ref<LumoraEventNewSlot> LumoraEventNewSlot_N;
    engine::Ref<LumoraEventVideoBonusPage> LumoraEventVideoBonus_N;
    engine::Ref<WinnerChallengeNewEvent> WinnerChallengeNewEvent_N;

    // The type name and the poll interval of a page.
    static const char* TypeName(Page page);
    static float PollSeconds(Page page);
    // The page a type name opens, or none.
    static std::optional<Page> PageOfType(const std::string& type);

    // ---- lifecycle
    void Awake() override;
    void Intial();
    void OnView() override;
    void OnBackKeyPressed() override;
    void Update() override;
    void OnDestroy() override;

    // ---- ITopBarEvents
    bool IsLumoraEventsOpen() const override { return true; }

    // ---- open handlers (each returns no payload)
    Result OnLumoraEventNewAppPage(const Result& eventData);
    Result OnLumoraEventNewSlotPage(const Result& eventData);
    Result OnLumoraEventVideoBonusPage(const Result& eventData);
    Result OnWinnerChallengeNewEventPage(const Result& eventData);
    Result OnLumoraEventSpinCollectChallengePage(const Result& eventData);
    Result OnLumoraEventLuckyEggsChallengePage(const Result& eventData);
    Result OnLumoraEventLumoraChallengePage(const Result& eventData);

    // ---- routines
    engine::Routine PageProcess(Page page);
    engine::Routine ABBuildServer(Page page);
    engine::Routine OnStoreStoreChallengeSucessProcess(std::shared_ptr<Svr_ChipsUpdateEventData> chipsUpdate);

    // ---- bus handlers
    Result OnWinnerChallengeCollectCoin(const Result& eventData);
    Result OnLumoraEventSpinCollectChallenge_CollectCoin(const Result& eventData);
    Result OnLumoraEventLuckyEggsChallenge_CollectCoin(const Result& eventData);
    Result OnLumoraEventLumoraChallenge_CollectCoin(const Result& eventData);
    Result OnSvr_StoreChallengeSucess(const Result& eventData);
    Result OnPurchasingEnd(const Result& eventData);

    // A page's purchase of the catalogue product `itemId` is about to start: its confirmation runs the purchase
    // routine.
    void OnPagePurchaseStart(std::int32_t itemId);
    void OnMaskClose();
    void MaskCloseDelayUpdate();
    void OnClose();

    // The page component, or null while it is not built (or destroyed).
    engine::Component* PageComponent(Page page) const;
    Request& DownloadRequest(Page page);

private:
    using Handler = Result (LumoraEventsControllers::*)(const Result&);
    struct Source {
        std::string Name;
        std::int32_t Version = 0;
    };

    void Listen(const char* eventName, Handler handler);
    Result OpenHandler(Page page);
    // The page's configuration name and bundle version; the challenges look theirs up when empty.
    static std::optional<Source> SourceOf(Page page);
    // Whether the configuration of the page is set (the close releases its bundle then).
    static std::optional<std::string> ConfiguredName(Page page);
    // Stores the page component of a loaded object; false when it has none.
    bool TakePage(Page page, engine::GameObject& made);
    static void WriteRecord(Page page, std::int32_t version);
    void PageOpeningCall(Page page);
    // The page's back-key call; false when the page is not present.
    bool PageBackKey(Page page);
    void PageRelease(Page page);
    // Resets the opening statics: LumoraEventType, LumoraEventArgs, IsShow.
    static void EndOpening();
    void CollectBurst(const char* failureLog);
    void MoveBurstEndToCoinIcon();

    std::vector<std::pair<std::string, Dispatcher::DispatchEventHandler>> registered_;
    // The catalogue product of the purchase a page started and whose confirmation is awaited.
    std::optional<std::int32_t> pagePurchaseItemId_;
    // The coin update of the page's confirmed purchase, until it is dispatched.
    std::shared_ptr<Svr_ChipsUpdateEventData> pendingChipsUpdate_;
};
