/*
 * Forwards the lobby's questions and notices to static members of the events scene's controller,
 * keeping no state of its own. A hand-over therefore works before the scene exists: it leaves the
 * data and the notice type in the statics.
 */
#include "events/HomeNoticePages.h"

#include "events/LumoraEventsControllers.h"

HomeNoticePages& HomeNoticePages::Shared() {
    static HomeNoticePages pages;
    return pages;
}

// Existence is read from the instance pointer, visibility below from a separate flag.
bool HomeNoticePages::EventsExists() const { return LumoraEventsControllers::Instance != nullptr; }

bool HomeNoticePages::EventsIsShow() const { return LumoraEventsControllers::IsShow; }

void HomeNoticePages::HandOverNewSlot(const std::shared_ptr<LumoraEventConfig>& config, std::int32_t version,
                                      const std::shared_ptr<LumoraEventData_NewSlot>& record) {
    LumoraEventsControllers::LumoraEventConfig_NewSlot = config;
    LumoraEventsControllers::LumoraEventData_Version_NewSlot = version;
    LumoraEventsControllers::LumoraEventData_NewSlot = record;
    LumoraEventsControllers::LumoraEventType = LumoraEventsControllers::TypeNewSlot;
    LumoraEventsControllers::LumoraEventArgs = 0;
}

// The new-machine entry, version and record stay as they were; the type tells which notice was
// handed over last.
void HomeNoticePages::HandOverNewApp(const std::shared_ptr<LumoraEventConfig>& config) {
    LumoraEventsControllers::LumoraEventConfig_NewApp = config;
    LumoraEventsControllers::LumoraEventType = LumoraEventsControllers::TypeNewApp;
    LumoraEventsControllers::LumoraEventArgs = 0;
}

std::string HomeNoticePages::LumoraEventType() const { return LumoraEventsControllers::LumoraEventType; }
