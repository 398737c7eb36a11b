#pragma once
// The special-offer scene "StoreSpecial": the statics its openers fill before navigating to it and that outlive
// the scene. StoreSpecialType names the page ("WheelSaleOffer", "FirstOffer", "WelcomeOffer" or "BankruptOffer",
// exact and case-sensitive); each page has its offer records, the catalogue products they sell, its configuration
// entry and the player's record of its bundle version. Main thread only; a new process starts with false flags,
// empty texts and no records.

#include <memory>
#include <string>

#include "app/configrecords/PromoteConfig.h"
#include "app/player/PromoteData.h"
#include "app/runtime/MarketProduct.h"
#include "protocol/ProtoMessageFwd.h"
#include "store/StoreSceneController.h"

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
};
