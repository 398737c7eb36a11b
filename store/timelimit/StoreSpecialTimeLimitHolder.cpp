/*
 * Declares the holder's four references to the engine's template system under their own member
 * names; the Find check at the start makes a repeated call return without declaring again.
 */
#include "store/timelimit/StoreSpecialTimeLimitHolder.h"

#include "platform/engine/templates/TemplateFields.h"

void StoreSpecialTimeLimitHolder::DeclareTemplate() {
    using Holder = StoreSpecialTimeLimitHolder;
    if (engine::TemplateFields::Find("StoreSpecialTimeLimitHolder") != nullptr) return;
    engine::TemplateFields::Declare<Holder>("StoreSpecialTimeLimitHolder", [](auto& f) {
        f.Field("HomeItem_N", &Holder::HomeItem_N)
            .Field("Page_N", &Holder::Page_N)
            .Field("Store_N", &Holder::Store_N)
            .Field("Wheel_N", &Holder::Wheel_N);
    });
}
