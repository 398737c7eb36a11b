#pragma once
// The first-purchase offer's entrance on the top bar. Its set-up waits (checking every second) for the zone
// reply, the store lists and the purchase catalogue, then needs the configuration entry "FirstOffer", one of the
// promotions "firstoffer_0" to "firstoffer_5", a PromoteParams of at least four numbers split on '-' (the
// minimum level, one not used, the pop-up interval and its stay in seconds) with the player at that level, and
// the offer's bundle in the cache (checked every 0.2 s); anything else leaves it disabled and hidden.
//
// In the lobby the entrance button then shows (grown in after 1 s). Inside a machine it is hidden and pops up
// for the stay time with a countdown ("MM:SS" of the time left, minutes and seconds parts), the first time 4 s
// after the set-up and then every interval; never in machine 7, and the timer waits while the offer page is
// open. Both modes jump the entrance in place every 5 s. A tap hands the tiers (each with the main catalogue's
// product of its item) to the special-offer scene and opens it on "FirstOffer". When the page closes and no
// tier is left on the server's list the entrance stays hidden and pops up no more. Timers and waits run on real
// time. Main thread only.
//
// Attach builds the entrance under a top bar being built; the bar moves the whole entrance.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bus/IEventData.h"
#include "app/configrecords/PromoteConfig.h"
#include "app/player/PromoteData.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Coroutine.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

class StoreFirstOffer_TopBar : public engine::Component {
public:
    static inline StoreFirstOffer_TopBar* Instance = nullptr;
    static constexpr const char* ConfigName = "FirstOffer";
    static constexpr float SetupCheckSeconds = 1.0f;
    static constexpr float BundleCheckSeconds = 0.2f;
    static constexpr float PopSeconds = 0.8f;
    static constexpr float JumpSeconds = 1.0f;
    static constexpr float JumpPause = 5.0f;

    bool IsEnable = false;
    std::shared_ptr<PromoteConfig> PromoteConfig_FirstOffer;
    std::shared_ptr<PromoteData> PromoteData_FirstOffer;
    bool IsStoreFirstOfferOpen = false;
    bool IsTopBarEntranceUpdate = false;
    float TopBarEntranceDetectDelay = 4.0f;
    float TopBarEntranceDetectDelaySet = 600.0f;
    float TopBarEntranceStayDelaySet = 120.0f;
    // Seconds left of the current pop-up.
    double DisappearTimeLeftSpan = 0.0;
    engine::Ref<engine::Text> DisappearTimeLeftTex;
    engine::Vector2 StoreFirstOffer_TopBarEntranceBtnPos{-420.0f, -110.0f};
    engine::Ref<engine::RectTransform> StoreFirstOffer_TopBarEntranceBtnRect;
    engine::Ref<engine::Button> StoreFirstOffer_TopBarEntranceBtn;

    // Builds the entrance (named "StoreFirstOffer_TopBar") under `bar`.
    static StoreFirstOffer_TopBar* Attach(engine::GameObject& bar);
    // The countdown's text for `seconds` left: the minutes and seconds parts, two digits each.
    static std::string CountdownText(double seconds);
    // PromoteParams as numbers; none when a part is not a whole number.
    static std::optional<std::vector<std::int32_t>> Params(const std::string& text);
    // Whether the server lists any of the six tiers.
    static bool AnyTier();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnClick();
    void Intial();
    bool IsEntranceShown() const;

    std::shared_ptr<IEventData> OnStoreFirstOfferOpen(const std::shared_ptr<IEventData>& eventData);
    std::shared_ptr<IEventData> OnStoreFirstOfferClose(const std::shared_ptr<IEventData>& eventData);

private:
    engine::Routine Setup();
    engine::Routine IdleJump();
    engine::Routine Popup();
    engine::Routine Open();
    void ShowEntrance(bool show);
    float HomeX() const;
    bool InLobby() const;
    engine::Coroutine setup_;
    engine::Coroutine jump_;
    bool lobby_ = true;
};
