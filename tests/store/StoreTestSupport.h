#pragma once
// What the store tests share: a coin product of the catalogue, a download manager that serves the Promote pages
// the build packs (so a page opens from the same template a player's download would hold), and a fixture that
// starts the store on a headless platform store.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/MarketProduct.h"
#include "app/services/IBundleService.h"
#include "platform/store/HeadlessStore.h"
#include "tests/net/NetTestSupport.h"

namespace storetest {

// A coin product whose store id is "com.quintaro.slots.coins<id>".
std::shared_ptr<MarketProduct> Product(int id, double amount, double promotion, double price);

// Serves assets/Bundles/Promote/<asset>.json of the source tree for every load; each load is done `loadFrames`
// frames after it is first asked whether it is done. Main thread only, like the manager it stands in for.
class PromoteBundles : public IBundleService {
public:
    std::shared_ptr<IBundleLoad> LoadAssetAsync(const std::string& kind, const std::string& bundleName,
                                                std::int32_t version, const std::string& assetName,
                                                engine::BundleAssetKind type) override;
    void UnloadAssetBundle(const std::string& bundleName, bool unloadAllLoadedObjects) override;
    bool IsVersionCached(const std::string& kind, const std::string& bundleName, std::int32_t version) override;

    // False: every load ends without an asset, as a failed download does.
    bool serves = true;
    int loadFrames = 0;
    // Versions the cache holds, as "kind/bundle@version"; `allCached` makes every version cached.
    std::vector<std::string> cached;
    bool allCached = false;

    // Every load asked for, as "kind/bundle@version:asset", and the bundle names alone in the same order.
    std::vector<std::string> asked;
    std::vector<std::string> askedBundles;
    // Every bundle released, with " with its objects" where its loaded objects went too.
    std::vector<std::string> unloaded;
};

// The client test set-up with the store on top: a test's SetUp calls StartStore after resetting its own static
// state, its TearDown calls StopStore and then resets that state again.
class StoreTest : public nettest::NetTest {
protected:
    // Registers the store scenes, installs `bundles`, reads `configXml` as the downloaded configuration, installs
    // `shop` as the platform store and makes `root` with the main controller and the purchase service.
    void StartStore(const std::string& configXml);
    void StopStore();
    // Puts `products` on sale: `shop` quotes each (with the price text `quoted` names for its store id, if any),
    // the purchase manager is initialised with them, and the main controller holds them as its catalogue.
    void Catalogue(std::vector<std::shared_ptr<MarketProduct>> products,
                   const std::map<std::string, std::string>& quoted = {});

    PromoteBundles bundles;
    std::shared_ptr<store::HeadlessStore> shop;
    engine::GameObject* root = nullptr;
};

}  // namespace storetest
