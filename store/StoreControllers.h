#pragma once
// The coin store scene "Store": a pop-up over the lobby or a machine with the list of the catalogue's coin
// products (StoreItemManageBe). While IsShow is set the store credits a confirmed purchase itself, so the lobby
// and the game scene leave the coin update to it: on "Svr_StoreBuySucess" coins fly from the row bought from to
// the coin display, and 1.6 s of real time later the stored purchase's coin change goes out as "Svr_ChipsUpdate".
// The back key during the flight sends that coin change at once, before the scene closes, and it is sent only
// once. Closing opens the welcome offer when it is due, else asks for the "close_shop" interstitial
// (StoreClosing). Main thread only.

#include <memory>

#include "app/bus/IEventData.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Routine.h"
#include "slots/scene/ParticlesCoinCollect.h"
#include "store/StoreSceneController.h"

class StoreItemManageBe;

class StoreControllers : public StoreSceneController<StoreControllers> {
public:
    static constexpr float PanelOpenSeconds = 0.45f;
    static constexpr float PanelScaleVertical = 1.18f;
    static constexpr float ChipsUpdateDelay = 1.6f;

    // The open store scene: set when it wakes, cleared when it is destroyed.
    static inline StoreControllers* Instance = nullptr;
    // The store scene exists: true from waking until it is destroyed.
    static inline bool IsShow = false;

    std::shared_ptr<audio::AudioClip> BuyCoinsAu;
    engine::Ref<engine::GameObject> bgGo;
    bool IsNeedSvr_ChipsUpdate = false;
    engine::Ref<ParticlesCoinCollect> CoinCollectEffect_BuySucess;
    engine::Ref<StoreItemManageBe> ItemManage;

    void Awake() override;
    void OnView() override;
    void OnBackKeyPressed() override;
    void OnDestroy() override;

    std::shared_ptr<IEventData> OnSvr_StoreBuySucessCollect(const std::shared_ptr<IEventData>& eventData);
    engine::Routine OnStoreBuySucessCollectProcess();
};
