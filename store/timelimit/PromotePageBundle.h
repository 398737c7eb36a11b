#pragma once
// Loading a promotion's page from its "Promote" bundle, as the store scenes do it: once the configuration from
// the network is in force, ask the download manager for the bundle named by the entry's PromoteName in lower
// case, at its PromoteVersion, and its asset named PromoteName; when it has loaded, make the asset under
// `parent` at local scale 1 and the given sibling index, inactive, and record the version in the player's
// promotion record. "Download {0}-{1}" and "DownloadComplete {0}-{1}" are logged with bundle and version. A
// missing, failed or empty load leaves `made` empty. The routine runs on its caller, which must outlive it
// (the pointers are the caller's own fields).

#include <memory>

#include "app/configrecords/PromoteConfig.h"
#include "app/services/IBundleService.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Routine.h"

class PromotePageBundle {
public:
    static engine::Routine Load(std::shared_ptr<PromoteConfig> config, engine::Transform* parent, int siblingIndex,
                                std::shared_ptr<IBundleLoad>* request, engine::Ref<engine::GameObject>* made);
};
