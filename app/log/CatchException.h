#pragma once
// A hook on the engine's log messages (message, stack trace, kind): registered while the component is enabled,
// removed when it is disabled. The handler itself does nothing, nor does the per-frame step.

#include <string_view>

#include "platform/engine/core/Log.h"
#include "platform/engine/objects/Component.h"

class CatchException : public engine::Component {
public:
    ~CatchException() override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override {}

    static void HandleLog(std::string_view logString, std::string_view stackTrace, engine::LogType type);

private:
    int receiver_ = 0;
};
