#pragma once
// The time-limited stores in the lobby: the festival (state Type 3), feature (1) and wheel (2) stores, started by
// the after-login chain (HomeLoginChain) when the server's time-limited state has more than 1 s left. Main thread
// only; all waits and tweens are real time.
//
// A store's bundle ("Promote", its configuration entry's name in lower case, at the entry's version) is loaded
// once the downloaded configuration is in, throttled while two or more downloads are in flight, and stays loaded
// while the store is in use. Its template becomes the store object, hidden, as the middle layer's first child.
// Once it exists the tile strip makes room at its head (mode 1); 0.4 s later the store's lobby entry
// (IHomeOfferPages::TimeLimitHomeItem) is made under the middle layer as its first child at
// StoreSpecialTimeLimit_HomeItem_Pos and scales from 0 to min(RatioScreenOriginal, 1) in 0.4 s, out-back. While
// HomeShowCount is at most 1 the store then pops up ("StoreSpecialTimeLimit" on the store's page), 1 s later,
// once the favourites strip is shut and the lobby free. A store object that does not come (a failed download)
// is waited for GiveUpSeconds, then the routine ends with a logged line. A store already in this lobby is not
// loaded nor entered twice.
//
// End of the offer (OnStoreSpecialTimeLimitEnd, on "StoreSpecialTimeLimitEnd" and from the lobby's Intial):
// nothing without an entry; otherwise every store with an entry loses it, its store object and its bundle
// ("UnloadAssetBundle {0}"), the strip closes the gap (mode 0) and "UnloadAndGC" goes out.

#include <array>
#include <cstdint>
#include <memory>

#include "app/bus/Dispatcher.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/time/Routine.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine
namespace AssetBundles {
class AssetBundleLoadAssetOperation;
}
class PromoteConfig;
class PromoteData;

class HomeTimeLimitStores : public engine::Component {
public:
    static constexpr engine::Vector2 StoreSpecialTimeLimit_HomeItem_Pos{-460.0f, 6.0f};
    static constexpr float StoreCheckSeconds = 0.2f;
    static constexpr float ThrottleSeconds = 0.2f;
    static constexpr float RelayoutSeconds = 0.4f;
    static constexpr float AppearSeconds = 0.4f;
    static constexpr float BeforePopSeconds = 1.0f;
    static constexpr float FavoSeconds = 0.2f;
    // As long as the lobby's other art waits (HomePromotions::GiveUpSeconds).
    static constexpr float GiveUpSeconds = 30.0f;
    static constexpr const char* StoreSpecialTimeLimitScene = "StoreSpecialTimeLimit";

    // One per kind, in the order festival, feature, wheel.
    struct Store {
        std::shared_ptr<PromoteConfig> Config;
        std::shared_ptr<PromoteData> Data;
        std::shared_ptr<AssetBundles::AssetBundleLoadAssetOperation> Request;
        engine::Ref<engine::GameObject> StoreObject;
        engine::Ref<engine::RectTransform> HomeItemRectTransform;
    };
    std::array<Store, 3> Stores;

    void Start() override;
    void OnDestroy() override;

    // The store of the state's Type (3 festival, 1 feature, 2 wheel); any other Type does nothing.
    engine::Routine Promote_TimeLimit_Init(std::int32_t type);

    using Result = Dispatcher::DispatchEventHandler::Result;
    Result OnStoreSpecialTimeLimitEnd(std::shared_ptr<IEventData> data);

private:
    engine::Routine ABPromote_Download(std::size_t kind);
    void MakeHomeItem(Store& store);
    static void Relayout(std::int32_t mode);
};
