/*
 * Runs as one routine that waits twice, first for the network configuration and then for the
 * bundle, and hands its results back through the caller's two pointers. The request is published
 * as soon as it exists, the made object only after it has been scaled, placed and hidden.
 */
#include "store/timelimit/PromotePageBundle.h"

#include <string>

#include "app/log/Debugger.h"
#include "app/player/UserModel.h"
#include "app/services/ServiceSlot.h"
#include "net/ClientBase.h"
#include "platform/engine/bundles/BundleAsset.h"
#include "platform/engine/objects/Transform.h"
#include "store/StoreClosing.h"

using AppUtilities::Debugger;

engine::Routine PromotePageBundle::Load(std::shared_ptr<PromoteConfig> config, engine::Transform* parent,
                                        int siblingIndex, std::shared_ptr<IBundleLoad>* request,
                                        engine::Ref<engine::GameObject>* made) {
    if (config == nullptr) co_return;
    // The name and version are read only after this wait.
    co_await engine::WaitUntil([] { return ClientBase::IsConfigSettingSetFromNet; });
    const std::string name = config->PromoteName.value_or("");
    const std::string bundle = StoreClosing::BundleName(name);
    *request = ServiceSlot<IBundleService>::Get().LoadAssetAsync("Promote", bundle, config->PromoteVersion, name,
                                                                 engine::BundleAssetKind::Template);
    Debugger::Warn("Download {0}-{1}", bundle, config->PromoteVersion);
    IBundleLoad* load = request->get();
    // With no request there is nothing to wait on; the routine ends and the caller sees an empty
    // result.
    if (load == nullptr) co_return;
    co_await engine::WaitUntil([load] { return load->IsDone(); });
    const auto asset = load->GetAsset<engine::TemplateAsset>();
    if (asset == nullptr) {
        Debugger::Warn("PromotePageBundle: bundle {0} gave nothing", bundle);
        co_return;
    }
    if (engine::GameObject* object = asset->Instantiate(parent)) {
        object->transform()->SetLocalScale(engine::Vector3::one());
        object->transform()->SetSiblingIndex(siblingIndex);
        // The object stays inactive because it serves as a source of templates; the caller copies
        // the pages it shows from it.
        object->SetActive(false);
        *made = object;
    }
    // The early returns above skip this step, so a load that gave no asset leaves the recorded
    // version unchanged.
    if (const auto user = UserModel::Instance()) {
        if (const auto record = user->PromoteDataGet(config->PromoteName))
            record->PromoteVersion = config->PromoteVersion;
    }
    Debugger::Warn("DownloadComplete {0}-{1}", bundle, config->PromoteVersion);
}
