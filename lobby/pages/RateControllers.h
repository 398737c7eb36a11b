#pragma once
// The rate-us pop-up "Rate". A machine opens it after a big win: the opener sets IsShow before it navigates here
// and waits in real-time steps while IsShow holds; the page sets it when it wakes and clears it when it is
// destroyed. Rate: the first press ever (UserModel::IsRated) sends the attribution event "rateus"; every press
// opens the store page of the app and closes. Later and No thanks close with the button sound. It opens scaled to
// 1.3 over a portrait machine, else to 1. Main thread only.

#include "app/scenes/BaseSceneController.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class RectTransform;
}

class RateControllers : public BaseSceneController {
public:
    static inline RateControllers* Instance = nullptr;
    static inline bool IsShow = false;
    static constexpr float PortraitScale = 1.3f;
    static constexpr const char* StoreLink = "market://details?id={0}";

    engine::Ref<engine::RectTransform> bgGo;

    void Awake() override;
    void OnView() override;
    void OnDestroy() override;
    void OnBackKeyPressed() override;

    void OnRate();
    void OnLater();
    void OnNothanks();
};
