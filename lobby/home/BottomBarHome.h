#pragma once
// The bar along the bottom of the lobby: the hourly bonus (a countdown, five steps, a collect button that on the
// fifth step opens the hourly wheel), the favourites button that switches the lobby between all machines and the
// favourites (IsFavo) with the favourites edit button, the inbox button with its count badge, and the buttons to
// pages owned elsewhere (IBottomBarHomePages).
//
// Hourly display (BonusHourlySet), from ClientBase::BonusHourlyEventData_N: not ready while TimeLeft is above
// zero (normal part for Index < 4, wheel part for Index 4, the countdown "HH:MM:SS" of the hours, minutes and
// seconds components), ready otherwise. Step i is full below Index, shown at Index (full only when ready) and
// hidden above; the wheel marker on the fifth step shows except when the wheel step is ready. When the countdown
// reaches zero the bar switches to the ready look and keeps it until the next collect.
//
// Inbox badge: hidden without messages; otherwise the count of unread, unexpired messages (offers of type 4 and 5
// only while the offer is in the client's list), "..." raised by 5 from 10 up.
//
// Favourites button: a tap is ignored while the button is locked (0.5 s after a tap, 0.2 s after a return from a
// machine); it toggles IsFavo, asks for the favourites list when it has not been fetched and raises
// "FavoMachinesClick". While it lives the bar is the top bar's ITopBarLobby. Main thread only; all waits are real
// time.
//
// Video bonus: evaluated when the bar wakes and at every "Svr_BonusVideoEnable" (a non-paying player with the
// configuration's MinLogindays, IsShow_Home, a bonus left, a video available and playable); the button shows and
// plays the video for "BottomBarHome", whose watched video the bar claims and whose reward it flies from its start
// point, the coin update 1.6 s later. In favourites mode the button's holder moves out of sight (y -800).
//
// Buy: the store the top bar's buy button opens (TopBar::OpenStore). Social: without a social id in the player
// record the login button shows the coins promised for linking ("facebook_binding_bonus"), and a tap restarts the
// login with the social account; once linked the page button opens the product's social page.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/time/Routine.h"
#include "ui/topbar/ITopBarLobby.h"

