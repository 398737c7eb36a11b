#pragma once
// The lobby's broadcast ticker on the top bar: every win broadcast of the client's ticker queue slides across,
// one at a time. Wins received before it woke are not shown. A "BroadcastMessage" makes it look at the queue at
// once; an empty queue is looked at again about once a second. A show: the text (a win with six parameters in
// MessageTexFormat or MessageTexFormat_FreeGame, another type its `message`), 3 s more for the player's own win,
// the picture, the panel from x 1280 to 0 (0.6 s), 5 s from the start of the slide-in, out to x -1280 (0.6 s); the
// background stays while wins follow each other and goes 0.5 s after the last. A win whose amounts do not read is
// skipped at once. It ignores the player's broadcast setting. Main thread only.

#include "app/bus/Dispatcher.h"
#include "bonuses/broadcast/BroadcastTicker.h"

class TopBarBroadcastMessage : public BroadcastTicker {
public:
    static constexpr const char* MessageTexFormat =
        "<color=#D7C436FF>{0}</color> won <color=#FFFF00FF>{2}</color> (bet {1}) on {3}. Congratulations!";
    static constexpr const char* MessageTexFormat_FreeGame =
        "<color=#D7C436FF>{0}</color> won <color=#FFFF00FF>{2}</color> (bet {1}) on {3} "
        "<color=#FFFF00FF>{4}</color> Free Games.";
    static constexpr const char* ShownAt = "TopBar/BroadcastMessage";
    static constexpr float SlideFromX = 1280.0f;
    static constexpr float SlideOutX = -1280.0f;
    static constexpr float BackgroundHoldSeconds = 0.5f;

    static inline engine::Ref<TopBarBroadcastMessage> Instance;

    engine::Ref<engine::RectTransform> SelfRect;
    engine::Ref<engine::Image> bgIma;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    Dispatcher::DispatchEventHandler::Result OnBroadcastMessage(std::shared_ptr<IEventData> data);
    void OnBroadcastMessageUpdate();
    engine::Routine OnBroadcastMessageEffect();
    engine::Routine OnBroadcastMessageEffectEnd();
};
