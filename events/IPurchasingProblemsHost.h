#pragma once
// What the purchasing-problems notice asks of the guide scene that hosts it (GuideControllers): the configuration
// entry "LumoraEventPurchasingProblems" that the guide filled (its LumoraEventConfig_PurchasingProblems) and the
// close of the notice (GuideControllers::OnLumoraEventPurchasingProblemsClose). The guide scene implements it and
// installs itself (ServiceSlot<IPurchasingProblemsHost>) when it wakes and uninstalls itself when it is destroyed;
// valid while it lives. Main thread only.
//
// Without a guide scene: no entry, and a close does nothing.

#include <memory>

class LumoraEventConfig;

class IPurchasingProblemsHost {
public:
    virtual ~IPurchasingProblemsHost() = default;

    virtual std::shared_ptr<LumoraEventConfig> LumoraEventConfig_PurchasingProblems() const { return nullptr; }
    virtual void OnLumoraEventPurchasingProblemsClose() {}
};
