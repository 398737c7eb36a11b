/*
 * Listens for the hammer event from Awake to OnDestroy and keeps one flight at a time, held in
 * `flight_` so that the next event can stop it.
 */
#include "events/SCChallengeEggGet.h"

#include "app/bus/Dispatcher.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/GameObject.h"
#include "slots/scene/BottomBar.h"

void SCChallengeEggGet::Awake() {
    Dispatcher::Register(NetEvents::Svr_LuckyEggs_BetResult_Hammer,
                         {this, &SCChallengeEggGet::OnSvr_SpinCollectChallenge_GetHammer});
}

void SCChallengeEggGet::Start() {
    if (Container != nullptr) Container->gameObject()->SetActive(false);
}

void SCChallengeEggGet::OnDestroy() {
    Dispatcher::Unregister(NetEvents::Svr_LuckyEggs_BetResult_Hammer,
                           {this, &SCChallengeEggGet::OnSvr_SpinCollectChallenge_GetHammer});
}

std::shared_ptr<IEventData> SCChallengeEggGet::OnSvr_SpinCollectChallenge_GetHammer(
    const std::shared_ptr<IEventData>&) {
    if (!gameObject()->activeInHierarchy()) return nullptr;
    StopCoroutine(flight_);
    BottomBar* bar = BottomBar::Instance.get();
    // Reads the container's own active flag, not that of its parents. With no bar or no container
    // the result is false, so the flight starts with a delay of 0 instead of 1.4 s.
    const bool winHidden = bar != nullptr && bar->WinContainer != nullptr && !bar->WinContainer->activeSelf();
    flight_ = StartCoroutine(Fly(IconName, CompleteEvent, winHidden ? WinHiddenDelay : 0.0f, HammerIma.get()));
    return nullptr;
}
