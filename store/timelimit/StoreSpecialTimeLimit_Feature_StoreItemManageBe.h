#pragma once
// The list of the feature store's page, and of the wheel store's page: the coin store's list (rows made from the
// catalogue once it is ready, growing in one after another) over its own descendants "Content" (the scrolled
// content) and "Item" (the row template, a StoreSpecialTimeLimit_Feature_StoreItemBe), rows 90 units apart by
// default. Main thread only.

#include "store/StoreItemManageBe.h"

class StoreSpecialTimeLimit_Feature_StoreItemManageBe : public StoreItemManageBe {
public:
    static constexpr float FeatureItemHeight = 90.0f;

    StoreSpecialTimeLimit_Feature_StoreItemManageBe() { ItemHeight = FeatureItemHeight; }

    // Declares the list's template fields (once): ItemHeight, ItemWidth, ItemTopPosotion.
    static void DeclareTemplate();

    void Awake() override;
};
