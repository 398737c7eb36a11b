#pragma once
// The pop-up scene "BroadcastMessage" (opened from the lobby's bottom bar): the list of other players' wins that
// the client has kept (BroadcastMessageItemManageBe). Its panel pops in when the scene is shown; the device back
// key and the close button close it. Main thread only.

#include "app/scenes/BaseSceneController.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/GameObject.h"

class BroadcastMessageControllers : public BaseSceneController {
public:
    static constexpr const char* SceneName = "BroadcastMessage";
    static inline engine::Ref<BroadcastMessageControllers> Instance;

    engine::Ref<engine::GameObject> bgGo;

    void Awake() override;
    void OnDestroy() override;
    void OnView() override;
    void OnBackKeyPressed() override;
    void ViewEffect();
    void OnClose();
};
