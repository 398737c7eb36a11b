/*
 * Collects release requests from the event bus and serves them from the frame update. The handler
 * only lowers a shared countdown, Update runs it down, and UnloadAndGC does the work and resets
 * the state. Flag and countdown are static, so they are shared by all instances and outlast the
 * component.
 */
#include "app/scenes/UnloadAndGCManager.h"

#include <algorithm>
#include <exception>

#include "app/bus/Dispatcher.h"
#include "app/bus/EventNames.h"
#include "app/log/Debugger.h"
#include "app/payloads/UnloadAndGCData.h"
#include "platform/engine/resources/AssetRelease.h"
#include "platform/engine/time/Time.h"

void UnloadAndGCManager::Awake() {
    Dispatcher::Register(EventName::UnloadAndGC,
                         Dispatcher::DispatchEventHandler(this, &UnloadAndGCManager::OnUnloadAndGC));
}

void UnloadAndGCManager::OnDestroy() {
    Dispatcher::Unregister(EventName::UnloadAndGC,
                           Dispatcher::DispatchEventHandler(this, &UnloadAndGCManager::OnUnloadAndGC));
}

std::shared_ptr<IEventData> UnloadAndGCManager::OnUnloadAndGC(const std::shared_ptr<IEventData>& EventData) {
    auto request = std::dynamic_pointer_cast<UnloadAndGCData>(EventData);
    // Null for a missing payload as well as for one of another type; both are ignored.
    if (request == nullptr) return nullptr;
    if (request->NoDelay) {
        // Also settles a delayed request still pending, since the release clears the flag.
        UnloadAndGC();
    } else if (request->Delay >= 0.0f) {
        NeedUnloadAndGC = true;
        // The shorter wait wins: with 3 s left, a request for 8 s changes nothing and one for 1 s
        // brings the release forward.
        Delay = std::min(Delay, request->Delay);
    }
    return nullptr;
}

void UnloadAndGCManager::Update() {
    if (!NeedUnloadAndGC) return;
    if (Delay > 0.0f) {
        Delay -= engine::Time::unscaledDeltaTime();
    } else {
        UnloadAndGC();
    }
}

void UnloadAndGCManager::UnloadAndGC() {
    // Reset before the work, so that a release that throws is not tried again on the next frame.
    NeedUnloadAndGC = false;
    Delay = DelayIdle;
    try {
        engine::AssetRelease::UnloadUnusedAssets();
        engine::AssetRelease::CollectGarbage();
        AppUtilities::Debugger::Warn("UnloadAndGC: unused assets released, garbage collected");
    } catch (const std::exception& e) {
        AppUtilities::Debugger::Warn("UnloadAndGC failed: {0}", e.what());
    } catch (...) {
        AppUtilities::Debugger::Warn("UnloadAndGC failed");
    }
}
