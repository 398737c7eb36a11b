#pragma once
// Merges the requests to give memory back ("UnloadAndGC" with an UnloadAndGCData) into one release of the unused
// assets and one garbage collection, run when the shortest delay asked for has passed (counted in real time, so a
// stopped game clock does not hold it back). A request with NoDelay releases at once; a negative delay is
// ignored. Between releases the pending delay rests at 10000 s; before the first request it is 0, so the first
// delayed request is served on the next frame.

#include <memory>

#include "app/bus/IEventData.h"
#include "platform/engine/objects/Component.h"

class UnloadAndGCManager : public engine::Component {
public:
    static inline bool NeedUnloadAndGC = false;
    static inline float Delay = 0.0f;

    static constexpr float DelayIdle = 10000.0f;

    std::shared_ptr<IEventData> OnUnloadAndGC(const std::shared_ptr<IEventData>& EventData);
    // Releases now.
    static void UnloadAndGC();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
