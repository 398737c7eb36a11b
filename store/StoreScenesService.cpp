/*
 * Answers callers outside the store by reading and writing static members of the three store
 * controllers, so it keeps no state of its own and works while no scene object exists. The IsShow
 * flags and the Instance pointers are separate signals: a flag can be raised before navigation,
 * while an Instance needs a scene that has woken. The bankrupt offer has two paths:
 * SetBankruptOffers stores a full set of offers in the slots, while OpenBankruptOfferPending
 * stores only the configuration, marks the offer as pending and navigates at once.
 */
#include "store/StoreScenesService.h"

#include <initializer_list>
#include <vector>

#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/MainController.h"
#include "app/services/ServiceSlot.h"
#include "store/StoreControllers.h"
#include "store/offers/StoreFirstOffer_TopBar.h"
#include "store/offers/StoreHomeOffers.h"
#include "store/offers/StoreSpecialControllers.h"
#include "store/timelimit/StoreSpecialTimeLimitControllers.h"

// Created on the first call and kept until the program ends, so the pointers handed out by Install
// stay valid.
StoreScenesService& StoreScenesService::Shared() {
    static StoreScenesService service;
    return service;
}

void StoreScenesService::Install() {
    ServiceSlot<IStoreScenes>::Install(&Shared());
    ServiceSlot<ITopBarStores>::Install(&Shared());
    ServiceSlot<IHomeOfferPages>::Install(&StoreHomeOffers::Shared());
}

bool StoreScenesService::IsAnyStoreShowing() const {
    return StoreControllers::IsShow || StoreSpecialControllers::IsShow || StoreSpecialTimeLimitControllers::IsShow;
}

bool StoreScenesService::IsStoreShow() const { return StoreControllers::IsShow; }

bool StoreScenesService::IsStoreSpecialShow() const { return StoreSpecialControllers::IsShow; }

void StoreScenesService::SetStoreSpecialShow(bool show) { StoreSpecialControllers::IsShow = show; }

void StoreScenesService::SetBankruptOffers(const ISlotMachineServices::BankruptOffers& offers,
                                           const std::string& storeSpecialType) {
    using S = StoreSpecialControllers;
    // Pairs the addresses of two static fields, so that fill can write any slot through the same
    // code.
    struct Slot {
        S::Offer* info;
        S::Product* product;
    };
    // Set n's slots, in order; offers beyond a set's slots are not kept, missing ones leave their slots empty.
    const auto fill = [](const std::vector<ISlotMachineServices::Offer>& set, std::initializer_list<Slot> slots) {
        std::size_t index = 0;
        for (const Slot& slot : slots) {
            // With two offers for three slots, indexes 0 and 1 are present and index 2 writes null
            // to both fields, so nothing from an earlier call remains.
            const bool present = index < set.size();
            *slot.info = present ? set[index].Info : nullptr;
            *slot.product = present ? set[index].Product : nullptr;
            ++index;
        }
    };
    fill(offers.Set1, {{&S::PromoteInfo_BankruptOffer_1_1, &S::MarketProduct_BankruptOffer_1_1},
                       {&S::PromoteInfo_BankruptOffer_1_2, &S::MarketProduct_BankruptOffer_1_2},
                       {&S::PromoteInfo_BankruptOffer_1_3, &S::MarketProduct_BankruptOffer_1_3}});
    fill(offers.Set2, {{&S::PromoteInfo_BankruptOffer_2_1, &S::MarketProduct_BankruptOffer_2_1},
                       {&S::PromoteInfo_BankruptOffer_2_2, &S::MarketProduct_BankruptOffer_2_2},
                       {&S::PromoteInfo_BankruptOffer_2_3, &S::MarketProduct_BankruptOffer_2_3}});
    // This set has a single slot, so a second offer in Set3 is dropped.
    fill(offers.Set3, {{&S::PromoteInfo_BankruptOffer_3_1, &S::MarketProduct_BankruptOffer_3_1}});
    fill(offers.Set4, {{&S::PromoteInfo_BankruptOffer_4_1, &S::MarketProduct_BankruptOffer_4_1},
                       {&S::PromoteInfo_BankruptOffer_4_2, &S::MarketProduct_BankruptOffer_4_2},
                       {&S::PromoteInfo_BankruptOffer_4_3, &S::MarketProduct_BankruptOffer_4_3}});
    S::PromoteConfig_BankruptOffer = offers.Config;
    S::StoreSpecialType = storeSpecialType;
}

bool StoreScenesService::OpenBankruptOfferPending(const std::shared_ptr<PromoteConfig>& config) {
    using S = StoreSpecialControllers;
    // Refuses before anything is written, so a false result leaves the special store's state as it
    // was.
    if (MainController::Instance == nullptr || config == nullptr) return false;
    // Runs before the assignments, so the values set below stand whatever this call writes.
    S::PromoteDateIntial();
    S::PromoteConfig_BankruptOffer = config;
    S::StoreSpecialType = S::BankruptOffer;
    S::IsBankruptOfferPending = true;
    // Raised before navigating, so IsAnyStoreShowing already answers true while the scene has yet
    // to wake.
    S::IsShow = true;
    MainController::Instance->NavigateTo(ConfigSceneModel::StoreSpecial);
    // True means that navigation was requested, not that the scene is open.
    return true;
}

void StoreScenesService::AttachEntrances(engine::GameObject& bar) { StoreFirstOffer_TopBar::Attach(bar); }

bool StoreScenesService::IsStoreSpecialOpen() const { return StoreSpecialControllers::Instance != nullptr; }

bool StoreScenesService::IsStoreSpecialTimeLimitOpen() const {
    return StoreSpecialTimeLimitControllers::Instance != nullptr;
}

bool StoreScenesService::StoreSpecialTimeLimitIsShow() const { return StoreSpecialTimeLimitControllers::IsShow; }

std::string StoreScenesService::StoreSpecialTimeLimitType() const {
    return StoreSpecialTimeLimitControllers::StoreSpecialTimeLimitType;
}

// Both values are written together, so a type left from an earlier opening does not survive beside
// a new flag.
void StoreScenesService::SetStoreSpecialTimeLimit(bool isShow, const std::string& type) {
    StoreSpecialTimeLimitControllers::IsShow = isShow;
    StoreSpecialTimeLimitControllers::StoreSpecialTimeLimitType = type;
}
