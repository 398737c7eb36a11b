#pragma once
// The root object of a time-limited store's promotion bundle: no behaviour, only its templates, which are
// inactive children of the holder. The festival bundle fills Page_N with its intro page
// ("StoreSpecialTimeLimit_Festival_Store_Normal") and Store_N with its store page; the feature and wheel bundles
// fill Page_N with their promotion page and Store_N with their store page; the wheel bundle also fills Wheel_N
// with the multiplier wheel page. HomeItem_N is the lobby entry.

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"

class StoreSpecialTimeLimitHolder : public engine::Component {
public:
    engine::Ref<engine::GameObject> HomeItem_N, Page_N, Store_N, Wheel_N;

    // Declares the holder's template fields (once).
    static void DeclareTemplate();
};
