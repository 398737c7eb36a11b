#pragma once
// The time-limited store scene "StoreSpecialTimeLimit": the statics its openers and the game-server client fill
// and that outlive the scene. StoreSpecialTimeLimitType names the page kind; the festival store's three offers,
// their catalogue products, its configuration entry and the player's record of its bundle version are filled by
// the client's store routine. Main thread only; a new process starts with false flags, empty texts and no records.

#include <memory>
#include <string>
#include <vector>

#include "app/configrecords/PromoteConfig.h"
#include "app/player/PromoteData.h"
#include "app/runtime/MarketProduct.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/RectTransform.h"
#include "protocol/ProtoMessageFwd.h"
#include "store/StoreSceneController.h"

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

    // The festival's three offers in list order, each with its catalogue product (the app root's product for the
    // offer item's id, else its special product), and its configuration entry. A list of another length changes
    // nothing.
    static void FestivalSet(const std::vector<Offer>& offers, const std::shared_ptr<PromoteConfig>& config);

    // Destruction also clears IsSpinPromotion.
    void OnDestroy() override;
};
