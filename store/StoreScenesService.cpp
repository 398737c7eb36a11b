#include "store/StoreScenesService.h"

#include "app/services/ServiceSlot.h"
#include "store/StoreControllers.h"
#include "store/offers/StoreSpecialControllers.h"
#include "store/timelimit/StoreSpecialTimeLimitControllers.h"

StoreScenesService& StoreScenesService::Shared() {
    static StoreScenesService service;
    return service;
}

void StoreScenesService::Install() {
    ServiceSlot<IStoreScenes>::Install(&Shared());
    ServiceSlot<ITopBarStores>::Install(&Shared());
}

bool StoreScenesService::IsAnyStoreShowing() const {
    return StoreControllers::IsShow || StoreSpecialControllers::IsShow || StoreSpecialTimeLimitControllers::IsShow;
}

bool StoreScenesService::IsStoreSpecialOpen() const { return StoreSpecialControllers::Instance != nullptr; }

bool StoreScenesService::IsStoreSpecialTimeLimitOpen() const {
    return StoreSpecialTimeLimitControllers::Instance != nullptr;
}

bool StoreScenesService::StoreSpecialTimeLimitIsShow() const { return StoreSpecialTimeLimitControllers::IsShow; }

std::string StoreScenesService::StoreSpecialTimeLimitType() const {
    return StoreSpecialTimeLimitControllers::StoreSpecialTimeLimitType;
}

void StoreScenesService::SetStoreSpecialTimeLimit(bool isShow, const std::string& type) {
    StoreSpecialTimeLimitControllers::IsShow = isShow;
    StoreSpecialTimeLimitControllers::StoreSpecialTimeLimitType = type;
}
