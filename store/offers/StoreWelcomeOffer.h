#pragma once
// The welcome offer's page in the special-offer scene: one coin pack at one price under a ring of blinking
// lights, built from the offer's bundle. Showing it fills "<coins> COINS" and "FOR ONLY $<price>" from the
// offer's product (the coins without the bonus fraction, both numbers in their plain text), pops the panel open
// and unlocks the buy button. While shown, one light of the ring is dark and the dark one moves a place every
// WelcomeOffer_LightOnDelaySet seconds of real time, from the first frame on. After "PurchasingEnd" reports a
// success the buy button does nothing until the page is shown again. Main thread only.
//
// The bundle's page names its ring object in Lights; its children are the lights, in order.

#include <memory>
#include <string>
#include <vector>

#include "app/bus/IEventData.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "ui/widgets/Button_Press.h"
#include "ui/widgets/Button_Release.h"

class StoreWelcomeOffer : public engine::Component {
public:
    static constexpr const char* AmountStringFormat = "{0} <size=50>COINS</size>";
    static constexpr const char* PriceStringFormat = "FOR ONLY <size=50>${0}</size>";
    static constexpr const char* Entrance = "WelcomeOffer";
    static constexpr float PanelOpenSeconds = 0.45f;
    static constexpr float PanelScaleVertical = 1.18f;

    engine::Ref<engine::RectTransform> WelcomeOffer_Rect, WelcomeOffer_BgRect;
    engine::Ref<engine::GameObject> Lights;
    std::vector<engine::Ref<engine::GameObject>> WelcomeOffer_LightOnList;
    int WelcomeOffer_LightOnIndex = 0;
    float WelcomeOffer_LightOnDelaySet = 0.4f;
    float WelcomeOffer_LightOnDelay = 0.0f;
    engine::Ref<engine::Text> AmountTex, PriceTex;
    engine::Ref<engine::Button> BuyBtn;
    // The page's close button: the same as the back key.
    engine::Ref<engine::Button> CloseBtn;
    engine::Ref<Button_Press> BuyButton_Press;
    engine::Ref<Button_Release> BuyButton_Release;
    bool IsOnSvr_StoreBuySucess = false;

    // Declares the page's template fields (once).
    static void DeclareTemplate();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void OnWelcomeOfferPage(const std::shared_ptr<IEventData>& eventData);
    void OnBuy();
    void OnWelcomeOfferPageClose();
    std::shared_ptr<IEventData> OnPurchasingEnd(const std::shared_ptr<IEventData>& eventData);
};
