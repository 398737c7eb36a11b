/*
 * Fills the profile pop-up from data held in ClientBase, LoginManager and UserModel, and refreshes
 * it as answers arrive. Awake subscribes to the two events, Start shows what is already known and
 * then asks the server, and the handlers read the shared state again, not their payload. The
 * experience bar is separate: OnSetLevelExp sets the targets and Update rolls the shown values
 * towards them frame by frame.
 */
#include "lobby/pages/ProfileControllers.h"

#include "app/player/UserModel.h"
#include "app/replies/Svr_UserInfoEventData.h"
#include "app/text/NumberFormatter.h"
#include "app/text/UIExtension.h"
#include "lobby/pages/PageOpening.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/LoginManager.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/resources/Texture2D.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "protocol/ProtoMessages.h"
#include "ui/widgets/LevelExpRoll.h"

namespace {
// A text that was never laid out is skipped, so callers need no check of their own.
void Set(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text != nullptr) text->text = value;
}
}  // namespace

void ProfileControllers::Awake() {
    BaseSceneController::Awake();
    Instance = this;
    Dispatcher::Register(NetEvents::FacebookAvatarMe,
                         Dispatcher::DispatchEventHandler(this, &ProfileControllers::OnAvaterMe));
    Dispatcher::Register(NetEvents::Svr_UserInfo,
                         Dispatcher::DispatchEventHandler(this, &ProfileControllers::OnSvr_Statistics));
}

void ProfileControllers::OnDestroy() {
    // The handlers must be built from the same object and method as in Awake, as that pair is what
    // identifies the subscription to remove.
    Dispatcher::Unregister(NetEvents::FacebookAvatarMe,
                           Dispatcher::DispatchEventHandler(this, &ProfileControllers::OnAvaterMe));
    Dispatcher::Unregister(NetEvents::Svr_UserInfo,
                           Dispatcher::DispatchEventHandler(this, &ProfileControllers::OnSvr_Statistics));
    // A newer page may have put itself into Instance already, and its pointer must survive this
    // one's end.
    if (Instance == this) Instance = nullptr;
}

void ProfileControllers::Start() {
    BaseSceneController::Start();
    GetUserInfoData();
}

void ProfileControllers::OnView() {
    BaseSceneController::OnView();
    PageOpening::Play(bgGo.get());
}

void ProfileControllers::OnBackKeyPressed() {
    BaseSceneController::OnBackKeyPressed();
    Close();
}

void ProfileControllers::Intial() { GetUserInfoData(); }

void ProfileControllers::GetUserInfoData() {
    // Known data is drawn before the request goes out, so the page isn't blank while the answer is
    // on its way.
    OnSvr_UserInfo();
    OnSvr_Statistics(nullptr);
    if (ClientGameSlot::Instance != nullptr) ClientGameSlot::Instance->UInfo_Get();
}

void ProfileControllers::OnSvr_UserInfo() {
    const auto& zone = ClientBase::JoinZoneResp_N;
    if (zone == nullptr || zone->user_info == nullptr) return;
    // Draws the avatar available now, or the default; the request that follows can bring a newer
    // one, which comes in through OnAvaterMe again.
    OnAvaterMe(nullptr);
    if (LoginManager::Instance != nullptr) LoginManager::Instance->FBUserInfo_Avater();
    Set(NameTex, zone->user_info->name);
    OnSetLevelExp(zone->game_level, zone->exp, zone->need_exp);
}

ProfileControllers::Result ProfileControllers::OnAvaterMe(std::shared_ptr<IEventData>) {
    if (AvaterIma == nullptr) return nullptr;
    const auto user = UserModel::Instance();
    const auto& texture = LoginManager::FacebookAvatarMe;
    // Both a non-empty Facebook id and a loaded texture are needed; a texture without an id still
    // gives the default picture.
    if (user != nullptr && user->FacebookUserId && !user->FacebookUserId->empty() && texture != nullptr) {
        const engine::Rect whole{0.0f, 0.0f, static_cast<float>(texture->width()),
                                 static_cast<float>(texture->height())};
        AvaterIma->sprite = engine::Sprite::Create(texture, whole, {0.5f, 0.5f});
    } else {
        AvaterIma->sprite = AvaterDefault;
    }
    return nullptr;
}

void ProfileControllers::OnSetLevelExp(std::int32_t level, std::int64_t exp, std::int64_t needExp) {
    // Current and target level start equal, so the roll has only the experience within this level
    // to cover.
    CurLevel = TarLevel = level;
    CurExp = 0;
    TarExp = exp;
    TotalExp = needExp;
    // With exp 300 and need_exp 1200 the fill target is 0.25, which a bar starting from 0 reaches
    // in 1.25 s at 0.2 a second.
    if (TotalExp != 0) ProcessEnd = static_cast<float>(TarExp) / static_cast<float>(TotalExp);
    ProcessDelay = 0.0f;
    LevelExpRefresh();
}

std::string ProfileControllers::ExpText(float process) {
    // Rounding alone can reach the top: a fill of 0.996 gives 99.6, which "N0" turns into "100",
    // and the page then shows "99%".
    const std::string text = NumberFormatter::Format(static_cast<double>(process) * 100.0, "N0") + "%";
    return text == "100%" ? "99%" : text;
}

void ProfileControllers::LevelExpRefresh() {
    Set(LevelTex, std::to_string(CurLevel));
    if (ExpProcessIma != nullptr) ExpProcessIma->SetFillAmount(Process);
    Set(ExpTex, ExpText(Process));
}

void ProfileControllers::Update() { LevelExpUpdate(engine::Time::unscaledDeltaTime()); }

void ProfileControllers::LevelExpUpdate(float unscaledDeltaTime) {
    // Equal values mean that the roll is over, or that there is no experience to show, and the
    // widgets are left alone.
    if (CurExp == TarExp) return;
    if (RollLevelExp(CurLevel, TarLevel, CurExp, TarExp, Process, ProcessEnd, ProcessSpeed, ProcessDelay,
                     unscaledDeltaTime) == LevelExpStep::Delayed)
        return;
    LevelExpRefresh();
}

ProfileControllers::Result ProfileControllers::OnSvr_Statistics(std::shared_ptr<IEventData>) {
    // The payload is ignored in favour of the stored answer, which is why GetUserInfoData can call
    // this with nullptr; before the first answer the texts stay as they are.
    const auto& info = ClientBase::Svr_UserInfoEventData_N;
    if (info == nullptr || info->GetUserProfileResp_N == nullptr) return nullptr;
    const auto& profile = *info->GetUserProfileResp_N;
    Set(CoinTex, UIExtension::CoinNumberString(profile.greatest_chips));
    Set(WinTex, UIExtension::CoinNumberString(profile.greatest_win));
    Set(FavoGameTex, profile.favorite_game);
    Set(SpinTimesTex, NumberFormatter::Format(profile.spin_times, "N0"));
    Set(StartDataTex, profile.start_date);
    return nullptr;
}
