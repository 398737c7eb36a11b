#pragma once
// The machine screen's broadcast ticker on the top bar: only wins on the machine the player is in
// (ClientBase::SlotMachineConfig_N's Version), and other players' jackpots ("JackpotBroadcastMessage",
// ClientBase::JackpotBroadcastMessages_N), which go before waiting wins. A win on another machine is dropped
// without a show and the next entry is looked at within two frames. With the player's broadcast setting off
// (UserModel IsNoBroadcastMessage) it empties both queues on every event and starts nothing (a show already
// running finishes). The player's own win waits 3 s; the player's own jackpot waits until the machine or the top
// bar has presented it (JackpotSelfWait, the spin record's IsGotJackpotResult, the top bar's JackpotRollState).
// A shown win's detail button opens its still picture as a row of the broadcast list does (BroadcastMessageItemBe).
// A win slides from x 310 to 0 and out to 340, a jackpot from x 400 to 0 and back, each 0.6 s, staying 5 s.
// Waits and tweens run in real time. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "app/bus/Dispatcher.h"
#include "bonuses/broadcast/BroadcastTicker.h"

class JackpotBroadcastEventData;

class TopBarBroadcastMessage_R : public BroadcastTicker {
public:
    static constexpr const char* MessageTexFormat = "{0} has just got a super win on {1}!";
    static constexpr const char* MessageTexFormat_FreeGame = "{0} has just got a super win on {1} {2} Free Games!";
    static constexpr const char* MessageTexFormat_Jackpot = "{0} just won {1} JACKPOT!";
    static constexpr const char* ShownAt = "TopBar/BroadcastMessage_R";
    static constexpr const char* ShownAtJackpot = "TopBar/JackpotBroadcast";
    static constexpr float ContainerY = -65.0f;
    static constexpr float SlideFromX = 310.0f;
    static constexpr float SlideOutX = 340.0f;
    static constexpr float JackpotSlideX = 400.0f;
    static constexpr float OwnJackpotPanelSeconds = 0.4f;
    static constexpr float OwnJackpotMachineSeconds = 0.2f;
    // The top bar's JackpotRollState while it shows the player's own jackpot-won panel.
    static constexpr std::int32_t OwnJackpotPanelState = 15;

    static inline engine::Ref<TopBarBroadcastMessage_R> Instance;
    // Seconds that a machine's own jackpot presentation asks the jackpot ticker to wait (above 0 while it runs).
    static inline float JackpotSelfWait = -1.0f;

    engine::Ref<engine::RectTransform> ContainerRect;
    engine::Ref<engine::Text> AmountTex;
    engine::Ref<engine::Text> BetTex;
    // The win's detail button, shown for a win that offers a still picture only.
    engine::Ref<engine::GameObject> DetailBtn;
    std::shared_ptr<JackpotBroadcastEventData> JackpotBroadcast_N;
    bool IsJackpotBoradcast = false;
    bool IsJackpotBoradcasting = false;
    engine::Ref<engine::RectTransform> ItemRectJackpot;
    engine::Ref<engine::Image> headImaJackpot;
    engine::Ref<engine::Text> messageTexJackpot;
    engine::Ref<engine::Text> AmountTexJackpot;

    // The tier word of a jackpot of `type` on the machine `machineCode`.
    static std::string TierWord(std::int32_t machineCode, std::int32_t type);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    Dispatcher::DispatchEventHandler::Result OnBroadcastMessage(std::shared_ptr<IEventData> data);
    Dispatcher::DispatchEventHandler::Result OnJackpotBroadcastMessage(std::shared_ptr<IEventData> data);
    void OnBroadcastMessageUpdate();
    // The detail button of the win shown ("Btn_BroadcastDetail"): opens its still picture when it offers one.
    void OnDetail();
    engine::Routine OnBroadcastMessageEffect();
    engine::Routine OnJackpotBroadcastMessageEffect();

protected:
    void ShowCutOff() override;

private:
    static bool BroadcastsOff();
    static void EmptyQueues();
    static bool IsOwnJackpot(const JackpotBroadcastEventData& jackpot);
};
