/*
 * Takes the shared notice opening as it is, but sends the close and the lookup of the help address
 * through the host held in the service slot, so the page does not depend on the guide scene's
 * class.
 */
#include "events/LumoraEventPurchasingProblems.h"

#include "app/configrecords/LumoraEventConfig.h"
#include "app/services/ServiceSlot.h"
#include "events/AllowedUrl.h"
#include "events/IPurchasingProblemsHost.h"

std::shared_ptr<IEventData> LumoraEventPurchasingProblems::OnLumoraEventPurchasingProblemsPage(
    const std::shared_ptr<IEventData>&) {
    Open(LumoraEventPurchasingProblems_Rect, LumoraEventPurchasingProblems_BgRect);
    return nullptr;
}

void LumoraEventPurchasingProblems::OnLumoraEventPurchasingProblemsPageClose() {
    ServiceSlot<IPurchasingProblemsHost>::Get().OnLumoraEventPurchasingProblemsClose();
}

void LumoraEventPurchasingProblems::OnOk() {
    const auto config = ServiceSlot<IPurchasingProblemsHost>::Get().LumoraEventConfig_PurchasingProblems();
    // A missing record, or one without Url, makes the press do nothing.
    if (config && config->Url) AllowedUrl::Open(*config->Url, "LumoraEventPurchasingProblems");
}
