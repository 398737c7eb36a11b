#pragma once
// The events layer's answer to the lobby's event notices (IHomeNoticePages), over the events scene's class-wide
// statics (LumoraEventsControllers): whether the scene exists or shows, and the hand-over of the new-machine and
// new-app notices (configuration entry, version, the player's record, LumoraEventType). LumoraEventsScene::Register
// puts the shared instance in place at the program's start. Main thread only.

#include "lobby/home/IHomeNoticePages.h"

class HomeNoticePages : public IHomeNoticePages {
public:
    static HomeNoticePages& Shared();

    bool EventsExists() const override;
    bool EventsIsShow() const override;
    void HandOverNewSlot(const std::shared_ptr<LumoraEventConfig>& config, std::int32_t version,
                         const std::shared_ptr<LumoraEventData_NewSlot>& record) override;
    void HandOverNewApp(const std::shared_ptr<LumoraEventConfig>& config) override;
    std::string LumoraEventType() const override;
};
