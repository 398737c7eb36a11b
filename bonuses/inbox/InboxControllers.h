#pragma once
// The pop-up scene "Inbox" (opened from the lobby's bottom bar): the player's inbox list (InboxItemManageBe). Its
// panel pops in when the scene is shown; the device back key and the close button close it. It plays the coin
// burst of the scene from CoinCollectEffect_Pos (written by a row's buy button and by the list on a confirmed
// collect) one frame after "Svr_InboxChipCollect" or "Svr_StoreBuySucess", and 1.6 s later raises the coin change
// as "Svr_ChipsUpdate": the collect's (ClientBase::Svr_InboxMessageUpdateEventData_N, then cleared) or the
// purchase's (ClientBase::Svr_StoreBuySucessEventData_N). Waits run in real time. Main thread only.

#include "app/bus/Dispatcher.h"
#include "app/scenes/BaseSceneController.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Routine.h"

class ParticlesCoinCollect;

class InboxControllers : public BaseSceneController {
public:
    static constexpr const char* SceneName = "Inbox";
    static constexpr float ChipsUpdateSeconds = 1.6f;
    // What the transcript hears when a burst starts.
    static constexpr const char* ShownBurst = "Inbox/CoinBurst";

    static inline engine::Ref<InboxControllers> Instance;
    static inline engine::Vector2 CoinCollectEffect_Pos;

    engine::Ref<engine::GameObject> bgGo;
    engine::Ref<ParticlesCoinCollect> CoinCollectEffect_InboxChip;

    void Awake() override;
    void OnDestroy() override;
    void OnView() override;
    void OnBackKeyPressed() override;
    void ViewEffect();
    void OnClose();

    Dispatcher::DispatchEventHandler::Result OnSvr_InboxChipCollect(std::shared_ptr<IEventData> data);
    Dispatcher::DispatchEventHandler::Result OnSvr_StoreBuySucess(std::shared_ptr<IEventData> data);
    engine::Routine OnInboxChipCollectProcess();
    engine::Routine OnStoreBuySucessProcess();

private:
    void StartBurst(const char* what);
};
