#pragma once
// The tracking-log uploads that the app carries but never uses: every operation does nothing. One template
// serves both kinds; each kind keeps its own static Init, set to the component when it wakes.

#include <cstdint>
#include <string>

#include "platform/engine/objects/Component.h"

template <class Kind>
class S3TrackingComponent : public engine::Component {
public:
    static inline Kind* Init = nullptr;

    void SaveLocalTracking() {}
    void AddLocalTracking(const std::string& /*tracking*/, std::int64_t /*deltachips*/, std::int32_t /*roomid*/,
                          const std::string& /*matchid*/, std::int64_t /*betnum*/, std::int32_t /*itemid*/,
                          std::int64_t /*startbet*/, std::int64_t /*endbet*/, std::int32_t /*spintimes*/,
                          const std::string& /*otherparams*/) {}
    void UploadTracking() {}
    void SessionStart() {}
    void LOG(const std::string& /*msg*/, const std::string& /*args*/) {}

    void Awake() override { Init = static_cast<Kind*>(this); }
    void OnApplicationPause(bool /*paused*/) override {}
};

class S3BriskoTracking : public S3TrackingComponent<S3BriskoTracking> {};
class S3LumoraTracking : public S3TrackingComponent<S3LumoraTracking> {};
