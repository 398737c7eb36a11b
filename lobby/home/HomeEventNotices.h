#pragma once
// The lobby's event notices: the new-machine and new-app notices that open in the events scene "LumoraEvents"
// (through IHomeNoticePages) and the purchasing-problems notice that opens in the guide scene "Guide" (through
// IGuideService). Each is switched on by its configuration entry (LumoraEventConfig): its Parameter cut at "."
// (NoticeWindow), a date-time window and the client range around this client's version (IdsModel::VersionInt);
// its "Promote" art is fetched into the cache before it opens, and it waits for the lobby to be free. The
// after-login chain starts the first two; each "Svr_CUCheck" starts the third. Main thread only; real-time waits.
//
//   new machine  "LumoraEventNewSlot"  version.start.end.count   once a run; per player and version below count
//                                                                (PopCount, raised by the events scene), never
//                                                                after IsPlayed
//   new app      "LumoraEventNewApp"   start.end                  once a run
//   purchasing   "LumoraEventPurchasingProblems" start.end.flag   flag "1" and more than 1 s left of the check
//
// A Parameter with the wrong number of parts, a version or count that is not a whole number, or a date-time that
// does not read ends the notice with a logged line. Waiting for the art gives up after GiveUpSeconds.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/time/Routine.h"

class HomePromotions;
class LumoraEventConfig;

class HomeEventNotices : public engine::Component {
public:
    static constexpr float GiveUpSeconds = 30.0f;
    static constexpr float NewSlotFirstSeconds = 2.0f;
    static constexpr float NewAppFirstSeconds = 3.0f;
    static constexpr float WheelSalePendingSeconds = 2.0f;
    static constexpr float CacheSeconds = 0.2f;
    static constexpr float FavoSeconds = 0.2f;
    static constexpr float NewSlotBusySeconds = 2.0f;
    static constexpr float BusySeconds = 0.8f;
    static constexpr float SceneSeconds = 0.1f;
    static constexpr const char* EventsScene = "LumoraEvents";
    static constexpr const char* GuideScene = "Guide";
    static constexpr const char* PurchasingGuideError = "PurchasingGuideError";

    // The promotions of the same lobby, whose pending wheel-sale offer delays the first test.
    HomePromotions* Promotions = nullptr;

    void Start() override;
    void OnDestroy() override;

    engine::Routine OnLumoraEventIntial_NewSlot();
    engine::Routine OnLumoraEventIntial_NewApp();
    engine::Routine OnLumoraEventIntial_PurchasingProblems();

    using Result = Dispatcher::DispatchEventHandler::Result;
    virtual Result OnSvr_CUCheck(std::shared_ptr<IEventData> data);

private:
    // The entry applies now: its client range holds and the local time lies within parts[first], parts[first + 1].
    static bool Applies(const LumoraEventConfig& entry, const std::vector<std::string>& parts, std::size_t first);
    // The first wait, 2 s more (once) while the wheel-sale offer is pending.
    engine::Routine FirstWait(float seconds);
    // Starts the pre-download and tests the cache every CacheSeconds; false after GiveUpSeconds.
    static engine::Routine Fetch(HomeEventNotices* owner, std::shared_ptr<LumoraEventConfig> entry,
                                 std::function<void()> onSuccess, bool* cached);
    // Favourites shut, the lobby free (busy steps of `busySeconds`), the time-limited store and the events scene
    // closed.
    static engine::Routine AwaitFree(float busySeconds);
};
