/*
 * Points the inherited list at this page's own content and row template, and declares the row
 * measures as template fields beside the constructor's default height.
 */
#include "store/timelimit/StoreSpecialTimeLimit_Feature_StoreItemManageBe.h"

#include "platform/engine/templates/TemplateFields.h"
#include "store/timelimit/PageWidgets.h"

void StoreSpecialTimeLimit_Feature_StoreItemManageBe::DeclareTemplate() {
    using List = StoreSpecialTimeLimit_Feature_StoreItemManageBe;
    if (engine::TemplateFields::Find("StoreSpecialTimeLimit_Feature_StoreItemManageBe") != nullptr) return;
    engine::TemplateFields::Declare<List>("StoreSpecialTimeLimit_Feature_StoreItemManageBe", [](auto& f) {
        f.Field("ItemHeight", &List::ItemHeight)
            .Field("ItemWidth", &List::ItemWidth)
            .Field("ItemTopPosotion", &List::ItemTopPosotion);
    });
}

// Replaces the inherited Awake without calling it.
void StoreSpecialTimeLimit_Feature_StoreItemManageBe::Awake() {
    engine::Transform* list = transform();
    PageWidgets::Take(list, "Content", ContentRectTransform);
    PageWidgets::Take(list, "Item", ItemGo);
    // The template row is hidden so that it doesn't show as an extra, unfilled entry.
    if (ItemGo != nullptr) ItemGo->SetActive(false);
}
