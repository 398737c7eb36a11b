#pragma once
// What the lobby's event notices ask of the events scene "LumoraEvents": whether it exists or shows, and the
// hand-over of the new-machine and new-app notices into its statics (configuration entry, version, the player's
// record, LumoraEventType) before the lobby navigates there. The events layer implements it over the scene's
// class-wide state and installs it (ServiceSlot<IHomeNoticePages>) at the program's start. Main thread only.
//
// Without an events layer: the scene never exists or shows, and a hand-over keeps only the page type here.

#include <cstdint>
#include <memory>
#include <string>

class LumoraEventConfig;
class LumoraEventData_NewSlot;

class IHomeNoticePages {
public:
    virtual ~IHomeNoticePages() = default;

    // LumoraEventsControllers::Instance and IsShow.
    virtual bool EventsExists() const { return false; }
    virtual bool EventsIsShow() const { return false; }

    virtual void HandOverNewSlot(const std::shared_ptr<LumoraEventConfig>& /*config*/, std::int32_t /*version*/,
                                 const std::shared_ptr<LumoraEventData_NewSlot>& /*record*/) {
        type_ = "LumoraEventNewSlot";
    }
    virtual void HandOverNewApp(const std::shared_ptr<LumoraEventConfig>& /*config*/) { type_ = "LumoraEventNewApp"; }
    virtual std::string LumoraEventType() const { return type_; }

private:
    std::string type_;
};