namespace skeleton {
class SkeletonGraphic;
}
namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class BottomBarHome : public engine::Component {
public:
    static constexpr int StepCount = 5;
    static constexpr std::int32_t WheelIndex = 4;
    static constexpr int InboxCountShownMax = 9;
    // Where the bar reports its texts to the screen listener.
    static constexpr const char* ShownHourly = "BottomBarHome/TimeTexBH";
    static constexpr const char* ShownInbox = "BottomBarHome/InboxCountTex";
    static constexpr const char* ShownVideo = "BottomBarHome/BonusVideoBtn";
    static constexpr const char* ShownFacebook = "BottomBarHome/FacebookBtn";
    static constexpr const char* ShownRefusal = "BottomBarHome/RefusalNote";
    static constexpr const char* VideoPlace = "BottomBarHome";
    static constexpr float VideoEffectDelaySeconds = 0.1f;
    static constexpr float VideoEffectLoopSeconds = 1.33f;
    static constexpr float VideoFavoHiddenY = -800.0f;

    static inline BottomBarHome* Instance = nullptr;
    static inline bool IsFavo = false;
    static inline bool IsFavoToGame = false;

    // ---- favourites
    engine::Ref<engine::Button> Favo_Btn;
    engine::Ref<engine::GameObject> FavoEdit_Btn;
    // ---- hourly bonus
    engine::Ref<engine::GameObject> NotReadyBH;
    engine::Ref<engine::GameObject> NotReadyNormalBH;
    engine::Ref<engine::GameObject> NotReadySpinBH;
    engine::Ref<engine::Text> AmountTexBH;
    engine::Ref<engine::Text> TimeTexBH;
    engine::Ref<engine::GameObject> ReadyBH;
    engine::Ref<engine::GameObject> ReadyNormalBH;
    engine::Ref<engine::Button> ReadyNormalCollectBtn;
    engine::Ref<engine::GameObject> ReadySpinBH;
    engine::Ref<engine::Button> ReadySpinBtn;
    engine::Ref<engine::GameObject> ReadySpinWheelRect;
    engine::Ref<engine::GameObject> ReadyBonusHourlyEffectBH;
    std::vector<engine::Ref<engine::Image>> StepsBH;
    engine::Ref<engine::GameObject> SpinStepBH;
    // ---- inbox
    engine::Ref<engine::GameObject> InboxCountRect;
    engine::Ref<engine::Text> InboxCountTex;
    engine::Ref<engine::RectTransform> InboxCountTexRect;
    // ---- video bonus
    engine::Ref<engine::RectTransform> BonusVideoRect;
    engine::Vector2 BonusVideoContainerPos{564.0f, 0.0f};
    engine::Ref<engine::GameObject> BonusVideoContainerRect;
    engine::Ref<engine::Button> BonusVideoBtn;
    engine::Ref<skeleton::SkeletonGraphic> BonusVideoEffect;
    engine::Ref<engine::GameObject> CoinGetEffectVideoStartPlaceHolder;
    // ---- social
    engine::Ref<engine::GameObject> FacebookBtn;
    engine::Ref<engine::Text> FacebookAmountTex;
    engine::Ref<engine::GameObject> FacebookPageBtn;

    bool IsBonusHourlyTimeComplete = false;
    bool IsBonusVideoEnbale = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void BonusHourlySet(bool IsData);
    void OnFavoBtn(bool IsGameBack);
    void OnFavoEditBtn();
    void OnInboxIntial();
    void OnBonusHourlyCollect();
    void OnBonusHourlySpin();
    void OnInboxBtn();
    void OnBroadcastMessage();
    void OnBuyBtn();
    void OnVideoBonusView();
    void OnFacebook();
    void OnFacebookPage();
    // The badge's count (the messages that count, see above); -1 without messages.
    static int InboxCount();
    // "HH:MM:SS" of a time left in microseconds (days counted into nothing: only the hours component).
    static std::string HourlyTimeText(std::int64_t microseconds);

    using Result = Dispatcher::DispatchEventHandler::Result;
    Result OnSvr_BonusHourlyCollect(std::shared_ptr<IEventData> data);
    Result OnSvr_BonusHourlySpinCollect(std::shared_ptr<IEventData> data);
    Result OnInboxChanged(std::shared_ptr<IEventData> data);
    Result OnSvr_BonusVideoEnable(std::shared_ptr<IEventData> data);
    Result OnSvr_BonusVideo(std::shared_ptr<IEventData> data);
    Result OnSvr_BonusVideoCollect(std::shared_ptr<IEventData> data);
    Result OnFavoMachinesClick(std::shared_ptr<IEventData> data);
    Result OnFacebookBonusAmountRefresh(std::shared_ptr<IEventData> data);
    // A refused hourly or video claim: the bar says why for a moment and gives the claim back.
    Result OnCommandRefused(std::shared_ptr<IEventData> data);

private:
    engine::Routine InboxStart();
    engine::Routine FavoUnlock(float seconds);
    engine::Routine HourlyTimeComplete();
    engine::Routine HourlyCollected();
    engine::Routine HourlySpinCollected();
    engine::Routine VideoEffect();
    engine::Routine RefusalShown();
    std::uint64_t refusalShown_ = 0;
    // False, with the evaluation's warning, when the video bonus is not for this player here at all.
    static bool VideoBonusAllowed();
    void InboxCountRefresh();
    static void ButtonEnable(engine::Button* button, bool on);

    // The top bar's view of the bar (its home button leaves the favourites), installed while the bar lives.
    class TopBarLobby : public ITopBarLobby {
    public:
        explicit TopBarLobby(BottomBarHome& bar) : bar_(bar) {}
        bool BottomBarHomeExists() const override { return true; }
        bool IsFavo() const override { return BottomBarHome::IsFavo; }
        void OnFavoBtn(bool isGameBack) override { bar_.OnFavoBtn(isGameBack); }
        bool HomeExists() const override;
        bool IsOnLoginEndProcessComplete() const override;
        int FrontCount() const override;
        std::vector<engine::Transform*> HomeJackpotBars(std::int32_t jackpotType) const override;

    private:
        BottomBarHome& bar_;
    };

    struct Registration {
        const char* event;
        Dispatcher::DispatchEventHandler handler;
    };
    std::vector<Registration> registrations_;
    std::string shownHourly_;
    int shownVideo_ = -1;
    TopBarLobby topBarLobby_{*this};
};
