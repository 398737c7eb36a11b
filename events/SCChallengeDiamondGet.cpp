/*
 * Listens for the diamond event from Awake to OnDestroy and answers it with the inherited Fly
 * coroutine. Unregister must name the same object and method as Register, or the dispatcher would
 * keep a handler for a destroyed object.
 */
#include "events/SCChallengeDiamondGet.h"

#include "app/bus/Dispatcher.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/GameObject.h"

void SCChallengeDiamondGet::Awake() {
    Dispatcher::Register(NetEvents::Svr_SpinCollectChallenge_GetDiamond,
                         {this, &SCChallengeDiamondGet::OnSvr_SpinCollectChallenge_GetDiamond});
}

void SCChallengeDiamondGet::Start() {
    gameObject()->SetActive(true);
    if (Container != nullptr) Container->gameObject()->SetActive(false);
}

void SCChallengeDiamondGet::OnDestroy() {
    Dispatcher::Unregister(NetEvents::Svr_SpinCollectChallenge_GetDiamond,
                           {this, &SCChallengeDiamondGet::OnSvr_SpinCollectChallenge_GetDiamond});
}

std::shared_ptr<IEventData> SCChallengeDiamondGet::OnSvr_SpinCollectChallenge_GetDiamond(
    const std::shared_ptr<IEventData>&) {
    if (!gameObject()->activeInHierarchy()) {
        Dispatcher::Dispatch(CompleteEvent);
        return nullptr;
    }
    // The coroutine handle is dropped, so later events cannot stop this flight.
    StartCoroutine(Fly(IconName, CompleteEvent, 0.0f, DiamondIma.get()));
    return nullptr;
}
