#pragma once
// The profile pop-up "Profile": the player's avatar, name, level with its experience bar, and the statistics the
// server keeps (best balance, biggest win, favourite machine, spins, start date). The top bar's profile button
// opens it.
//
// Start (and Intial): name, avatar and level from the zone reply (OnSvr_UserInfo), the statistics of an earlier
// answer (OnSvr_Statistics), then "getUserProfile" for fresh ones; "Svr_UserInfo" refreshes them and
// "FacebookAvatarMe" the avatar. The bar fills from 0 to exp / need_exp of the level at ProcessSpeed a second of
// real time; its text is the fill x 100 as "N0" and "%", except that a text of "100%" reads "99%" (the level is not
// complete until the server says so). A need_exp of 0 leaves the fill target where it was. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "app/bus/Dispatcher.h"
#include "app/scenes/BaseSceneController.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

class ProfileControllers : public BaseSceneController {
public:
    static inline ProfileControllers* Instance = nullptr;
    static constexpr float ProcessSpeed = 0.2f;

    engine::Ref<engine::RectTransform> bgGo;
    engine::Ref<engine::Image> AvaterIma;
    std::shared_ptr<engine::Sprite> AvaterDefault;
    engine::Ref<engine::Text> NameTex;
    engine::Ref<engine::Text> LevelTex, ExpTex;
    engine::Ref<engine::Image> ExpProcessIma;
    engine::Ref<engine::Text> CoinTex, WinTex, FavoGameTex, SpinTimesTex, StartDataTex;

    std::int32_t CurLevel = 0, TarLevel = 0;
    std::int64_t CurExp = 0, TarExp = 0, TotalExp = 0;
    float Process = 0.0f, ProcessEnd = 0.0f, ProcessDelay = 0.0f;

    void Awake() override;
    void Start() override;
    void OnView() override;
    void Update() override;
    void OnDestroy() override;
    void OnBackKeyPressed() override;

    void Intial();
    void GetUserInfoData();
    void OnSvr_UserInfo();
    void OnSetLevelExp(std::int32_t level, std::int64_t exp, std::int64_t needExp);
    void LevelExpRefresh();
    void LevelExpUpdate(float unscaledDeltaTime);
    // The bar's text for a fill: "N0" of fill x 100 and "%", "100%" read as "99%".
    static std::string ExpText(float process);

    using Result = Dispatcher::DispatchEventHandler::Result;
    Result OnAvaterMe(std::shared_ptr<IEventData> data);
    Result OnSvr_Statistics(std::shared_ptr<IEventData> data);
};
