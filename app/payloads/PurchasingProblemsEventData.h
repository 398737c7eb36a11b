/*
 * Pairs a microsecond countdown with a shared protocol reply, which is null until one is attached.
 */
#pragma once
// The purchasing-problems notice and its countdown.

#include "app/bus/IEventData.h"
#include "protocol/ProtoMessageFwd.h"

#include <chrono>
#include <memory>

class PurchasingProblemsEventData : public IEventData {
public:
    std::chrono::microseconds TimeLeft{0};
    std::shared_ptr<ProtoMessage::CUCheckResp> CUCheckResp_N;
};
