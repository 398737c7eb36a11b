/*
 * Builds coin products, serves packed page templates in place of downloads, and starts and stops a
 * store on a headless platform shop. A test runs StartStore first, which leaves `shop`, `root` and
 * the main controller in place; Catalogue needs these and so comes after it, and StopStore ends
 * the test. Page loads go to the installed `bundles`, which logs requests and unloads as plain
 * strings that a test can compare.
 */
#include "tests/store/StoreTestSupport.h"
#include "tests/TestPaths.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/runtime/IAPSettings.h"
#include "platform/engine/bundles/BundleAsset.h"
#include "platform/store/Store.h"
#include "platform/tween/TweenManager.h"
#include "store/StoreScenes.h"
#include "store/purchase/IAPManager.h"
#include "store/purchase/PurchaseService.h"
#include "tests/bundles/BundleLoads.h"

namespace storetest {

std::shared_ptr<MarketProduct> Product(int id, double amount, double promotion, double price) {
    auto product = std::make_shared<MarketProduct>();
    product->Id = id;
    product->GooglePlayProductId = "com.quintaro.slots.coins" + std::to_string(id);
    product->Amount = amount;
    product->Promotion = promotion;
    product->Price = price;
    return product;
}

namespace {

// A file that can't be opened gives a null asset, the same result a load has when `serves` is
// false, so a wrong asset name looks like a failed download.
std::shared_ptr<engine::BundleAsset> PackedPage(const std::string& assetName) {
    std::ifstream in(std::string(testpaths::SourceDir()) + "/assets/Bundles/Promote/" + assetName + ".json");
    if (!in) return nullptr;
    std::ostringstream text;
    text << in.rdbuf();
    auto asset = std::make_shared<engine::TemplateAsset>();
    asset->objectTemplate = engine::ObjectTemplate::FromText(assetName + ".json", text.str());
    return asset;
}

}  // namespace

std::shared_ptr<IBundleLoad> PromoteBundles::LoadAssetAsync(const std::string& kind, const std::string& bundleName,
                                                            std::int32_t version, const std::string& assetName,
                                                            engine::BundleAssetKind) {
    // Logged before the outcome is known, so failed loads are listed too. Kind "k", bundle "b",
    // version 2 and asset "a" give "k/b@2:a".
    asked.push_back(kind + "/" + bundleName + "@" + std::to_string(version) + ":" + assetName);
    askedBundles.push_back(bundleName);
    return std::make_shared<bundles_test::PolledLoad>(loadFrames, serves ? PackedPage(assetName) : nullptr);
}

void PromoteBundles::UnloadAssetBundle(const std::string& bundleName, bool unloadAllLoadedObjects) {
    unloaded.push_back(bundleName + (unloadAllLoadedObjects ? " with its objects" : ""));
}

bool PromoteBundles::IsVersionCached(const std::string& kind, const std::string& bundleName, std::int32_t version) {
    // Same form as in `asked` but without the asset part, so an entry in `cached` must match kind,
    // bundle and version exactly.
    const std::string entry = kind + "/" + bundleName + "@" + std::to_string(version);
    return allCached || std::find(cached.begin(), cached.end(), entry) != cached.end();
}

void StoreTest::StartStore(const std::string& configXml) {
    // The manager's state is static, so it is cleared here as well as in StopStore, whatever ran
    // before.
    AppUtilities::IAPManager::ResetAll();
    StoreScenes::Register();
    ServiceSlot<IBundleService>::Install(&bundles);
    ConfigSettingModel::instance = ConfigSettingModel::Parse(configXml, "test");
    ASSERT_NE(ConfigSettingModel::instance, nullptr);
    shop = std::make_shared<store::HeadlessStore>();
    store::Store::Install(shop);
    root = engine::GameObject::Create("Root");
    root->AddComponent<MainController>();
    root->AddComponent<PurchaseService>();
    Frames(1);
    UserModel::Instance()->NeedNewUserGuide = false;
    // The account the server gave, which every purchase is bound to.
    if (UserModel::Instance()->UserID.value_or("").empty()) UserModel::Instance()->UserID = "100001";
}

void StoreTest::StopStore() {
    AppUtilities::IAPManager::ResetAll();
    store::Store::Install(nullptr);
    // Tweens are held outside the test's objects, so those a page left running are ended here.
    tween::TweenManager::KillAll();
    NetTest::TearDown();
}

void StoreTest::Catalogue(std::vector<std::shared_ptr<MarketProduct>> products,
                          const std::map<std::string, std::string>& quoted) {
    for (const auto& product : products) {
        store::ProductMetadata metadata;
        const auto it = quoted.find(*product->GooglePlayProductId);
        // A product without a quoted text is still on sale, with its price string left at the
        // default.
        if (it != quoted.end()) metadata.localizedPriceString = it->second;
        shop->AddStoreProduct(*product->GooglePlayProductId, metadata);
    }
    auto settings = std::make_shared<IAPSettings>();
    settings->Products = products;
    AppUtilities::IAPManager::Initialize(settings);
    // Initialisation may finish some steps later; the main controller gets the catalogue only once
    // it has.
    ASSERT_TRUE(StepUntil([] { return AppUtilities::IAPManager::InitializedComplete; }));
    MainController::Instance->IAPProducts = std::move(products);
    MainController::Instance->IsIAPIntial = true;
}

}  // namespace storetest
