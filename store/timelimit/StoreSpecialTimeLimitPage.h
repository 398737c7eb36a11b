#pragma once
// One page of the time-limited store scene, of the kind PageType names (the scene sets it when it makes the page):
// its appearance, its countdown, its close and its main button. The kinds:
//
//   type                                           start  1.18 in portrait  countdown  close          main button
//   "StoreSpecialTimeLimit_Festival_Store"         1e-7   no                yes        closes         (offers buy)
//   "StoreSpecialTimeLimit_Festival_Store_Normal"  1e-7   yes               no         welcome check  store page
//   "StoreSpecialTimeLimit_Feature_Page"           0      no                no         closes         store page
//   "StoreSpecialTimeLimit_Feature_Store"          1e-7   yes               yes        welcome check  (rows buy)
//   "StoreSpecialTimeLimit_Wheel_Page"             0      no                no         closes         store page
//   "StoreSpecialTimeLimit_Wheel_Store"            1e-7   yes               yes        welcome check  (rows buy)
//
// OnPage activates the page and scales it from the start factor of full size to full size (1.18 over a portrait
// machine where the table says so, else 1) in 0.45 s, out-back, on unscaled time. The countdown shows the
// offer's time left every frame while the offer state exists. "welcome check" sets the scene's
// WelcomeOfferNeed before closing. The page takes its widgets from its own descendants "LeftTimeTex",
// "CloseBtn" and "MainBtn" when it wakes. Main thread only.

#include <string>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

class StoreSpecialTimeLimitPage : public engine::Component {
public:
    static constexpr const char* Festival_Store = "StoreSpecialTimeLimit_Festival_Store";
    static constexpr const char* Festival_Store_Normal = "StoreSpecialTimeLimit_Festival_Store_Normal";
    static constexpr const char* Feature_Page = "StoreSpecialTimeLimit_Feature_Page";
    static constexpr const char* Feature_Store = "StoreSpecialTimeLimit_Feature_Store";
    static constexpr const char* Wheel_Page = "StoreSpecialTimeLimit_Wheel_Page";
    static constexpr const char* Wheel_Store = "StoreSpecialTimeLimit_Wheel_Store";
    static constexpr const char* Wheel_Store_Wheel = "StoreSpecialTimeLimit_Wheel_Store_Wheel";
    static constexpr float AppearSeconds = 0.45f;
    static constexpr float PortraitScale = 1.18f;

    struct Kind {
        const char* Type;
        float StartScale;
        bool PortraitFull;
        bool Countdown;
        bool CloseAsksWelcomeOffer;
        // The main button goes on to the kind's store page.
        bool OpensStore;
    };
    // The kind of a type string; null for any other text.
    static const Kind* KindOf(const std::string& type);

    std::string PageType;
    engine::Ref<engine::RectTransform> SelfRectTransform;
    engine::Ref<engine::Text> LeftTimeTex;
    engine::Ref<engine::Button> CloseBtn, MainBtn;

    // Declares the page's template fields (once).
    static void DeclareTemplate();

    void Awake() override;
    void Update() override;

    void OnPage();
    // The main button of an intro page: on to the store page.
    void OnClick();
    void OnPageClose();
};
